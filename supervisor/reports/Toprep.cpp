/*
 * Builds the record breaker dialog and checks its inputs before a print run. The constructor lays
 * out three labelled boxes in a grid, a Top/Bottom choice that starts on Top, and a note under a
 * rule. reportToPrint checks the boxes in a fixed order and stops at the first refusal with an
 * empty Run. Only when every check passes does it return a lambda that calls RecordBreakerRep with
 * the parsed values, along with the title from recordBreakerTitle.
 */
#include "supervisor/reports/Toprep.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/Regional.h"
#include "platform/ui/DesignFont.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Widgets.h"
#include "shared-windows/FieldChecks.h"
#include "supervisor/reports/RecordBreakerRep.h"

namespace supervisor {

namespace {

// Appends one labelled row to the grid. rowCount gives the next row, so the rows stack in call
// order: the label in column 0, the box in column 1.
QLineEdit* addBox(QWidget* dialog, QGridLayout* grid, const char* labelName, const QString& caption,
                  const char* boxName) {
    auto* box = ui::named<QLineEdit>(dialog, boxName);
    const int row = grid->rowCount();
    grid->addWidget(ui::labelFor(box, caption, labelName), row, 0);
    grid->addWidget(box, row, 1);
    return box;
}

}  // namespace

Toprep::Toprep(OfficeHost& host)
    : ReportDialog(host, {.name = "Toprep",
                          .caption = "Record Breaker Report",
                          .twips = {4425, 2730},
                          .outputs = Outputs::PrinterOrForm,
                          .frame = "Frame2",
                          .frameCaption = "",
                          .screenOption = "OptForm",
                          .printButton = "CmdPrint",
                          .cancelButton = "CmdCancel",
                          .centredOnScreen = true}) {
    auto* grid = new QGridLayout;
    m_txtStart = addBox(this, grid, "Label1", "Start Date", "txtStart");
    m_txtEnd = addBox(this, grid, "Label2", "End Date", "TxtEnd");
    m_txtNum = addBox(this, grid, "Label3", "# of Jobs in Report", "txtNum");
    auto* frame1 = ui::named<QGroupBox>(this, "Frame1");
    m_optTop = ui::named<QRadioButton>(frame1, "OptTop", "Top");
    auto* optBottom = ui::named<QRadioButton>(frame1, "OptBottom", "Bottom");
    m_optTop->setChecked(true);
    auto* choice = new QHBoxLayout(frame1);
    choice->addWidget(m_optTop);
    choice->addWidget(optBottom);
    // The grid and the choice frame go in at positions 0 and 1, ahead of the layout's existing
    // items. The rule and the note are appended at the end.
    content()->insertLayout(0, grid);
    content()->insertWidget(1, frame1);

    auto* line1 = ui::named<QFrame>(this, "Line1");
    line1->setFrameShape(QFrame::HLine);
    auto* label4 = ui::named<QLabel>(
        this, "Label4",
        "To use to most recent Job information run Update Job Totals in the Program Menu before "
        "running this report.  ");
    label4->setFont(ui::designFont(ui::DesignFace::SansSerif, 8.25, true));
    label4->setWordWrap(true);
    content()->addWidget(line1);
    content()->addWidget(label4);
}

ReportDialog::Run Toprep::reportToPrint() {
    const struct {
        QLineEdit* box;
        const char* message;
    } required[] = {{m_txtStart, "Please enter a starting date."},
                    {m_txtEnd, "Please enter an ending date."},
                    {m_txtNum, "Please enter the number of jobs in the report."}};
    // All three boxes are tested for emptiness before any format check, in the table's order, so
    // only the first empty box is reported.
    for (const auto& [box, message] : required) {
        if (box->text().isEmpty()) {
            ui::msgBox(message);
            return {};
        }
    }
    // || stops at the first check that fails, so later boxes are not validated once one is
    // refused.
    if (!validateField(m_txtStart, "Date", "Start Date") ||
        !validateField(m_txtEnd, "Date", "End Date") ||
        !validateField(m_txtNum, "Integer", "Number of Jobs"))
        return {};
    const int num = regional::toInteger(m_txtNum->text());
    // Only values below 1, such as 0 or -3, are refused here, and the focus goes back to the
    // number box.
    if (num < 1) {
        ui::msgBox("Number of Jobs must be between\r1 and 32,767 !");
        m_txtNum->setFocus();
        return {};
    }
    // validateField has accepted both texts as dates just above, which is what allows fieldDate's
    // result to be dereferenced here.
    const QDate start = regional::toDateTime(*fieldDate(m_txtStart->text())).date();
    const QDate end = regional::toDateTime(*fieldDate(m_txtEnd->text())).date();
    // Equal dates pass: a start and end on the same day give a one-day range.
    if (start > end) {
        ui::msgBox("The start date must come before the end date.");
        return {};
    }
    // The choice, the dates and the count are read now and captured by value, so the run uses what
    // was on screen at Print.
    const bool top = m_optTop->isChecked();
    return {[top, start, end, num](const ReportOutput& output) {
                return RecordBreakerRep(output, top, start, end, num);
            },
            recordBreakerTitle(top, num)};
}

}  // namespace supervisor
