#pragma once

#include <QStringList>

#include "station/views/Chooser.h"

namespace station {

// "Select Job": every job number once; a double-click opens that job's
// history. The packaging and assembly punch windows append their own job
// list after the load.
class JobList : public Chooser {
    Q_OBJECT
public:
    explicit JobList(QWidget* parent = nullptr);
    void load();
    void appendEntries(const QStringList& entries);

protected:
    JobList(const QString& objectName, QWidget* parent);
};

}  // namespace station
