#include "supervisor/reporting/ReportDialog.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLayoutItem>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/ui/Clock.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Twips.h"
#include "platform/ui/Widgets.h"
#include "shared-windows/PrinterChoice.h"
#include "supervisor/main/OfficeHost.h"
#include "supervisor/reporting/ReportOutput.h"

namespace supervisor {

namespace {

// An option of an exclusive group, or nullptr.
const QAbstractButton* exclusiveOption(const QWidget* widget) {
    const auto* button = qobject_cast<const QAbstractButton*>(widget);
    if (!button || !button->isCheckable()) return nullptr;
    const bool exclusive = button->group() ? button->group()->exclusive() : button->autoExclusive();
    return exclusive ? button : nullptr;
}

// Qt takes Tab focus from the unchecked options of an exclusive group (the
// checked one alone is a Tab stop) and gives it to an option when it is
// checked: an unchecked option still belongs where the user reads it.
bool inTabOrder(const QWidget* widget) {
    if (widget->focusPolicy() & Qt::TabFocus) return true;
    return exclusiveOption(widget) && (widget->focusPolicy() & Qt::ClickFocus);
}

// Where Tab stops now: of an exclusive group, the checked option alone.
bool isTabStop(const QWidget* widget) {
    const QAbstractButton* option = exclusiveOption(widget);
    return widget->isEnabled() && (option ? option->isChecked() : inTabOrder(widget));
}

// The controls of a layout as they are read: each widget and what its own
// layout holds (a frame's options), and nested rows and grids where they
// stand.
void addInReadingOrder(const QLayout* layout, QList<QWidget*>& order) {
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (QWidget* widget = item->widget()) {
            if (inTabOrder(widget)) order << widget;
            if (const QLayout* inner = widget->layout()) addInReadingOrder(inner, order);
        } else if (const QLayout* inner = item->layout()) {
            addInReadingOrder(inner, order);
        }
    }
}

}  // namespace

ReportDialog::ReportDialog(OfficeHost& host, const Design& design)
    : QDialog(host.hostWidget(), Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                     Qt::MSWindowsFixedSizeDialogHint),
      m_host(host) {
    setObjectName(design.name);
    setWindowTitle(design.caption);
    setModal(design.modal);

    m_content = new QVBoxLayout;
    if (design.outputs != Outputs::PrinterOnly) {
        QWidget* frame = design.frame.isEmpty()
                             ? static_cast<QWidget*>(this)
                             : ui::named<QGroupBox>(this, design.frame, design.frameCaption);
        m_optPrinter = ui::named<QRadioButton>(frame, design.printerOption, "Print to Printer");
        m_optPrinter->setChecked(true);
        auto* screen = ui::named<QRadioButton>(
            frame, design.screenOption,
            design.outputs == Outputs::PrinterOrForm ? "Print to Form" : "Print to Screen");
        // A group of their own: a dialog's own option buttons never untick
        // the output choice.
        auto* choice = new QButtonGroup(frame);
        choice->addButton(m_optPrinter);
        choice->addButton(screen);
        auto* options = new QHBoxLayout;
        options->addWidget(m_optPrinter);
        options->addWidget(screen);
        m_content->addStretch();
        if (frame == this) {
            m_content->addLayout(options);
        } else {
            frame->setLayout(options);
            m_content->addWidget(frame);
        }
    }
    m_print = ui::named<QPushButton>(this, design.printButton, "Print");
    m_cancel = ui::named<QPushButton>(this, design.cancelButton, design.cancelCaption);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(m_print);
    buttons->addWidget(m_cancel);
    buttons->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(m_content, 1);
    layout->addLayout(buttons);

    connect(m_print, &QPushButton::clicked, this, &ReportDialog::on_Command1_clicked);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    m_design = design.twips;
    m_centredOnScreen = design.centredOnScreen;
}

void ReportDialog::setVisible(bool visible) {
    // Fixed at the design's size, or what the controls need, once the
    // dialog's own controls are in and before it is placed over its owner.
    if (visible && !m_sized) {
        m_sized = true;
        setFixedSize(ui::designSize(m_design.width(), m_design.height()).expandedTo(sizeHint()));
        setReadingOrder();
        // Placed before it is shown, so that Qt leaves it where it is put.
        if (m_centredOnScreen) ui::centre(this);
    }
    QDialog::setVisible(visible);
}

void ReportDialog::setReadingOrder() {
    // The dialog's own controls top to bottom, the output choice, Print and
    // Cancel; the focus starts in the first that Tab stops at.
    QList<QWidget*> order;
    addInReadingOrder(m_content, order);
    order << m_print << m_cancel;
    for (qsizetype i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
    for (QWidget* widget : order) {
        if (!isTabStop(widget)) continue;
        widget->setFocus();
        break;
    }
}

void ReportDialog::on_Command1_clicked() {
    const Run run = reportToPrint();
    if (!run) return;
    hide();
    if (!m_optPrinter || m_optPrinter->isChecked()) {
        if (selectPrinter(run.title)) {
            ui::doEvents();
            run.pass(ReportOutput::printer(m_host));
        }
    } else {
        run.pass(ReportOutput::previewWindow(m_host));
    }
    done(QDialog::Accepted);
}

}  // namespace supervisor
