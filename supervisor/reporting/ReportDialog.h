#pragma once

#include <functional>

#include <QDialog>
#include <QSize>
#include <QString>

#include "platform/ui/Activation.h"

class QGroupBox;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

namespace supervisor {

class OfficeHost;
class ReportOutput;

// The report dialogs the office program's Reports menu opens (WeeklyHrs,
// DetailHrs, ...): small modal windows, owned by the main window, that ask
// for a report's inputs and where to print it, run its print pass and
// close. A dialog derives from this, declares its design, puts its own
// controls into content() and says what Print runs:
//
//     WeeklyHrs::WeeklyHrs(OfficeHost& host)
//         : ReportDialog(host, {.name = "WeeklyHrs", .caption = "Weekly Hours Report",
//                               .twips = {5055, 1455}}),
//           m_week(new WeekDateBox(this)) {
//         content()->addWidget(m_week->label());
//         content()->addWidget(m_week->box());
//     }
//     ReportDialog::Run WeeklyHrs::reportToPrint() {
//         const std::optional<QDate> week = m_week->week();  // "Invalid Date!" otherwise
//         if (!week) return {};                              // the dialog stays open
//         return {[week = *week](const ReportOutput& output) {
//                     return WeeklyHoursRep(output, week);
//                 },
//                 weeklyHoursTitle(*week)};
//     }
//
// The dialog is made with loadedWindow: a load() that finds nothing to list
// calls nothingToShow(message) (ui::ActivatedChild), and the dialog shows
// the message once it is shown and closes, running no report. A database
// failure in load() is reported by loadedWindow and no dialog opens.
//
// Print ("Command1") runs the dialog's checks (reportToPrint; a refused
// entry keeps the dialog open), hides the dialog, and runs the report: with
// "Print to Printer" after the print dialog for the report's title
// (selectPrinter; cancelled, the dialog closes and nothing is printed) and
// the pending window events, on the printer; with "Print to Screen" (or
// "Print to Form") on the preview window. Then the dialog closes. Cancel
// ("Command2") closes it.
//
// The window: modal (or modeless, a window of its own, where the design
// says so), a fixed frame without control box, minimise or maximise button,
// not in the task bar, centred on its owner, its client area the design's
// twips (or what its controls need in this program's fonts, when more); its
// tab order is the reading order, from the dialog's own controls to Cancel,
// and the focus starts in the first control Tab stops at.
class ReportDialog : public QDialog, public ui::ActivatedChild {
    Q_OBJECT

public:
    // Where a dialog lets the user print.
    enum class Outputs {
        PrinterOrScreen,  // "Print to Printer", "Print to Screen"
        PrinterOrForm,    // "Print to Printer", "Print to Form"
        PrinterOnly,      // no choice: the printer
    };

    // A dialog's design, from its form description. The names and captions
    // of the output choice and the buttons are those most dialogs have; a
    // dialog whose form differs gives its own ("OptPrinter", "Frame2",
    // "Print To"), or no frame, for a choice that stands on the dialog
    // itself.
    struct Design {
        QString name;     // the system name, as object name: "WeeklyHrs"
        QString caption;  // "Weekly Hours Report"
        QSize twips;      // the client area: {5055, 1455}
        Outputs outputs = Outputs::PrinterOrScreen;
        QString frame = "Frame1";
        QString frameCaption = "Print to";
        QString printerOption = "OptPrint";
        QString screenOption = "Option1";
        QString printButton = "Command1";
        QString cancelButton = "Command2";
        QString cancelCaption = "Cancel";  // "Close" on a modeless dialog
        // false: modeless, the main window stays usable while it is open.
        bool modal = true;
        // Centred on the screen rather than on its owner.
        bool centredOnScreen = false;
    };

    // A report run on an output: the dialog's print pass with the inputs it
    // read (true when it printed or showed), and the report's title as its
    // page header names it, which the print dialog proposes as the name of
    // the job and of a PDF file. Empty: nothing to run.
    struct Run {
        std::function<bool(const ReportOutput&)> pass;
        QString title;
        explicit operator bool() const { return static_cast<bool>(pass); }
    };

    // Reads what the dialog lists, before it is shown; db::DbError on a
    // failure. By default nothing.
    virtual void load() {}

    void setVisible(bool visible) override;

protected:
    ReportDialog(OfficeHost& host, const Design& design);

    OfficeHost& host() const { return m_host; }

    // The dialog's own controls, top to bottom; the output choice follows
    // them, and the buttons stand at the right.
    QVBoxLayout* content() const { return m_content; }

    // At Print, before the dialog hides: the report to run, after the
    // dialog's checks; an empty Run after a check refused an entry (it has
    // said why and put the focus back), and the dialog stays open.
    virtual Run reportToPrint() = 0;

private:
    void on_Command1_clicked();
    void setReadingOrder();

    OfficeHost& m_host;
    QVBoxLayout* m_content;
    QRadioButton* m_optPrinter = nullptr;
    QPushButton* m_print;
    QPushButton* m_cancel;
    QSize m_design;  // twips
    bool m_centredOnScreen = false;
    bool m_sized = false;
};

}  // namespace supervisor
