#pragma once

#include <QString>
#include <QVariantList>

namespace supervisor {

class ReportInputs;
class ReportPass;

// What the preview keeps of a report of one job number (the job
// information, the cutting history and the specification sheet: info_load,
// cuts_load, spec_load): input 1 the job number, as chosen.
struct OneJobInputs {
    QString job;

    QVariantList toInputs() const;
    static OneJobInputs fromInputs(const ReportInputs& inputs);
    bool operator==(const OneJobInputs&) const = default;
};

// How the passes of the one-job reports begin: on the printer portrait and
// in the printer font; 10 points, not bold, at the top left corner; then the
// progress toolbar with the report's caption.
void beginOneJobPass(ReportPass& pass, const QString& caption);

}  // namespace supervisor
