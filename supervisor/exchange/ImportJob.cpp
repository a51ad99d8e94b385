/*
 * A window that imports job records from another database file into the working one. The source,
 * typed in the box or chosen in the file dialog, is opened as a JobImport held in m_source. Its
 * tables are then listed with INFO preferred, and choosing a table fills every field list with
 * that table's columns, preselecting a column with the field's own name. Import reopens an
 * unreadable source, checks that each chosen column exists with the field's type, and asks about
 * each job already present. Only then does it write all planned jobs while the progress toolbar
 * counts them. closeSource empties m_source and every list together.
 */
#include "supervisor/exchange/ImportJob.h"

#include <algorithm>

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>

#include "core/EngineError.h"
#include "core/MainClasses.h"
#include "core/ProcessValues.h"
#include "core/ProgressSink.h"
#include "platform/db/DbError.h"
#include "platform/db/SameFile.h"
#include "platform/ui/ChildWindows.h"
#include "platform/ui/Clock.h"
#include "platform/ui/DesignFont.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/LeaveRule.h"
#include "platform/ui/Widgets.h"
#include "shared-windows/FieldChecks.h"

namespace supervisor {

namespace {

const QString kSelectRecords =
    QStringLiteral("Please select database from which to import records.");
const QString kNoJobRecords = QStringLiteral("Database does not contain any job records.");
const QString kUnreadable = QStringLiteral("Unable to read the database from which to import.");

// The mapping lists in the frame's two columns, top to bottom, by their
// place in importFields().
constexpr int kLeftColumn[] = {0, 1, 2, 3, 4, 12, 13};
// Together the two arrays hold each of 0 to 13 once, giving seven rows of two label-and-list
// pairs.
constexpr int kRightColumn[] = {8, 9, 10, 11, 5, 6, 7};

// Fills a list with names in capitals, each remembering its stored name.
void fillNames(QComboBox* list, const QStringList& names) {
    // The stored name goes in the item data, which mapping() and the checks read. So the source's
    // own spelling is used, while the display and findText see capitals.
    for (const QString& name : names) list->addItem(name.toUpper(), name);
}

}  // namespace

ImportJob::ImportJob(ProgressSink& progress, QWidget* parent)
    : QWidget(parent), m_progress(progress) {
    setObjectName("ImportJob");
    setWindowTitle("Import Job Record(s)");
    ui::setChildDesign(this, {7650, 4500, ui::Border::Fixed});

    m_txtDir = ui::named<QLineEdit>(this, "txtDir");
    QLabel* label1 = ui::bold(ui::labelFor(m_txtDir, "Import From:", "Label1"));
    m_cmdFile = ui::named<QPushButton>(this, "cmdFile", "...");
    m_cmbTable = ui::named<QComboBox>(this, "CmbTable");
    QLabel* label2 = ui::bold(ui::labelFor(m_cmbTable, "Table:", "Label2"));
    m_cmdImport = ui::named<QPushButton>(this, "cmdImport", "Import");
    m_cmdCancel = ui::named<QPushButton>(this, "cmdCancel", "Cancel");

    auto* frame1 = ui::bold(ui::named<QGroupBox>(this, "Frame1", "Fields:"));
    auto* fields = new QGridLayout(frame1);
    std::array<QLabel*, kImportFields> labels{};
    for (int i = 0; i < kImportFields; ++i) {
        const ImportField& field = importFields()[i];
        m_lists[i] = ui::named<QComboBox>(frame1, QString::fromLatin1(field.list));
        // The font is set explicitly so the lists and labels take the window's font rather than
        // the frame's.
        m_lists[i]->setFont(font());
        labels[i] = ui::labelFor(m_lists[i], QString::fromLatin1(field.label),
                                 QStringLiteral("lbl") + QString::fromLatin1(field.field));
        labels[i]->setFont(font());
    }
    for (int row = 0; row < 7; ++row) {
        fields->addWidget(labels[kLeftColumn[row]], row, 0);
        fields->addWidget(m_lists[kLeftColumn[row]], row, 1);
        fields->addWidget(labels[kRightColumn[row]], row, 2);
        fields->addWidget(m_lists[kRightColumn[row]], row, 3);
    }
    fields->setColumnStretch(1, 1);
    fields->setColumnStretch(3, 1);

    auto* source = new QGridLayout;
    source->addWidget(label1, 0, 0);
    source->addWidget(m_txtDir, 0, 1);
    source->addWidget(m_cmdFile, 0, 2);
    source->addWidget(label2, 1, 0);
    source->addWidget(m_cmbTable, 1, 1);
    source->setColumnStretch(1, 1);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(m_cmdImport);
    buttons->addWidget(m_cmdCancel);
    auto* top = new QHBoxLayout;
    top->addLayout(source, 1);
    top->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(frame1, 1);

    setTabOrder(m_txtDir, m_cmdFile);
    setTabOrder(m_cmdFile, m_cmbTable);
    setTabOrder(m_cmbTable, m_cmdImport);
    setTabOrder(m_cmdImport, m_cmdCancel);
    QWidget* previous = m_cmdCancel;
    // Tab order continues from Cancel down the left column of lists, then down the right.
    for (int column : {0, 1})
        for (int row = 0; row < 7; ++row) {
            QWidget* next = m_lists[column == 0 ? kLeftColumn[row] : kRightColumn[row]];
            setTabOrder(previous, next);
            previous = next;
        }

    m_txtDir->installEventFilter(this);
    connect(m_cmdFile, &QPushButton::clicked, this, &ImportJob::on_cmdFile_clicked);
    connect(m_cmbTable, &QComboBox::currentIndexChanged, this,
            &ImportJob::on_CmbTable_currentIndexChanged);
    connect(m_cmdImport, &QPushButton::clicked, this, &ImportJob::on_cmdImport_clicked);
    connect(m_cmdCancel, &QPushButton::clicked, this, &QWidget::close);
}

ImportJob::~ImportJob() = default;

bool ImportJob::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_txtDir) {
        if (event->type() == QEvent::FocusIn) {
            selectAllText(m_txtDir);
            // The entry text is kept in capitals, so leaving the box unchanged, in whatever case,
            // does not open the file again.
            m_enteredPath = m_txtDir->text().toUpper();
        }
        if (ui::userLeftBox(watched, event)) on_txtDir_left();
    }
    return QWidget::eventFilter(watched, event);
}

void ImportJob::on_txtDir_left() {
    const QString text = m_txtDir->text().trimmed();
    m_txtDir->setText(text);
    // An empty box, or the same name in other capitals, opens nothing.
    if (text.isEmpty() || text.toUpper() == m_enteredPath) return;
    if (openImportSource(text)) fillTables();
}

void ImportJob::on_cmdFile_clicked() {
    ui::FileOpenSpec spec;
    spec.filter = Filter;
    spec.fileName = m_txtDir->text();
    spec.hideReadOnly = true;
    const std::optional<QString> chosen = ui::dialogs().openFile(spec);
    // A cancelled dialog keeps the current source and returns focus to the box.
    if (!chosen) {
        m_txtDir->setFocus();
        return;
    }
    if (openImportSource(*chosen)) fillTables();
}

bool ImportJob::openImportSource(const QString& fileName) {
    if (fileName.isEmpty()) {
        ui::msgBox(QStringLiteral("Please select database from which to import."));
        m_txtDir->setFocus();
        return false;
    }
    m_txtDir->setText(fileName);
    // A Yes at a replace question would delete the job and then copy it
    // from its own deleted rows.
    if (db::sameFile(fileName, databasePath)) {
        ui::msgBox(QStringLiteral("You cannot import from the database in use."));
        m_txtDir->clear();
        return false;
    }
    try {
        // beforeOpen may throw a db::DbError, which is handled like a failed open.
        if (beforeOpen) beforeOpen(fileName);
        // Only the "Access" kind is opened; any other kind falls through to the general failure
        // path below.
        if (fileType != QLatin1String("Access"))
            throw db::DbError(db::kErrGeneral, QStringLiteral("Unknown kind of source."));
        auto source = std::make_unique<JobImport>(fileName, databasePath);
        // m_source changes only once the new source is fully made.
        m_source = std::move(source);
    } catch (const db::DbError& error) {
        const int number = error.number();
        // For a missing or non-database file the box is cleared and any earlier source stays open;
        // other errors close it below.
        if (number == db::kErrFileNotFound || number == db::kErrInvalidPath ||
            number == db::kErrNotADatabase) {
            ui::msgBox(QStringLiteral("Specified file is not a database and/or does not exist."));
            m_txtDir->clear();
            return false;
        }
        // The earlier source goes, so that nothing is imported from a file
        // the box no longer names; the box keeps the name, and Import says
        // again why it cannot be read.
        closeSource();
        reportFailure(error, fileName);
        return false;
    }
    return true;
}

void ImportJob::reportFailure(const db::DbError& error, const QString& source) {
    // Errors of the source file get the read-file report with the unreadable message; any other
    // db::DbError is reported as an engine error.
    if (dynamic_cast<const SourceFileError*>(&error))
        reportReadFileError(error, kUnreadable, source);
    else
        reportEngineError(error);
}

// Runs one piece of source work. Only db::DbError is caught and reported; the result says whether
// the work finished.
bool ImportJob::tryImportWork(const std::function<void()>& work) {
    try {
        work();
        return true;
    } catch (const db::DbError& error) {
        // The message names the open source's path, or the box text when no source is open.
        reportFailure(error, m_source ? m_source->sourcePath() : m_txtDir->text());
        return false;
    }
}

void ImportJob::closeSource() {
    m_source.reset();
    m_cmbTable->clear();
    for (QComboBox* list : m_lists) list->clear();
}

void ImportJob::fillTables() {
    QStringList tables;
    // A source whose tables cannot be read is closed, so the next Import opens it again.
    if (!tryImportWork([&] { tables = m_source->tables(); })) {
        closeSource();
        m_txtDir->setFocus();
        return;
    }
    // Signals stay blocked while the list is cleared and refilled. This way the field lists are
    // filled once, by the selection made after unblocking.
    m_cmbTable->blockSignals(true);
    m_cmbTable->clear();
    fillNames(m_cmbTable, tables);
    m_cmbTable->setCurrentIndex(-1);
    m_cmbTable->blockSignals(false);
    const int info = m_cmbTable->findText(QStringLiteral("INFO"));
    // INFO is preferred, and since the display text is in capitals, a table stored as "info"
    // matches too; otherwise the first table is chosen.
    m_cmbTable->setCurrentIndex(info >= 0 ? info : (m_cmbTable->count() > 0 ? 0 : -1));
    // With no tables the index stays at -1 and no signal fires, so the handler is called directly
    // to clear the field lists.
    if (m_cmbTable->count() == 0) on_CmbTable_currentIndexChanged(-1);
    m_cmbTable->setFocus();
}

void ImportJob::on_CmbTable_currentIndexChanged(int index) {
    // The lists are cleared first, so a failed read leaves them empty.
    for (QComboBox* list : m_lists) list->clear();
    if (index < 0 || !m_source) return;
    QStringList names;
    const bool read = tryImportWork([&] {
        for (const db::FieldInfo& field : m_source->fields(m_cmbTable->itemData(index).toString()))
            names << field.name;
    });
    if (!read) return;
    for (int i = 0; i < kImportFields; ++i) {
        fillNames(m_lists[i], names);
        // Each list preselects the column whose capitalised display text equals the field's name,
        // or else the first column.
        const int own = m_lists[i]->findText(QString::fromLatin1(importFields()[i].field));
        m_lists[i]->setCurrentIndex(own >= 0 ? own : 0);
    }
}

ImportMapping ImportJob::mapping() const {
    ImportMapping result;
    result.table = m_cmbTable->currentData().toString();
    for (int i = 0; i < kImportFields; ++i) result.fields[i] = m_lists[i]->currentData().toString();
    return result;
}

bool ImportJob::checkDatabase() {
    std::vector<db::FieldInfo> fields;
    // The columns are read again, so the check sees the source as it is at the press.
    if (!m_source || !tryImportWork([&] { fields = m_source->fields(mapping().table); }))
        return false;
    std::array<int, kImportFields> order{};
    for (int i = 0; i < kImportFields; ++i) order[i] = i;
    // Fields are checked in checkOrder rather than list order, so the first failing field in that
    // order gives the message.
    std::sort(order.begin(), order.end(), [](int a, int b) {
        return importFields()[a].checkOrder < importFields()[b].checkOrder;
    });
    for (int i : order) {
        const QString chosen = m_lists[i]->currentData().toString();
        const auto found = std::find_if(fields.begin(), fields.end(),
                                        [&](const db::FieldInfo& f) { return f.name == chosen; });
        // A missing column or one of another type stops the check at that field, showing its
        // message and focusing its list.
        if (found == fields.end() || found->type != importFields()[i].type) {
            ui::msgBox(QString::fromLatin1(importFields()[i].message));
            m_lists[i]->setFocus();
            return false;
        }
    }
    return true;
}

void ImportJob::on_cmdImport_clicked() {
    if (importPress()) close();
}

bool ImportJob::importPress() {
    if (m_txtDir->text().isEmpty()) {
        ui::msgBox(kSelectRecords);
        m_txtDir->setFocus();
        return false;
    }
    // The file the box names could not be opened: opened again, it says
    // why, or, readable now, shows its tables for another press.
    if (!m_source) {
        if (openImportSource(m_txtDir->text())) fillTables();
        return false;
    }
    if (m_cmbTable->currentIndex() < 0) {
        ui::msgBox(kNoJobRecords);
        return false;
    }
    if (!checkDatabase()) return false;

    const ImportMapping chosen = mapping();
    QStringList sourceJobs;
    QStringList ownJobs;
    long long withoutNumber = 0;
    // All three reads happen before any question, and a failure in any of them stops the import
    // with nothing written.
    if (!tryImportWork([&] {
            sourceJobs = m_source->sourceJobs(chosen);
            ownJobs = m_source->ownJobs();
            withoutNumber = m_source->rowsWithoutJobNumber(chosen);
        }))
        return false;
    if (sourceJobs.isEmpty()) {
        ui::msgBox(kNoJobRecords);
        return false;
    }
    // Rows without a job number are only counted and reported; the rest still import.
    if (withoutNumber > 0)
        ui::msgBox(QStringLiteral("%1 record(s) without a job number were not imported.")
                       .arg(withoutNumber));

    // Every question comes before the one short transaction that writes.
    QSet<QString> existing;
    // Jobs are compared through jobKey, so two spellings with the same key count as the same job.
    for (const QString& job : ownJobs) existing.insert(jobKey(job));
    std::vector<PlannedJob> plan;
    for (const QString& job : sourceJobs) {
        PlannedJob planned{job, JobAction::Append};
        if (existing.contains(jobKey(job))) {
            const ui::Answer answer =
                ui::msgBox(QStringLiteral("Job '") + job +
                               QStringLiteral("' already exists in job informatin database\r"
                                              "Do you wish to replace it?"),
                           ui::Buttons::YesNoCancel, ui::Icon::Warning, ui::Answer::Cancel);
            // Cancel drops the whole import before anything is written; Yes replaces the job and
            // No skips it.
            if (answer == ui::Answer::Cancel) return false;
            planned.action = answer == ui::Answer::Yes ? JobAction::Replace : JobAction::Skip;
        }
        plan.push_back(planned);
    }
    if (const std::optional<ImportFailure> failure = writeJobs(chosen, plan)) {
        ui::msgBox(QStringLiteral("Unable to import job '%1'.\r%2")
                       .arg(failure->job, failure->description));
        return false;
    }
    return true;
}

std::optional<ImportFailure> ImportJob::writeJobs(const ImportMapping& chosen,
                                                  const std::vector<PlannedJob>& plan) {
    // The toolbar's range counts only the jobs that will be written, so skipped jobs do not leave
    // it short.
    const auto writing = std::count_if(plan.begin(), plan.end(), [](const PlannedJob& job) {
        return job.action != JobAction::Skip;
    });
    // The toolbar repaints between jobs; nothing the user does reaches the
    // program while the file is written.
    const ProgressShown shown(m_progress, QStringLiteral("Importing Job Records"));
    // With the window disabled and user input left out of event processing, the toolbar repaints
    // but no click or key acts during the write.
    setEnabled(false);
    ui::doEvents(ui::UserInput::Exclude);
    m_progress.progressSet(0, static_cast<int>(writing));
    ui::doEvents(ui::UserInput::Exclude);
    std::optional<ImportFailure> failure = m_source->importJobs(chosen, plan, [this](int jobs) {
        // The callback passes its count straight to the toolbar and lets it repaint.
        m_progress.progressUpdate(jobs);
        ui::doEvents(ui::UserInput::Exclude);
    });
    setEnabled(true);
    return failure;
}

}  // namespace supervisor
