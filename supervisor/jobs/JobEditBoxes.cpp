#include "supervisor/jobs/JobEditBoxes.h"

#include <optional>

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "core/Regional.h"
#include "platform/ui/EntryFilter.h"
#include "platform/ui/Twips.h"
#include "shared-windows/FieldChecks.h"

namespace supervisor {

namespace {

const QString kNeverComputed = QStringLiteral("-----------------");

constexpr int kInventoryIdLength = 10;
constexpr int kDescriptionLength = 50;

QLineEdit* makeBox(QWidget* parent, const char* name) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    ui::selectAllOnFocus(box);
    return box;
}

QLabel* makeLabel(QWidget* parent, const QString& text, QWidget* buddy = nullptr) {
    auto* label = new QLabel(text, parent);
    if (buddy) label->setBuddy(buddy);
    return label;
}

// Rows of a label and the box it names, in the grid's first two columns.
void addLabelledRows(QGridLayout* grid,
                     std::initializer_list<std::pair<const char*, QWidget*>> rows) {
    int row = 0;
    for (const auto& [text, box] : rows) {
        grid->addWidget(makeLabel(box->parentWidget(), text, box), row, 0);
        grid->addWidget(box, row++, 1);
    }
}

QLabel* makeFigure(QWidget* parent, const char* name) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    return label;
}

QCheckBox* makeCheck(QWidget* parent, const char* name) {
    auto* box = new QCheckBox(parent);
    box->setObjectName(name);
    return box;
}

}  // namespace

void JobEditBoxes::build(QWidget* parent, Design design) {
    m_design = design;
    jobFrame = new QGroupBox("Job", parent);
    jobFrame->setObjectName("FrameJob");
    cmbInvNo = new QComboBox(jobFrame);
    cmbInvNo->setObjectName("cmbInvNo");
    cmbInvNo->setEditable(true);
    cmbInvNo->setInsertPolicy(QComboBox::NoInsert);
    cmbInvNo->setCompleter(nullptr);
    ui::lengthLimit(cmbInvNo, kInventoryIdLength);
    txtMoney = makeBox(jobFrame, "txtMoney");
    txtMinPer = makeBox(jobFrame, "txtMinPer");
    txtDescript = makeBox(jobFrame, "txtDescript");
    ui::lengthLimit(txtDescript, kDescriptionLength);
    auto* jobGrid = new QGridLayout(jobFrame);
    addLabelledRows(jobGrid, {{"Inventory Number:", cmbInvNo},
                              {"Selling Price / Item:", txtMoney},
                              {"Time required / Item:", txtMinPer}});
    jobGrid->addWidget(makeLabel(jobFrame, "Minutes"), 2, 2);
    jobGrid->addWidget(makeLabel(jobFrame, "Description:", txtDescript), 3, 0);
    jobGrid->addWidget(txtDescript, 3, 1, 1, 2);
    jobGrid->setColumnStretch(1, 1);
    cmbInvNo->setMinimumWidth(ui::twipsToPixels(1500));
    txtDescript->setMinimumWidth(ui::twipsToPixels(3000));

    splitFrame = new QGroupBox("Current Split", parent);
    splitFrame->setObjectName("FrameSplit");
    txtPri = makeBox(splitFrame, "txtPri");
    txtGroup = makeBox(splitFrame, "txtGroup");
    txtDate = makeBox(splitFrame, "txtDate");
    txtBDate = makeBox(splitFrame, "txtBDate");
    addLabelledRows(new QGridLayout(splitFrame), {{"Priority:", txtPri},
                                                  {"Pay Group:", txtGroup},
                                                  {"Request Date:", txtDate},
                                                  {"Start Date:", txtBDate}});

    progressFrame = new QGroupBox("Progress", parent);
    progressFrame->setObjectName("FrameProgress");
    QGroupBox* progress = progressFrame;
    txtQty = makeBox(progress, "txtQty");
    txtRem = makeBox(progress, "txtRem");
    ChkFinish = makeCheck(progress, "ChkFinish");
    if (design.withCut) chkcut = makeCheck(progress, "chkcut");
    txtPerson = makeBox(progress, "txtPerson");
    lblHrsRem = makeFigure(progress, "lblHrsRem");
    lblHrsP = makeFigure(progress, "lblHrsP");
    lblDaysRem = makeFigure(progress, "lblDaysRem");
    lblDaysP = makeFigure(progress, "lblDaysP");
    lblTqty = makeFigure(progress, "lblTqty");
    lblTRem = makeFigure(progress, "lblTRem");
    allClosed = makeCheck(progress, design.allClosedName);
    allClosed->setEnabled(false);
    if (design.withCut) {
        chkcutall = makeCheck(progress, "chkcutall");
        chkcutall->setEnabled(false);
    }
    lblTHrsRem = makeFigure(progress, "lblTHrsRem");
    lblTDaysRem = makeFigure(progress, "lblTDaysRem");
    for (QLineEdit* box : {txtQty, txtRem, txtPerson, txtPri, txtGroup})
        box->setMaximumWidth(ui::twipsToPixels(1000));

    struct Column {
        const char* heading;
        QWidget* current;
        QWidget* all;  // nullptr: never computed
    };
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
    progressGrid->addWidget(makeLabel(progress, "Current Split"), 1, 0);
    progressGrid->addWidget(makeLabel(progress, "All Splits"), 2, 0);
    for (int column = 0; column < static_cast<int>(columns.size()); ++column) {
        const Column& c = columns[column];
        auto* heading = makeLabel(progress, c.heading, c.current);
        heading->setAlignment(Qt::AlignCenter);
        heading->setWordWrap(true);
        progressGrid->addWidget(heading, 0, column + 1);
        progressGrid->addWidget(c.current, 1, column + 1, Qt::AlignCenter);
        progressGrid->addWidget(c.all ? c.all : makeLabel(progress, kNeverComputed), 2, column + 1,
                                Qt::AlignCenter);
    }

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
    QObject::connect(cmbInvNo, &QComboBox::editTextChanged, window, [changed] { changed(); });
    QObject::connect(cmbInvNo, &QComboBox::activated, window, [changed] { changed(); });
}

void JobEditBoxes::fillInventoryIds(db::Database& database, EditState& edit) {
    db::Recordset items = database.openRecordset(
        "SELECT DISTINCT FINVID FROM INVID WHERE FINVID IS NOT NULL ORDER BY FINVID",
        db::RecordsetType::Snapshot);
    {
        EditState::Loading loading(edit);
        for (; !items.eof(); items.moveNext()) cmbInvNo->addItem(items.field(0).toString());
        cmbInvNo->setCurrentIndex(-1);
    }
    items.close();
}

void JobEditBoxes::showRow(const db::Recordset& row) {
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

void JobEditBoxes::checkLeftBox(QLineEdit* box, EditState& edit,
                                const std::function<void()>& calcFields) {
    struct Check {
        QLineEdit* box;
        const char* type;
        const char* label;
        bool figures;
    };
    const Check checks[] = {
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
    for (const Check& check : checks) {
        if (check.box != box) continue;
        std::optional<EditState::Loading> quiet;
        if (!edit.editing()) quiet.emplace(edit);
        if (validateField(box, check.type, check.label) && check.figures) calcFields();
        return;
    }
}

}  // namespace supervisor
