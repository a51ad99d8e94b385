/*
 * Builds the "Job", "Current Split" and "Progress" frames of the job editors and carries values
 * between them and the window. build makes and lays out every control once: showRow fills the
 * boxes from a split's row, figureInputs reads them for the figure computation, and showFigures
 * puts its results into the panels. requiredFilled and valuesConvert run before a save, and
 * checkLeftBox runs when the user leaves a box; the last two share the checks table, so each box's
 * type and label are defined in one place. The "Cut?" pair exists only when the design asks for
 * it, and every later use of it tests for null.
 */
#include "supervisor/jobs/JobEditBoxes.h"

#include <optional>

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "core/MainClasses.h"
#include "core/Regional.h"
#include "platform/ui/EntryFilter.h"
#include "platform/ui/ListBoxes.h"
#include "platform/ui/Twips.h"
#include "platform/ui/Widgets.h"
#include "shared-windows/FieldChecks.h"

namespace supervisor {

namespace {

// Shown in the "All Splits" row under the columns that have no all-splits figure: People Assigned
// and both Per Person columns.
const QString kNeverComputed = QStringLiteral("-----------------");

// Character limits given to ui::lengthLimit for the inventory number and the description.
constexpr int kInventoryIdLength = 10;
constexpr int kDescriptionLength = 50;

// Rows of a label and the box it names, in the grid's first two columns.
void addLabelledRows(QGridLayout* grid,
                     std::initializer_list<std::pair<const char*, QWidget*>> rows) {
    // Each pair takes the next row, so n pairs fill rows 0 to n-1; build relies on this to put
    // "Minutes" beside the third pair (row 2) and the description in row 3.
    int row = 0;
    for (const auto& [text, box] : rows) {
        grid->addWidget(ui::labelFor(box, text), row, 0);
        grid->addWidget(box, row++, 1);
    }
}

// A figure the window computes, sunken in a panel.
QLabel* figure(QWidget* parent, const char* name) {
    auto* label = ui::named<QLabel>(parent, name);
    label->setAlignment(Qt::AlignCenter);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    return label;
}

}  // namespace

void JobEditBoxes::build(QWidget* parent, Design design) {
    // Kept because checks() later reads remainingLabel for the message of the "Remaining" box.
    m_design = design;
    jobFrame = ui::named<QGroupBox>(parent, "FrameJob", "Job");
    cmbInvNo = ui::typedCombo(jobFrame, "cmbInvNo");
    ui::lengthLimit(cmbInvNo, kInventoryIdLength);
    txtMoney = ui::entryBox(jobFrame, "txtMoney");
    txtMinPer = ui::entryBox(jobFrame, "txtMinPer");
    txtDescript = ui::entryBox(jobFrame, "txtDescript");
    ui::lengthLimit(txtDescript, kDescriptionLength);
    auto* jobGrid = new QGridLayout(jobFrame);
    addLabelledRows(jobGrid, {{"Inventory Number:", cmbInvNo},
                              {"Selling Price / Item:", txtMoney},
                              {"Time required / Item:", txtMinPer}});
    jobGrid->addWidget(new QLabel("Minutes", jobFrame), 2, 2);
    jobGrid->addWidget(ui::labelFor(txtDescript, "Description:"), 3, 0);
    // Spans columns 1 and 2, so the description also runs under the "Minutes" label.
    jobGrid->addWidget(txtDescript, 3, 1, 1, 2);
    jobGrid->setColumnStretch(1, 1);
    cmbInvNo->setMinimumWidth(ui::twipsToPixels(1500));
    txtDescript->setMinimumWidth(ui::twipsToPixels(3000));

    splitFrame = ui::named<QGroupBox>(parent, "FrameSplit", "Current Split");
    txtPri = ui::entryBox(splitFrame, "txtPri");
    txtGroup = ui::entryBox(splitFrame, "txtGroup");
    txtDate = ui::entryBox(splitFrame, "txtDate");
    txtBDate = ui::entryBox(splitFrame, "txtBDate");
    addLabelledRows(new QGridLayout(splitFrame), {{"Priority:", txtPri},
                                                  {"Pay Group:", txtGroup},
                                                  {"Request Date:", txtDate},
                                                  {"Start Date:", txtBDate}});

    progressFrame = ui::named<QGroupBox>(parent, "FrameProgress", "Progress");
    QGroupBox* progress = progressFrame;
    txtQty = ui::entryBox(progress, "txtQty");
    txtRem = ui::entryBox(progress, "txtRem");
    ChkFinish = ui::named<QCheckBox>(progress, "ChkFinish");
    // Without withCut, chkcut stays nullptr; clear, figureInputs and showFigures all test for
    // this.
    if (design.withCut) chkcut = ui::named<QCheckBox>(progress, "chkcut");
    txtPerson = ui::entryBox(progress, "txtPerson");
    lblHrsRem = figure(progress, "lblHrsRem");
    lblHrsP = figure(progress, "lblHrsP");
    lblDaysRem = figure(progress, "lblDaysRem");
    lblDaysP = figure(progress, "lblDaysP");
    lblTqty = figure(progress, "lblTqty");
    lblTRem = figure(progress, "lblTRem");
    allClosed = ui::named<QCheckBox>(progress, design.allClosedName);
    // Set only by showFigures from the computed figures, so the user cannot tick it; the same
    // holds for chkcutall below.
    allClosed->setEnabled(false);
    if (design.withCut) {
        chkcutall = ui::named<QCheckBox>(progress, "chkcutall");
        chkcutall->setEnabled(false);
    }
    lblTHrsRem = figure(progress, "lblTHrsRem");
    lblTDaysRem = figure(progress, "lblTDaysRem");
    for (QLineEdit* box : {txtQty, txtRem, txtPerson, txtPri, txtGroup})
        box->setMaximumWidth(ui::twipsToPixels(1000));

    struct Column {
        const char* heading;
        QWidget* current;
        QWidget* all;  // nullptr: never computed
    };
    // Grid columns from left to right: row 0 holds the heading, row 1 the current split's control,
    // and row 2 the all-splits control or the dashes. "Cut?" goes in after "Closed?" only with
    // withCut, which moves every later column one place right. For example, "People Assigned" is
    // grid column 4 (index 3 + 1) without "Cut?" and column 5 with it.
    std::vector<Column> columns = {{"Requested", txtQty, lblTqty},
                                   {"Remaining", txtRem, lblTRem},
                                   {"Closed?", ChkFinish, allClosed}};
    if (design.withCut) columns.push_back({"Cut?", chkcut, chkcutall});
    columns.insert(columns.end(), {{"People Assigned", txtPerson, nullptr},
                                   {"Hours Remaining", lblHrsRem, lblTHrsRem},
                                   {"Per Person", lblHrsP, nullptr},
                                   {"Days Remaining", lblDaysRem, lblTDaysRem},
                                   {"Per Person", lblDaysP, nullptr}});
    auto* progressGrid = new QGridLayout(progress);
    progressGrid->addWidget(new QLabel("Current Split", progress), 1, 0);
    progressGrid->addWidget(new QLabel("All Splits", progress), 2, 0);
    // Grid column 0 holds the row labels, hence column + 1.
    for (int column = 0; column < static_cast<int>(columns.size()); ++column) {
        const Column& c = columns[column];
        auto* heading = ui::labelFor(c.current, c.heading);
        heading->setAlignment(Qt::AlignCenter);
        heading->setWordWrap(true);
        progressGrid->addWidget(heading, 0, column + 1);
        progressGrid->addWidget(c.current, 1, column + 1, Qt::AlignCenter);
        progressGrid->addWidget(c.all ? c.all : new QLabel(kNeverComputed, progress), 2, column + 1,
                                Qt::AlignCenter);
    }

    // Only the seven number boxes become numeric entries; the description and both dates stay free
    // text, and the dates are checked as "Date" in checks().
    for (QLineEdit* box : {txtQty, txtRem, txtPerson, txtPri, txtGroup, txtMoney, txtMinPer})
        ui::numericEntry(box);
}

std::vector<QLineEdit*> JobEditBoxes::textBoxes() const {
    return {txtQty,   txtRem,    txtPerson,   txtPri,  txtGroup,
            txtMoney, txtMinPer, txtDescript, txtDate, txtBDate};
}

void JobEditBoxes::onChange(QWidget* window, const std::function<void()>& changed) {
    for (QLineEdit* box : textBoxes())
        QObject::connect(box, &QLineEdit::textChanged, window, [changed] { changed(); });
    ui::onTextChange(cmbInvNo, window, changed);
}

void JobEditBoxes::fillInventoryIds(db::Database& database, EditState& edit) {
    const QStringList items = firstColumnTexts(
        database, "SELECT DISTINCT FINVID FROM INVID WHERE FINVID IS NOT NULL ORDER BY FINVID");
    // The combo's text changes while it is refilled, and onChange reports such changes. The
    // Loading scope keeps them from counting as an edit, in the same way as when a row is shown.
    EditState::Loading loading(edit);
    ui::fillList(cmbInvNo, items, ui::Chosen::None);
}

void JobEditBoxes::showRow(const db::Recordset& row) {
    // Dates, the description and the inventory number show empty for an empty field; every number
    // box shows "0".
    txtBDate->setText(regional::entryText(row.field("FBEGIN"), ""));
    txtRem->setText(regional::entryText(row.field("FREM"), "0"));
    txtDate->setText(regional::entryText(row.field("FDATE"), ""));
    txtDescript->setText(regional::entryText(row.field("FDESCRIPT"), ""));
    txtGroup->setText(regional::entryText(row.field("FGROUP"), "0"));
    cmbInvNo->setEditText(regional::entryText(row.field("FINVNO"), ""));
    txtMinPer->setText(regional::entryText(row.field("FMINPER"), "0"));
    txtPerson->setText(regional::entryText(row.field("FPERSONS"), "0"));
    txtMoney->setText(regional::entryText(row.field("FMONEY"), "0"));
    txtPri->setText(regional::entryText(row.field("FPRI"), "0"));
    txtQty->setText(regional::entryText(row.field("FQTY"), "0"));
}

void JobEditBoxes::clear() {
    for (QLineEdit* box : textBoxes()) box->clear();
    cmbInvNo->setEditText(QString());
    // chkcut and chkcutall are nullptr without "Cut?", hence the test; ChkFinish and allClosed
    // always exist.
    for (QCheckBox* box : {ChkFinish, chkcut, allClosed, chkcutall})
        if (box) box->setChecked(false);
    for (QLabel* label :
         {lblHrsRem, lblHrsP, lblDaysRem, lblDaysP, lblTqty, lblTRem, lblTHrsRem, lblTDaysRem})
        label->clear();
}

FigureInputs JobEditBoxes::figureInputs(const StoredSplit& stored, const JobSums& sums,
                                        int listedSplits) const {
    FigureInputs in;
    in.requested = txtQty->text();
    in.remaining = txtRem->text();
    in.minutesPerItem = txtMinPer->text();
    in.people = txtPerson->text();
    in.closed = ChkFinish->isChecked();
    // Without the "Cut?" box, the split counts as not cut.
    in.cut = chkcut && chkcut->isChecked();
    in.stored = stored;
    in.sums = sums;
    in.listedSplits = listedSplits;
    return in;
}

void JobEditBoxes::showFigures(const JobFigures& figures) {
    lblHrsRem->setText(figures.hoursRemaining);
    lblHrsP->setText(figures.hoursPerPerson);
    lblDaysRem->setText(figures.daysRemaining);
    lblDaysP->setText(figures.daysPerPerson);
    lblTqty->setText(figures.totalRequested);
    lblTRem->setText(figures.totalRemaining);
    lblTHrsRem->setText(figures.totalHours);
    lblTDaysRem->setText(figures.totalDays);
    allClosed->setChecked(figures.allClosed);
    if (chkcutall) chkcutall->setChecked(figures.allCut);
}

bool JobEditBoxes::requiredFilled() const {
    // The messages come in this order, which is not the order of the grid. The description and the
    // start date are not required.
    const std::pair<QWidget*, const char*> required[] = {
        {cmbInvNo, "inventory number"},
        {txtRem, "quantity remaining"},
        {txtDate, "requested date"},
        {txtGroup, "pay group"},
        {txtMinPer, "time required to make each item"},
        {txtMoney, "selling price of each item"},
        {txtPerson, "number of people assigned"},
        {txtPri, "priority"},
        {txtQty, "requested quantity"},
    };
    for (const auto& [box, name] : required)
        if (isFieldEmpty(box, name)) return false;
    return true;
}

// `figures` is true only for the boxes that feed calcFields: quantities, people and minutes per
// item. Price, priority, pay group and the dates change no figure. The dates pass an empty label.
std::vector<JobEditBoxes::Check> JobEditBoxes::checks() const {
    return {
        {txtQty, "Double", "Requested quantity", true},
        {txtRem, "Double", m_design.remainingLabel, true},
        {txtPerson, "Long", "Number of People assigned", true},
        {txtMinPer, "Double", "Time per item", true},
        {txtMoney, "Currency", "Selling price per item", false},
        {txtPri, "Byte", "Priority", false},
        {txtGroup, "Long", "Pay group", false},
        {txtDate, "Date", "", false},
        {txtBDate, "Date", "", false},
    };
}

bool JobEditBoxes::valuesConvert() const {
    // An empty box is stored empty; a date may keep its time of day.
    for (const Check& check : checks())
        if (!check.box->text().isEmpty() && !checkFieldRange(check.box, check.type, check.label))
            return false;
    return true;
}

void JobEditBoxes::checkLeftBox(QLineEdit* box, EditState& edit,
                                const std::function<void()>& calcFields) {
    // A box that is not in the table, such as the description, gets no check on leaving.
    for (const Check& check : checks()) {
        if (check.box != box) continue;
        std::optional<EditState::Loading> quiet;
        // The optional holds a Loading scope only while browsing, and the scope ends at the return
        // below. While editing, a normalised value counts as a change.
        if (!edit.editing()) quiet.emplace(edit);
        // The figures are recomputed only when the value passes validateField and the box feeds
        // them.
        if (validateField(box, check.type, check.label) && check.figures) calcFields();
        return;
    }
}

}  // namespace supervisor
