/*
 * Dialog in which an administrator records a punch pair: employee, job, start and end date/time,
 * units completed, and station type. The station type decides which parts show: Seconds for
 * packaging, and the material frame for cutting. In that frame, m_lines holds the lines and the
 * four number boxes edit the current one through Previous, Add, Next and Delete. A number box's
 * text is stored into the current line when the box is left, or just before a button acts. load()
 * fills the employee and job lists. Punch checks every entry through readPair, asks for
 * confirmation, writes the pair through writeAdminPunchPair, and then clears the form.
 */
#include "supervisor/punches/AdminPunch.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/EngineError.h"
#include "core/MainClasses.h"
#include "core/ProcessValues.h"
#include "core/Regional.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/ui/DesignFont.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EntryFilter.h"
#include "platform/ui/LeaveRule.h"
#include "platform/ui/Widgets.h"
#include "shared-windows/FieldChecks.h"
#include "supervisor/main/OfficeHost.h"

namespace supervisor {

namespace {

// The employee entry: the name padded to this width, then the id.
constexpr int kEmployeeNameWidth = 50;
constexpr int kJobWidth = 10;  // FJOB
const QString kDateTimeHint = QStringLiteral("MM/DD/YYYY ##:##:## AM/PM");

// Keeps its room while hidden, so that the window keeps its size when the
// station type shows or hides it.
void keepRoomWhenHidden(QWidget* widget) {
    QSizePolicy policy = widget->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    widget->setSizePolicy(policy);
}

// Replaces the entries without running the choice handler; none is chosen.
void refill(QComboBox* box, const QStringList& entries) {
    // blockSignals returns the earlier state, which is restored afterwards so that an outer block
    // is not lifted.
    const bool blocked = box->blockSignals(true);
    box->clear();
    box->addItems(entries);
    box->setCurrentIndex(-1);
    box->blockSignals(blocked);
}

void unselect(QComboBox* box) {
    // clearEditText also removes typed text from an editable box; index -1 reaches the job
    // handler, which ignores it.
    box->setCurrentIndex(-1);
    box->clearEditText();
}

QStringList billOfMaterials(const QString& job) {
    QStringList materials;
    db::Recordset rows = mainDb.openRecordset(
        "SELECT INVID.FMATERIAL FROM INVID INNER JOIN INFO ON INVID.FINVID = INFO.FINVNO "
        "WHERE INFO.FNUMBER = ?",
        db::RecordsetType::Snapshot, {db::Value(job)});
    // One entry per inventory row of the job, duplicates included; a null material becomes empty
    // text.
    for (; !rows.eof(); rows.moveNext())
        materials << nullToDefault(rows.field(0), db::Value(QString())).toString();
    rows.close();
    return materials;
}

db::Date dateOf(const QLineEdit* box) { return regional::toDate(box->text()); }

}  // namespace

AdminPunch::AdminPunch(OfficeHost& host, QWidget* parent) : QDialog(parent), m_host(host) {
    setObjectName("AdminPunch");
    setWindowTitle("Administrator Punches");
    buildControls();
    m_lines.currentLine().material = kNoMaterial;
    // Sets visibility for the Assembly option that buildControls checked.
    showStationType();

    ui::centre(this);
}

void AdminPunch::buildControls() {
    m_cmbEmp = ui::typedCombo(this, "cmbEmp");
    QLabel* lblEmp = ui::labelFor(m_cmbEmp, "Employee", "lblEmp");
    // Fixed pitch, so that the padded names line up before their ids.
    m_cmbEmp->setFont(ui::designFont(ui::DesignFace::Courier, 9.75));
    // Room for the padded name plus its id.
    m_cmbEmp->setMinimumContentsLength(kEmployeeNameWidth + 6);
    m_cmbJob = ui::typedCombo(this, "cmbJob");
    QLabel* lblJob = ui::labelFor(m_cmbJob, "Job #", "lblJob");
    m_cmbJob->setMinimumContentsLength(kJobWidth + 2);

    m_txtstartin = ui::named<QLineEdit>(this, "txtstartin");
    QLabel* lblStartin = ui::labelFor(m_txtstartin, "Start Time/Date", "lblstartin");
    auto* lblStartHint = ui::named<QLabel>(this, "lblstartinHint", kDateTimeHint);
    m_txtendin = ui::named<QLineEdit>(this, "txtendin");
    QLabel* lblEndin = ui::labelFor(m_txtendin, "End Time/Date", "lblendin");
    auto* lblEndHint = ui::named<QLabel>(this, "lblendinHint", kDateTimeHint);
    // Wide enough for the full date/time sample plus two characters.
    for (QLineEdit* box : {m_txtstartin, m_txtendin})
        box->setFixedWidth(box->fontMetrics().horizontalAdvance("00/00/0000 00:00:00 AM ") +
                           box->fontMetrics().averageCharWidth() * 2);

    auto* units = ui::named<QGroupBox>(this, "fraUnits", "Units Completed");
    m_txtFirst = ui::named<QLineEdit>(units, "txtFirst");
    QLabel* lblFirst = ui::labelFor(m_txtFirst, "Firsts", "lblFirst");
    m_txtSeconds = ui::named<QLineEdit>(units, "txtSeconds");
    m_lblSeconds = ui::labelFor(m_txtSeconds, "Seconds", "lblSeconds");
    for (QWidget* w : {static_cast<QWidget*>(m_lblSeconds), static_cast<QWidget*>(m_txtSeconds)})
        keepRoomWhenHidden(w);
    auto* unitsLayout = new QGridLayout(units);
    unitsLayout->addWidget(lblFirst, 0, 0);
    unitsLayout->addWidget(m_txtFirst, 0, 1);
    unitsLayout->addWidget(m_lblSeconds, 1, 0);
    unitsLayout->addWidget(m_txtSeconds, 1, 1);

    auto* station = ui::named<QGroupBox>(this, "fraStation", "Station Type");
    m_optAssemble = ui::named<QRadioButton>(station, "optAssemble", "Assembly");
    m_optcut = ui::named<QRadioButton>(station, "optcut", "Cutting");
    m_optpack = ui::named<QRadioButton>(station, "optpack", "Packaging");
    m_optAssemble->setChecked(true);
    auto* stationLayout = new QVBoxLayout(station);
    for (QRadioButton* option : {m_optAssemble, m_optcut, m_optpack}) {
        stationLayout->addWidget(option);
        connect(option, &QRadioButton::toggled, this, [this](bool on) {
            // Toggling also fires for the option being unchecked; only the checked one redraws, so
            // each change is handled once.
            if (on) showStationType();
        });
    }

    m_frmmaterial = buildMaterialFrame();
    keepRoomWhenHidden(m_frmmaterial);

    auto* lblDescription =
        ui::named<QLabel>(this, "lblDescription", "Description will be AdministratorMod");
    QPushButton* command1 = ui::noDefaultButton(this, "Command1", "Clear");
    m_cmdPunch = ui::noDefaultButton(this, "cmdPunch", "Punch");
    QPushButton* cmdClose = ui::noDefaultButton(this, "cmdClose", "Close");

    auto* grid = new QGridLayout(this);
    grid->addWidget(lblEmp, 0, 0);
    grid->addWidget(m_cmbEmp, 0, 1, 1, 2);
    grid->addWidget(lblJob, 1, 0);
    grid->addWidget(m_cmbJob, 1, 1, Qt::AlignLeft);
    grid->addWidget(lblStartin, 2, 0);
    grid->addWidget(m_txtstartin, 2, 1);
    grid->addWidget(lblStartHint, 2, 2);
    grid->addWidget(lblEndin, 3, 0);
    grid->addWidget(m_txtendin, 3, 1);
    grid->addWidget(lblEndHint, 3, 2);
    auto* frames = new QHBoxLayout;
    frames->addWidget(units);
    frames->addWidget(station);
    frames->addStretch();
    grid->addLayout(frames, 4, 0, 1, 3);
    grid->addWidget(m_frmmaterial, 5, 0, 1, 3);
    grid->addWidget(lblDescription, 6, 0, 1, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(command1);
    buttons->addWidget(m_cmdPunch);
    buttons->addWidget(cmdClose);
    grid->addLayout(buttons, 7, 0, 1, 3);
    grid->setColumnStretch(2, 1);

    connect(m_cmbJob, &QComboBox::currentIndexChanged, this,
            &AdminPunch::on_cmbJob_currentIndexChanged);
    connect(command1, &QPushButton::clicked, this, &AdminPunch::on_Command1_clicked);
    connect(m_cmdPunch, &QPushButton::clicked, this, &AdminPunch::on_cmdPunch_clicked);
    connect(cmdClose, &QPushButton::clicked, this, &AdminPunch::reject);
}

QGroupBox* AdminPunch::buildMaterialFrame() {
    auto* frame = ui::named<QGroupBox>(this, "frmmaterial", "Material Use");
    m_cmbMaterial = ui::named<QComboBox>(frame, "CmbMaterial");
    m_cmbMaterial->setMinimumContentsLength(30);
    QLabel* lblMaterial = ui::labelFor(m_cmbMaterial, "Material", "lblMaterial");

    struct BoxDef {
        const char* box;
        const char* label;
        const char* caption;
        const char* field;
        // Each box writes its number into this member of the current line; field names the box in
        // refusal messages.
        float MaterialLine::*value;
    };
    const BoxDef defs[] = {
        {"TxtUnitsply", "lblUnitsply", "Units/Ply", "Units per Ply", &MaterialLine::unitsPerPly},
        {"TxtInchesply", "lblInchesply", "Inches/Ply", "Inches per Ply",
         &MaterialLine::inchesPerPly},
        {"TxtTotalunits", "lblTotalunits", "Total Units", "Total Units", &MaterialLine::totalUnits},
        {"TxtTotalply", "lblTotalply", "Total Ply", "Total Ply", &MaterialLine::totalPly},
    };
    auto* grid = new QGridLayout(frame);
    grid->addWidget(lblMaterial, 0, 0);
    grid->addWidget(m_cmbMaterial, 0, 1, 1, 3);
    int column = 0;
    for (const BoxDef& def : defs) {
        auto* box = ui::named<QLineEdit>(frame, def.box);
        QLabel* label = ui::labelFor(box, def.caption, def.label);
        box->setText("0");
        // An empty box is accepted while typing; storeNumber refuses it when the box is left.
        ui::numericEntry(box, ui::EmptyText::Accepted);
        // The filter catches leaving the box, which stores its value into the current line.
        box->installEventFilter(this);
        grid->addWidget(label, 1, column);
        grid->addWidget(box, 2, column);
        ++column;
        m_numberBoxes.push_back(NumberBox{box, def.field, def.value});
    }
    m_cmdPrev = ui::noDefaultButton(frame, "CmdPrev", "Previous");
    m_cmdAdd = ui::noDefaultButton(frame, "CmdAdd", "Add");
    m_cmdNext = ui::noDefaultButton(frame, "CmdNext", "Next");
    m_cmdDelete = ui::noDefaultButton(frame, "CmdDelete", "Delete");
    // A single line cannot be deleted.
    m_cmdDelete->setEnabled(false);
    grid->addWidget(m_cmdPrev, 3, 0);
    grid->addWidget(m_cmdAdd, 3, 1);
    grid->addWidget(m_cmdNext, 3, 2);
    grid->addWidget(m_cmdDelete, 3, 3);

    connect(m_cmbMaterial, &QComboBox::currentIndexChanged, this,
            &AdminPunch::on_CmbMaterial_currentIndexChanged);
    connect(m_cmdPrev, &QPushButton::clicked, this, &AdminPunch::on_CmdPrev_clicked);
    connect(m_cmdAdd, &QPushButton::clicked, this, &AdminPunch::on_CmdAdd_clicked);
    connect(m_cmdNext, &QPushButton::clicked, this, &AdminPunch::on_CmdNext_clicked);
    connect(m_cmdDelete, &QPushButton::clicked, this, &AdminPunch::on_CmdDelete_clicked);
    return frame;
}

void AdminPunch::load() {
    db::Recordset employees =
        mainDb.openRecordset("SELECT FNAME, FID FROM EMPLOY WHERE FACTIVE = ?",
                             db::RecordsetType::Snapshot, {db::Value::fromBool(true)});
    // Without employees, the window shows nothing and load stops; the job list is not read.
    if (employees.eof()) {
        employees.close();
        nothingToShow("There are no active employees.");
        return;
    }
    for (; !employees.eof(); employees.moveNext())
        m_cmbEmp->addItem(padText(regional::plainText(employees.field(0)), kEmployeeNameWidth) +
                          regional::plainText(employees.field(1)));
    employees.close();
    unselect(m_cmbEmp);

    db::Recordset jobs =
        mainDb.openRecordset("SELECT FNUMBER FROM INFO", db::RecordsetType::Snapshot);
    if (jobs.eof()) {
        jobs.close();
        closeUnshown("There are no jobs in the info table.");
        return;
    }
    QStringList numbers;
    for (; !jobs.eof(); jobs.moveNext()) numbers << regional::plainText(jobs.field(0));
    jobs.close();
    refill(m_cmbJob, numbers);
    unselect(m_cmbJob);
    // No job is chosen yet, so the material list is empty.
    resetLines({});
}

StationType AdminPunch::stationType() const {
    // Assembly is the answer whenever neither of the other options is checked.
    if (m_optcut->isChecked()) return StationType::Cutting;
    if (m_optpack->isChecked()) return StationType::Packaging;
    return StationType::Assembly;
}

void AdminPunch::showStationType() {
    const StationType type = stationType();
    m_lblSeconds->setVisible(type == StationType::Packaging);
    m_txtSeconds->setVisible(type == StationType::Packaging);
    m_frmmaterial->setVisible(type == StationType::Cutting);
}

void AdminPunch::resetLines(const QStringList& materials) {
    m_lines.reset();
    m_lines.currentLine().material = kNoMaterial;
    // A box left for a button must not store its number into the new set of lines.
    m_leftBox = nullptr;
    refill(m_cmbMaterial, materials);
    // Its first entry becomes line 0's material.
    if (!materials.isEmpty()) m_cmbMaterial->setCurrentIndex(0);
    showLine();
    m_cmdDelete->setEnabled(false);
}

void AdminPunch::showLine() {
    const MaterialLine& line = m_lines.currentLine();
    for (NumberBox& nb : m_numberBoxes) nb.box->setText(regional::numberText(line.*nb.value));
    // When the line's material is not listed, the index is -1 and the box shows nothing; the
    // material handler ignores -1, so the line keeps its text.
    m_cmbMaterial->setCurrentIndex(
        m_cmbMaterial->findText(line.material, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

void AdminPunch::on_cmbJob_currentIndexChanged(int index) {
    // A job box emptied by unselect or refill leaves the lines as they are.
    if (index < 0) return;
    QStringList materials;
    // When the query fails, tryEngineWork has already told the user, and the previous lines
    // remain.
    if (!tryEngineWork([&] { materials = billOfMaterials(m_cmbJob->itemText(index)); })) return;
    const bool hasMaterials = !materials.isEmpty();
    for (QPushButton* button : {m_cmdAdd, m_cmdNext, m_cmdPrev}) button->setEnabled(hasMaterials);
    resetLines(hasMaterials ? QStringList{kNoMaterial} + materials
                            : QStringList{kNoMaterialPlaceholder});
}

void AdminPunch::on_CmbMaterial_currentIndexChanged(int index) {
    if (index >= 0) m_lines.currentLine().material = m_cmbMaterial->itemText(index);
}

void AdminPunch::on_CmdAdd_clicked() {
    // A refused number keeps the current line, so the user can correct it in place.
    if (!storeLeftNumber()) return;
    m_lines.add();
    showLine();
    m_cmdDelete->setEnabled(true);
}

void AdminPunch::on_CmdDelete_clicked() {
    if (!storeLeftNumber()) return;
    m_lines.removeCurrent();
    showLine();
    // For example, deleting one of three lines leaves two, and Delete stays enabled; deleting one
    // of two disables it.
    m_cmdDelete->setEnabled(m_lines.count() > 1);
}

void AdminPunch::on_CmdNext_clicked() {
    if (!storeLeftNumber()) return;
    m_lines.next();
    showLine();
}

void AdminPunch::on_CmdPrev_clicked() {
    if (!storeLeftNumber()) return;
    m_lines.previous();
    showLine();
}

AdminPunch::NumberBox* AdminPunch::numberBox(QObject* box) {
    for (NumberBox& nb : m_numberBoxes)
        if (nb.box == box) return &nb;
    return nullptr;
}

bool AdminPunch::storeNumber(NumberBox& nb) {
    // Cleared first so that the same entry is not stored a second time by a button.
    if (m_leftBox == &nb) m_leftBox = nullptr;
    const QString text = nb.box->text();
    QString refusal;
    if (text.isEmpty()) {
        // For example, "Units per Ply cannot be left blank".
        refusal = nb.field + " cannot be left blank";
    } else if (const std::optional<float> number = regional::tryToSingle(text)) {
        m_lines.currentLine().*nb.value = *number;
        return true;
    } else {
        // The entry filter lets only numbers through: this one is beyond a Single.
        refusal = "The " + nb.field + " is too large.";
    }
    ui::msgBox(refusal);
    // Focus goes back to the refused box, so that the entry can be corrected.
    nb.box->setFocus();
    return false;
}

bool AdminPunch::storeLeftNumber() {
    // A box left for a button comes first; otherwise the box that still has focus (if it is a
    // number box) is stored.
    NumberBox* nb = m_leftBox ? m_leftBox : numberBox(focusWidget());
    m_leftBox = nullptr;
    // Lines are neither checked nor written for another station type.
    if (!nb || stationType() != StationType::Cutting) return true;
    return storeNumber(*nb);
}

bool AdminPunch::eventFilter(QObject* watched, QEvent* event) {
    if (NumberBox* nb = numberBox(watched); nb && ui::userLeftBox(watched, event)) {
        // Left for a button: the button checks the entry when it acts, so that
        // a message here does not swallow its click.
        if (qobject_cast<QPushButton*>(QApplication::focusWidget()))
            m_leftBox = nb;
        else
            storeNumber(*nb);
    }
    return QDialog::eventFilter(watched, event);
}

void AdminPunch::on_Command1_clicked() {
    // Checking Assembly hides the material frame and Seconds through the toggled handler before
    // the entries are cleared.
    m_optAssemble->setChecked(true);
    clear();
}

void AdminPunch::clear() {
    unselect(m_cmbEmp);
    unselect(m_cmbJob);
    for (QLineEdit* box : {m_txtFirst, m_txtSeconds, m_txtstartin, m_txtendin}) box->clear();
    // Only the no-material entry until a job is chosen again: a typed job
    // must not be given the materials of the previous one.
    resetLines({kNoMaterial});
}

bool AdminPunch::knownEmployee(const QString& id, bool& known) {
    known = false;
    // An empty id succeeds with known false, so readPair refuses it as not being from the list.
    // False is returned only when the query failed and the user was told.
    if (id.isEmpty()) return true;
    return tryEngineWork([&] {
        known = mainDb
                    .openRecordset("SELECT COUNT(*) FROM EMPLOY WHERE FID = ?",
                                   db::RecordsetType::Snapshot, {db::Value(id)})
                    .field(0)
                    .toLong() > 0;
    });
}

bool AdminPunch::readPair(AdminPunchPair& pair) {
    const auto refuse = [](const QString& message) {
        ui::msgBox(message);
        return false;
    };
    const QString employee = m_cmbEmp->currentText();
    if (employee.isEmpty()) return refuse("The Employee Name cannot be left blank");
    // A punch must belong to an employee that the punch editor can list.
    pair.employeeId = employee.mid(kEmployeeNameWidth);
    bool known = false;
    if (!knownEmployee(pair.employeeId, known)) return false;
    if (!known) return refuse("Please choose an employee from the list.");
    pair.job = m_cmbJob->currentText();
    // Blanks alone would be stored as an empty job.
    if (pair.job.trimmed().isEmpty()) return refuse("The Job Number cannot be left blank");
    if (pair.job.size() > kJobWidth)
        return refuse("The Job Number cannot be longer than 10 characters.");
    if (m_txtstartin->text().isEmpty())
        return refuse("The Start Date/Time for Punch In cannot be left blank");
    // Each check stops at the first refusal, so the user sees one message at a time, in form
    // order.
    if (!validateField(m_txtstartin, "Date/Time", "Start Date/Time for Punch In")) return false;
    if (m_txtendin->text().isEmpty())
        return refuse("The End Date/Time for Punch In cannot be left blank");
    if (!validateField(m_txtendin, "Date/Time", "End Date/Time for Punch In")) return false;
    if (m_txtFirst->text().isEmpty()) return refuse("The Firsts cannot be left blank");
    if (!validateField(m_txtFirst, "Integer", "Firsts")) return false;
    pair.stationType = stationType();
    if (pair.stationType == StationType::Packaging) {
        if (m_txtSeconds->text().isEmpty()) return refuse("The Seconds cannot be left blank");
        if (!validateField(m_txtSeconds, "Integer", "Seconds")) return false;
    }
    // Each box now holds its value in the form validateField wrote.
    pair.start = dateOf(m_txtstartin);
    pair.end = dateOf(m_txtendin);
    pair.firsts = regional::toInteger(m_txtFirst->text());
    pair.seconds = pair.stationType == StationType::Packaging
                       ? regional::toInteger(m_txtSeconds->text())
                       : std::int16_t{0};
    if (pair.end.days < pair.start.days)
        return refuse("The Date/Time for Punch In must come before the Date/Time for Punch Out.");
    if (pair.stationType == StationType::Cutting) {
        // The placeholder of a job without materials names no material either.
        if (const int missing = m_lines.firstWithoutMaterialOrPlaceholder(); missing >= 0) {
            ui::msgBox("You must enter a material for this cut.");
            // Shows the first offending line and puts focus on its material.
            m_lines.setCurrent(missing);
            showLine();
            m_cmbMaterial->setFocus();
            return false;
        }
        // Lines are handed over only for cutting; other station types write none.
        pair.lines = m_lines.lines();
    }
    pair.station = stationNumber;
    return true;
}

void AdminPunch::on_cmdPunch_clicked() {
    // The number box that was left must reach its line before readPair copies the lines.
    if (!storeLeftNumber()) return;
    AdminPunchPair pair;
    if (!readPair(pair)) return;
    if (ui::msgBox("Are you sure you wish to log this\rAdministrative Punch?", ui::Buttons::YesNo,
                   ui::Icon::Question, ui::Answer::Yes, "Admin Punch") != ui::Answer::Yes) {
        // On No, nothing is written and the entries stay.
        ui::msgBox("The punch was not recorded.");
        return;
    }
    // Everything or nothing of the pair is written; the entries stay for a retry.
    if (!tryEngineWork([&pair] { writeAdminPunchPair(pair); },
                       "The punch could not be recorded.  Please try again later."))
        return;
    // The form is cleared only after a successful write.
    clear();
}

}  // namespace supervisor
