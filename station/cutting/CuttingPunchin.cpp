/*
 * The cutting station's punch window. It extends the shared PunchWindow with a "Material Use"
 * group in which a clock-out records material lines held in m_lines, one shown at a time. Choosing
 * a job loads its bill of materials: a clock-in accepts a job only if it has materials, and a
 * clock-out on a job without materials gets a single placeholder line. A number box's text goes
 * into the current line when the box is left. When focus moves to a line button or Accept, storing
 * waits in m_pendingBox until that button acts. Accept checks the lines, copies them into a
 * CuttingConfirm and runs it modally.
 */
#include "station/cutting/CuttingPunchin.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/EngineError.h"
#include "core/ProcessValues.h"
#include "core/Regional.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/ui/DesignFont.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EntryFilter.h"
#include "platform/ui/LeaveRule.h"
#include "platform/ui/Widgets.h"
#include "station/StationHost.h"
#include "station/cutting/CuttingConfirm.h"
#include "station/cutting/CuttingProgram.h"
#include "station/cutting/views/CuttingViews.h"

namespace cutting {

namespace {

// Returns the materials of the job's inventory item: INFO finds the job by FNUMBER, and INVID rows
// match its FINVNO. The list is empty when either lookup finds nothing; a DbError goes to the
// caller, which wraps the call in tryEngineWork.
QStringList billOfMaterials(const QString& job) {
    QStringList materials;
    db::Recordset rs = mainDb.openRecordset(
        "SELECT INVID.FMATERIAL FROM INVID INNER JOIN INFO ON INVID.FINVID = INFO.FINVNO "
        "WHERE INFO.FNUMBER = ?",
        db::RecordsetType::Snapshot, {db::Value(job)});
    for (; !rs.eof(); rs.moveNext()) materials << rs.field(0).toString();
    rs.close();
    return materials;
}

}  // namespace

CuttingPunchin::CuttingPunchin(station::StationHost& host, QWidget* parent)
    : PunchWindow(host, kStationType, parent) {
    buildMaterialControls();
    // The job combo belongs to PunchWindow; this connection loads the materials for each job the
    // user chooses.
    connect(m_cmbJob, &QComboBox::currentIndexChanged, this,
            [this] { on_CmbJob_currentIndexChanged(); });
}

void CuttingPunchin::buildMaterialControls() {
    m_frmMaterial = ui::named<QGroupBox>(this, "frmmaterial", "Material Use");
    m_frmMaterial->setFont(ui::designFont(ui::DesignFace::SansSerif, 9.75, true));

    const QFont regular = ui::designFont(ui::DesignFace::SansSerif, 8.25);
    auto makeLabel = [this, &regular](const QString& name, const QString& text) {
        auto* label = ui::named<QLabel>(m_frmMaterial, name, text);
        label->setFont(regular);
        return label;
    };
    auto makeButton = [this, &regular](const QString& name, const QString& text) {
        auto* button = ui::named<QPushButton>(m_frmMaterial, name, text);
        button->setFont(regular);
        return button;
    };

    m_lblMaterial = makeLabel("LblMaterial", "Material");
    m_cmbMaterial = ui::named<QComboBox>(m_frmMaterial, "CmbMaterial");
    m_cmbMaterial->setFont(regular);
    // Sized to show at least 30 characters of a material name.
    m_cmbMaterial->setMinimumContentsLength(30);
    m_lblMaterial->setBuddy(m_cmbMaterial);

    // Describes one number box: its object names, its caption, the name used in messages, and the
    // MaterialLine member it edits. The pointer-to-member lets showLine and storeNumber treat all
    // four boxes alike.
    struct BoxDef {
        const char* box;
        const char* label;
        const char* caption;
        const char* messageName;
        float MaterialLine::*field;
    };
    const BoxDef defs[] = {
        {"TxtUnitsply", "LblUnitsply", "Units/Ply", "Units per Ply", &MaterialLine::unitsPerPly},
        {"TxtInchesply", "LblInchesply", "Inches/Ply", "Inches per Ply",
         &MaterialLine::inchesPerPly},
        {"TxtTotalply", "LblTotalply", "Total Ply", "Total Ply", &MaterialLine::totalPly},
        {"TxtTotalunits", "LblTotalunits", "Total Units", "Total Units", &MaterialLine::totalUnits},
    };
    auto* grid = new QGridLayout(m_frmMaterial);
    grid->addWidget(m_lblMaterial, 0, 0);
    grid->addWidget(m_cmbMaterial, 0, 1, 1, 3);
    int column = 0;
    for (const BoxDef& def : defs) {
        QLabel* label = makeLabel(def.label, def.caption);
        auto* box = ui::named<QLineEdit>(m_frmMaterial, def.box, "0");
        box->setFont(regular);
        label->setBuddy(box);
        // The filter lets eventFilter see the user leaving the box.
        box->installEventFilter(this);
        grid->addWidget(label, 1, column);
        grid->addWidget(box, 2, column);
        ++column;
        m_numberLabels.push_back(label);
        // Labels and boxes are pushed in the same order, so index i pairs them in
        // setProgramPunchOutControls.
        m_numberBoxes.push_back(NumberBox{box, def.messageName, def.field});
    }
    m_cmdAdd = makeButton("CmdAdd", "Add");
    m_cmdDelete = makeButton("CmdDelete", "Delete");
    m_cmdNext = makeButton("CmdNext", "Next");
    m_cmdPrev = makeButton("CmdPrev", "Previous");
    grid->addWidget(m_cmdAdd, 3, 0);
    grid->addWidget(m_cmdDelete, 3, 1);
    grid->addWidget(m_cmdPrev, 3, 2);
    grid->addWidget(m_cmdNext, 3, 3);
    programArea()->addWidget(m_frmMaterial);

    m_cmdCuttinginfo = ui::named<QPushButton>(this, "CmdCuttinginfo", "Material Information");
    m_cmdCuttinghis = ui::named<QPushButton>(this, "CmdCuttinghis", "Cutting History");
    programButtons()->addWidget(m_cmdCuttinginfo);
    programButtons()->addWidget(m_cmdCuttinghis);
    programButtons()->addStretch();

    // An empty box is allowed while the user types; storeNumber refuses it when the value is
    // stored.
    for (NumberBox& nb : m_numberBoxes) ui::numericEntry(nb.box, ui::EmptyText::Accepted);
    connect(m_cmbMaterial, &QComboBox::currentIndexChanged, this,
            &CuttingPunchin::on_CmbMaterial_currentIndexChanged);
    connect(m_cmdCuttinginfo, &QPushButton::clicked, this,
            [this] { openMaterialInformation(m_host, m_cmdCuttinginfo); });
    connect(m_cmdCuttinghis, &QPushButton::clicked, this,
            [this] { openCuttingHistory(m_host, m_cmdCuttinghis); });
    connect(m_cmdAdd, &QPushButton::clicked, this, &CuttingPunchin::on_CmdAdd_clicked);
    connect(m_cmdDelete, &QPushButton::clicked, this, &CuttingPunchin::on_CmdDelete_clicked);
    connect(m_cmdNext, &QPushButton::clicked, this, &CuttingPunchin::on_CmdNext_clicked);
    connect(m_cmdPrev, &QPushButton::clicked, this, &CuttingPunchin::on_CmdPrev_clicked);
    // The group starts disabled, as it is for a clock-in.
    setProgramPunchOutControls(false);
}

void CuttingPunchin::setMaterialList(const QStringList& entries) {
    // Signals are blocked so that refilling does not call on_CmbMaterial_currentIndexChanged and
    // overwrite the current line's material. The earlier blocked state is restored afterwards.
    const bool blocked = m_cmbMaterial->blockSignals(true);
    m_cmbMaterial->clear();
    m_cmbMaterial->addItems(entries);
    m_cmbMaterial->setCurrentIndex(-1);
    m_cmbMaterial->blockSignals(blocked);
}

void CuttingPunchin::showLine() {
    const MaterialLine& line = m_lines.currentLine();
    // The combo is matched by exact, case-sensitive text; a material that is not in the list gives
    // index -1, which shows no choice.
    for (NumberBox& nb : m_numberBoxes) nb.box->setText(regional::numberText(line.*nb.field));
    m_cmbMaterial->setCurrentIndex(
        m_cmbMaterial->findText(line.material, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

void CuttingPunchin::resetProgramEntries() {
    m_lines.reset();
    setMaterialList({});
    showLine();
}

void CuttingPunchin::clear() {
    clearCommonEntries();
    m_lines.reset();
    setMaterialList({kNoMaterial});
    // Selecting index 0 with signals active writes kNoMaterial into the freshly reset line through
    // on_CmbMaterial_currentIndexChanged.
    m_cmbMaterial->setCurrentIndex(0);
    showLine();
    m_cmdDelete->setEnabled(false);
}

void CuttingPunchin::setProgramPunchOutControls(bool punchOut) {
    m_frmMaterial->setEnabled(true);
    for (QWidget* w : std::initializer_list<QWidget*>{m_lblMaterial, m_cmbMaterial})
        w->setEnabled(punchOut);
    for (size_t i = 0; i < m_numberBoxes.size(); ++i) {
        m_numberBoxes[i].box->setEnabled(punchOut);
        m_numberLabels[i]->setEnabled(punchOut);
    }
    for (QWidget* w : std::initializer_list<QWidget*>{m_cmdAdd, m_cmdNext, m_cmdPrev})
        w->setEnabled(punchOut && m_jobHasMaterials);
    m_cmdDelete->setEnabled(punchOut && m_lines.count() >= 2);
    m_frmMaterial->setEnabled(punchOut);
}

void CuttingPunchin::on_CmbJob_currentIndexChanged() {
    // m_resettingJob guards against the job changes this handler makes itself. Changes made while
    // m_fillingPunchInJobs is set, or to index -1, are ignored.
    if (m_resettingJob || m_fillingPunchInJobs || m_cmbJob->currentIndex() < 0) return;
    QStringList materials;
    if (!tryEngineWork([&] { materials = billOfMaterials(m_cmbJob->currentText()); })) {
        // A job whose materials cannot be read is not chosen.
        m_resettingJob = true;
        m_cmbJob->setCurrentIndex(-1);
        m_resettingJob = false;
        return;
    }
    const bool punchOut = punchOutSelected();
    if (!materials.isEmpty()) {
        // A clock-in on a job with materials is simply accepted, because the material group stays
        // disabled.
        if (!punchOut) return;
        // The lines are reset before index 0 is chosen, so kNoMaterial is written into the new
        // first line. For materials A and B the list becomes kNoMaterial, A, B.
        setMaterialList(QStringList{kNoMaterial} + materials);
        m_lines.reset();
        m_jobHasMaterials = true;
        m_cmbMaterial->setCurrentIndex(0);
        showLine();
        setProgramPunchOutControls(true);
        return;
    }
    // Held for the whole branch, so that setting index -1 does not re-enter this handler.
    m_resettingJob = true;
    if (!punchOut) {
        ui::msgBox("The current job does not have an inventory item specified.\r" +
                   QString(42, ' ') +
                   "or\rThe inventory item does not have any materials specified.\r\r" +
                   QString(5, ' ') + "This job cannot be selected at the Cutting stations.");
        m_cmbJob->setCurrentIndex(-1);
    } else {
        // saveCuttingPunch writes no CUTS row for the placeholder, and m_jobHasMaterials being
        // false keeps Add, Next and Previous disabled.
        setMaterialList({kNoMaterialPlaceholder});
        m_lines.reset();
        m_jobHasMaterials = false;
        m_cmbMaterial->setCurrentIndex(0);
        showLine();
        setProgramPunchOutControls(true);
    }
    m_resettingJob = false;
}

void CuttingPunchin::on_CmbMaterial_currentIndexChanged(int index) {
    // Index -1 leaves the line's material unchanged.
    if (index >= 0) m_lines.currentLine().material = m_cmbMaterial->itemText(index);
}

void CuttingPunchin::on_CmdAdd_clicked() {
    // The value typed for the shown line is stored before the current line changes; a refused
    // value stops the action.
    if (!storePendingNumber()) return;
    m_lines.add();
    showLine();
    m_cmdDelete->setEnabled(true);
}

void CuttingPunchin::on_CmdDelete_clicked() {
    if (!storePendingNumber()) return;
    m_lines.removeCurrent();
    showLine();
    // When only one line is left, Delete is disabled so that line cannot be removed.
    if (m_lines.count() < 2) m_cmdDelete->setEnabled(false);
}

void CuttingPunchin::on_CmdNext_clicked() {
    if (!storePendingNumber()) return;
    m_lines.next();
    showLine();
}

void CuttingPunchin::on_CmdPrev_clicked() {
    if (!storePendingNumber()) return;
    m_lines.previous();
    showLine();
}

// Maps a widget to its NumberBox, or returns null. The pointer stays valid because m_numberBoxes
// is not resized after construction.
CuttingPunchin::NumberBox* CuttingPunchin::numberBox(QObject* box) {
    for (NumberBox& nb : m_numberBoxes)
        if (nb.box == box) return &nb;
    return nullptr;
}

bool CuttingPunchin::storeNumber(NumberBox& nb) {
    const QString text = nb.box->text();
    // An empty box is refused, and focus goes back to it so the user can fix it.
    if (text.isEmpty()) {
        ui::msgBox(nb.label + " cannot be left blank");
        nb.box->setFocus();
        return false;
    }
    try {
        // A text that regional::toSingle rejects with a DbError leaves the line's field unchanged.
        m_lines.currentLine().*nb.field = regional::toSingle(text);
    } catch (const db::DbError&) {
        ui::msgBox(nb.label + " must be between\r-3.402823E+38 and 3.402823E+38");
        nb.box->setFocus();
        return false;
    }
    return true;
}

bool CuttingPunchin::storePendingNumber() {
    // The pending box is taken and cleared so it is stored only once. Without one, the box that
    // still has focus is stored, which covers a button pressed without focus leaving the box.
    NumberBox* nb = m_pendingBox;
    m_pendingBox = nullptr;
    if (!nb) nb = numberBox(focusWidget());
    return nb ? storeNumber(*nb) : true;
}

bool CuttingPunchin::eventFilter(QObject* watched, QEvent* event) {
    if (NumberBox* nb = numberBox(watched); nb && ui::userLeftBox(watched, event)) {
        // A button that acts on the lines stores the entry itself first.
        QWidget* next = QApplication::focusWidget();
        // Storing is deferred for these buttons, so the button's own handler stores the value
        // through storePendingNumber and a refused value stops its action instead of letting it
        // run on after the message.
        if (next == m_cmdAdd || next == m_cmdDelete || next == m_cmdNext || next == m_cmdPrev ||
            next == m_cmdAccept)
            m_pendingBox = nb;
        else
            storeNumber(*nb);
    }
    // The base filter still sees every event.
    return PunchWindow::eventFilter(watched, event);
}

void CuttingPunchin::on_CmdAccept_clicked() {
    if (!storePendingNumber()) return;
    station::PunchEntry entry;
    // readEntries fills the shared punch entry and returns false when an entry is refused.
    if (!readEntries(entry)) return;

    CuttingConfirm confirm(*this, m_host.hostWidget());
    confirm.setEntry(entry);
    if (punchOutSelected()) {
        const int missing = m_lines.firstWithoutMaterial();
        if (missing >= 0) {
            ui::msgBox("You must enter a material for this cut.");
            // The line that has no material is made current and shown, so the user can choose its
            // material at once.
            m_lines.setCurrent(missing);
            showLine();
            m_cmbMaterial->setFocus();
            return;
        }
        // The five vectors are filled in step, one element per line, because CuttingConfirm::save
        // reads them by the same index.
        for (const MaterialLine& line : m_lines.lines()) {
            confirm.material.push_back(line.material);
            confirm.unitply.push_back(line.unitsPerPly);
            confirm.inchply.push_back(line.inchesPerPly);
            confirm.totalsply.push_back(line.totalPly);
            confirm.totalunit.push_back(line.totalUnits);
        }
    }
    ui::runModal(confirm);
}

}  // namespace cutting
