/*
 * Builds and drives the Required Materials dialog, where four radio options each enable their own
 * list of distinct values, and every option but Job also enables a block of exclusion controls.
 * load() fills the lists from the database in order, copies the job list into the always open
 * source list of excludable jobs, and then checks Priority. Jobs move from CmbRemoveList to
 * LstRemove through the text box (OK, Enter or a double click) and come back with Remove.
 * reportToPrint() reads the checked option and the excluded jobs into a run of RequiredMatsRep, or
 * of JobMatsRep for one job.
 */
#include "supervisor/documents/RequiredMats.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/MainClasses.h"
#include "core/ProcessValues.h"
#include "platform/ui/DesignFont.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ListBoxes.h"
#include "platform/ui/Twips.h"
#include "platform/ui/Widgets.h"
#include "supervisor/documents/RequiredMatsRep.h"
#include "supervisor/documents/RequiredMatsRows.h"

namespace supervisor {

namespace {

// Caps LstRemove: OK refuses an eleventh job, and the list handed to the report always has exactly
// this many entries, blank after the excluded ones.
constexpr int kMaxExcluded = 10;

// Lists the first column of a query's rows, a missing value as the marker,
// and chooses its first entry; false when it has none.
bool fill(QComboBox* box, const QString& sql) {
    return ui::fillList(box, firstColumnTexts(mainDb, sql, {}, kNullMarker), ui::Chosen::First);
}

QComboBox* choiceList(QWidget* parent, const QString& name, const QString& what) {
    auto* box = ui::named<QComboBox>(parent, name);
    box->setAccessibleName(what);
    // The marker's blanks do not widen the window; the open list shows it whole.
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumContentsLength(8);
    box->setMinimumWidth(ui::twipsToPixels(1770));
    return box;
}

}  // namespace

// Creates each control by name, then lays them out again: the base dialog's Frame1 output group is
// taken out and set into a grid beside the options, and the grid goes first in content().
RequiredMats::RequiredMats(OfficeHost& host)
    : ReportDialog(
          host,
          {.name = "RequiredMats", .caption = "Required Materials Report", .twips = {5055, 4455}}) {
    auto* label1 = ui::named<QLabel>(this, "Label1", "Generate Report for one");
    m_optPriority = ui::named<QRadioButton>(this, "optPriority", "Priority");
    m_cmbPri = choiceList(this, "cmbPri", "Priority");
    m_optGroup = ui::named<QRadioButton>(this, "optGroup", "Pay Group");
    m_cmbGroup = choiceList(this, "cmbGroup", "Pay Group");
    m_optJob = ui::named<QRadioButton>(this, "optJob", "Job");
    m_cmbJob = choiceList(this, "cmbJob", "Job");
    m_optMat = ui::named<QRadioButton>(this, "OptMat", "Material");
    m_cmbMat = choiceList(this, "CmbMat", "Material");
    auto* line1 = ui::named<QFrame>(this, "Line1");
    line1->setFrameShape(QFrame::HLine);
    line1->setFrameShadow(QFrame::Sunken);

    m_cmbRemove = ui::named<QLineEdit>(this, "CmbRemove");
    m_cmbRemove->setFixedWidth(ui::twipsToPixels(975));
    m_cmbRemoveList = ui::named<QListWidget>(this, "CmbRemoveList");
    m_cmbRemoveList->setAccessibleName("Jobs that can be excluded");
    m_cmbRemoveList->setFixedSize(ui::designSize(975, 645));
    m_label2 = ui::labelFor(m_cmbRemove, "Exclude Jobs from Required Materials Report", "label2");
    m_label2->setFont(ui::designFont(ui::DesignFace::SansSerif, 8.25, true));
    m_label2->setWordWrap(true);
    m_label2->setMinimumWidth(ui::twipsToPixels(1815));
    // Enter in CmbRemove excludes its job: it never prints the report.
    m_cmdOk = ui::noDefaultButton(this, "CmdOk", "OK");
    m_cmdCancel = ui::noDefaultButton(this, "CmdCancel", "Cancel");
    m_cmdRemove = ui::noDefaultButton(this, "CmdRemove", "Remove");
    // Remove starts off; checking any option but Job, or pressing OK, turns it on.
    m_cmdRemove->setEnabled(false);
    for (QPushButton* button : {m_cmdOk, m_cmdCancel, m_cmdRemove}) {
        button->setMinimumSize(ui::designSize(795, 315));
        button->setMaximumWidth(ui::twipsToPixels(1155));
    }
    m_lstRemove = ui::named<QListWidget>(this, "LstRemove");
    m_lstRemove->setAccessibleName("Excluded jobs");
    m_lstRemove->setSelectionMode(QAbstractItemView::SingleSelection);
    m_lstRemove->setFixedSize(ui::designSize(975, 1035));

    // The output choice stands beside the options, as on the form. The grid
    // takes its controls in reading order.
    auto* frame1 = findChild<QGroupBox*>("Frame1");
    // Frame1 leaves content()'s layout so that only the grid places it.
    content()->removeWidget(frame1);
    auto* grid = new QGridLayout;
    grid->addWidget(label1, 0, 0, 1, 3);
    // Each option takes a row and its list the row below in column 1, so the four pairs fill rows
    // 1 to 8 and row ends at 9.
    int row = 1;
    for (auto [option, list] :
         {std::pair{m_optPriority, m_cmbPri}, std::pair{m_optGroup, m_cmbGroup},
          std::pair{m_optJob, m_cmbJob}, std::pair{m_optMat, m_cmbMat}}) {
        grid->addWidget(option, row++, 0, 1, 2);
        grid->addWidget(list, row++, 1);
    }
    // Frame1 covers rows 2 to 6 in columns 2 and 3, beside the priority list down to the job list.
    grid->addWidget(frame1, 2, 2, 5, 2);
    // The rule takes row 9, so the exclusion block starts at row 10: label, text box, buttons and
    // LstRemove side by side, the source list and LstRemove reaching down to row 13.
    grid->addWidget(line1, row++, 0, 1, 4);
    grid->addWidget(m_label2, row, 0, 2, 1, Qt::AlignTop);
    grid->addWidget(m_cmbRemove, row, 1);
    grid->addWidget(m_cmbRemoveList, row + 1, 1, 3, 1);
    grid->addWidget(m_cmdOk, row, 2);
    grid->addWidget(m_cmdCancel, row + 1, 2);
    grid->addWidget(m_cmdRemove, row + 2, 2);
    grid->addWidget(m_lstRemove, row, 3, 4, 1, Qt::AlignLeft | Qt::AlignTop);
    content()->insertLayout(0, grid);

    // A choice of its own, apart from the output's.
    auto* options = new QButtonGroup(this);
    for (QRadioButton* option : {m_optPriority, m_optGroup, m_optJob, m_optMat})
        options->addButton(option);

    connect(m_optPriority, &QRadioButton::toggled, this, &RequiredMats::on_optPriority_toggled);
    connect(m_optGroup, &QRadioButton::toggled, this, &RequiredMats::on_optGroup_toggled);
    connect(m_optJob, &QRadioButton::toggled, this, &RequiredMats::on_optJob_toggled);
    connect(m_optMat, &QRadioButton::toggled, this, &RequiredMats::on_OptMat_toggled);
    connect(m_cmbRemoveList, &QListWidget::itemSelectionChanged, this,
            &RequiredMats::on_CmbRemoveList_itemSelectionChanged);
    // The first click of a double click chooses the entry and puts it into CmbRemove, which OK
    // then moves.
    connect(m_cmbRemoveList, &QListWidget::itemDoubleClicked, this,
            &RequiredMats::on_CmdOk_clicked);
    connect(m_cmdOk, &QPushButton::clicked, this, &RequiredMats::on_CmdOk_clicked);
    connect(m_cmdCancel, &QPushButton::clicked, this, &RequiredMats::on_CmdCancel_clicked);
    connect(m_cmdRemove, &QPushButton::clicked, this, &RequiredMats::on_CmdRemove_clicked);
    m_cmbRemove->installEventFilter(this);
}

void RequiredMats::load() {
    // Each fill returns early when its query finds nothing, so the later lists stay empty and no
    // option is checked, the case reportToPrint answers with kNoMaterials.
    if (!fill(m_cmbPri, "select fpri from info group by fpri order by fpri")) return;
    if (!fill(m_cmbGroup, "select fgroup from info group by fgroup order by fgroup")) return;
    if (!fill(m_cmbMat,
              "select invid.fmaterial from info inner join invid on info.finvno=invid.finvid "
              "group by fmaterial order by fmaterial"))
        return;
    if (!fill(m_cmbJob,
              "select info.fnumber from matind inner join (info inner join invid on "
              "info.finvno=invid.finvid) on matind.fmaterial=invid.fmaterial group by fnumber "
              "order by fnumber"))
        return;
    // The source list starts as every entry of the Job list, in its order.
    for (int i = 0; i < m_cmbJob->count(); ++i) m_cmbRemoveList->addItem(m_cmbJob->itemText(i));
    // Checking Priority runs its toggled slot, which until now has never run, so it is this call
    // that disables the other three lists and enables the exclusion block.
    m_optPriority->setChecked(true);
}

bool RequiredMats::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_cmbRemove && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Return and keypad Enter in the text box run OK and are consumed; other keys and other
        // objects go to the base class.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            on_CmdOk_clicked();
            return true;
        }
    }
    return ReportDialog::eventFilter(watched, event);
}

void RequiredMats::enableFor(QComboBox* list, bool exclusions) {
    for (QComboBox* box : {m_cmbPri, m_cmbGroup, m_cmbJob, m_cmbMat}) box->setEnabled(box == list);
    // These OK and Cancel buttons belong to the exclusion block; Job turns the whole block off, as
    // its report takes no exclusions.
    for (QWidget* control :
         std::initializer_list<QWidget*>{m_cmbRemove, m_cmbRemoveList, m_lstRemove, m_cmdOk,
                                         m_cmdCancel, m_cmdRemove, m_label2})
        control->setEnabled(exclusions);
}

// Only the option being checked acts; the one being unchecked in the same group does nothing, so
// enableFor runs once for each change.
void RequiredMats::on_optPriority_toggled(bool chosen) {
    if (chosen) enableFor(m_cmbPri, true);
}

void RequiredMats::on_optGroup_toggled(bool chosen) {
    if (chosen) enableFor(m_cmbGroup, true);
}

void RequiredMats::on_optJob_toggled(bool chosen) {
    if (chosen) enableFor(m_cmbJob, false);
}

void RequiredMats::on_OptMat_toggled(bool chosen) {
    if (chosen) enableFor(m_cmbMat, true);
}

void RequiredMats::on_CmbRemoveList_itemSelectionChanged() {
    const int chosen = ui::selectedRow(m_cmbRemoveList);
    // A cleared selection leaves the typed text as it is.
    if (chosen >= 0) m_cmbRemove->setText(m_cmbRemoveList->item(chosen)->text());
}

// The text, upper-cased and shown back, is matched exactly against the source list, and each equal
// entry moves to LstRemove; for example "j12" becomes "J12" and moves an entry "J12", while a job
// not listed moves nothing.
void RequiredMats::on_CmdOk_clicked() {
    const QString job = m_cmbRemove->text().toUpper();
    m_cmbRemove->setText(job);
    // At ten excluded jobs nothing moves, yet the text is still cleared and Remove enabled below.
    if (m_lstRemove->count() >= kMaxExcluded) {
        ui::msgBox("Only ten jobs can be excluded");
    } else {
        // i only advances past kept entries, as takeItem shifts the rest up one.
        for (int i = 0; i < m_cmbRemoveList->count();) {
            if (m_cmbRemoveList->item(i)->text() == job)
                m_lstRemove->addItem(m_cmbRemoveList->takeItem(i));
            else
                ++i;
        }
    }
    clearChoice();
    m_cmdRemove->setEnabled(true);
    m_cmbRemove->setFocus();
}

// Excluded jobs stay where they are.
void RequiredMats::on_CmdCancel_clicked() { clearChoice(); }

void RequiredMats::on_CmdRemove_clicked() {
    const int chosen = ui::selectedRow(m_lstRemove);
    if (chosen < 0) return;
    // Second, not at its sorted place; the only entry of an empty list.
    QListWidgetItem* job = m_lstRemove->takeItem(chosen);
    m_cmbRemoveList->insertItem(std::min(1, m_cmbRemoveList->count()), job);
    job->setSelected(false);
    // Nothing is chosen afterwards, so Remove again takes nothing back.
    m_lstRemove->clearSelection();
    m_lstRemove->setCurrentRow(-1);
}

void RequiredMats::clearChoice() {
    m_cmbRemoveList->clearSelection();
    m_cmbRemoveList->setCurrentRow(-1);
    m_cmbRemove->clear();
}

ReportDialog::Run RequiredMats::reportToPrint() {
    // Entries past LstRemove's count stay blank; the second bound keeps the loop within the list.
    QStringList pass(kMaxExcluded);
    for (int i = 0; i < m_lstRemove->count() && i < kMaxExcluded; ++i)
        pass[i] = m_lstRemove->item(i)->text();
    // Job leaves the exclusions unused: JobMatsRep gets only the chosen job.
    if (m_optJob->isChecked()) {
        const QString job = m_cmbJob->currentText();
        return {[job](const ReportOutput& output) { return JobMatsRep(output, job); },
                jobMatsTitle(job)};
    }
    int priorityreq = 0;
    QString conditionreq;
    if (m_optMat->isChecked()) {
        // The mode and the chosen list's text give the report and its title; for example Pay Group
        // with "A" is titled "Required Materials for Pay Group: A".
        priorityreq = kByMaterial;
        conditionreq = m_cmbMat->currentText();
    } else if (m_optPriority->isChecked()) {
        priorityreq = kByPriority;
        conditionreq = m_cmbPri->currentText();
    } else if (m_optGroup->isChecked()) {
        priorityreq = kByPayGroup;
        conditionreq = m_cmbGroup->currentText();
    } else {
        // A list that stopped the loading empty: no open split can match, so
        // the report's own word without running it on an empty condition.
        hide();
        ui::msgBox(kNoMaterials);
        // The dialog closes as accepted, and the empty run carries no report.
        done(QDialog::Accepted);
        return {};
    }
    // Mode, condition and the ten-entry list are captured by value, so the run keeps the choices
    // as they are now.
    return {[priorityreq, conditionreq, pass](const ReportOutput& output) {
                return RequiredMatsRep(output, priorityreq, conditionreq, pass);
            },
            requiredMatsTitle(priorityreq, conditionreq)};
}

}  // namespace supervisor
