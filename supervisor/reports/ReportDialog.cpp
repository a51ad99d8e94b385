/*
 * A modal report dialog built from a Design: an optional output frame (printer, or screen or
 * form), plus Print and Cancel buttons to the right of a content column. readingOrder chains the
 * caller's controls ahead of the dialog's own for tab order. The first time the dialog is shown,
 * it fixes its size and may centre itself. Print asks reportToPrint for a run, hides the dialog,
 * and runs the report to the chosen output.
 */
#include "supervisor/reports/ReportDialog.h"

#include <vector>

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

#include "platform/ui/Clock.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Twips.h"
#include "shared-windows/PrinterChoice.h"
#include "supervisor/main/OfficeHost.h"
#include "supervisor/reports/ReportOutput.h"

namespace supervisor {

ReportDialog::ReportDialog(OfficeHost& host, const Design& design)
    : QDialog(host.hostWidget(), Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                     Qt::MSWindowsFixedSizeDialogHint),
      m_host(host) {
    setObjectName(design.name);
    setWindowTitle(design.caption);
    setModal(true);

    m_content = new QVBoxLayout;
    // Without the frame there is no printer option, and on_Command1_clicked then prints to the
    // printer.
    if (design.outputs != Outputs::PrinterOnly) {
        auto* frame = new QGroupBox(design.frameCaption, this);
        frame->setObjectName(design.frame);
        m_optPrinter = new QRadioButton("Print to Printer", frame);
        m_optPrinter->setObjectName(design.printerOption);
        m_optPrinter->setChecked(true);
        auto* screen = new QRadioButton(
            design.outputs == Outputs::PrinterOrForm ? "Print to Form" : "Print to Screen", frame);
        screen->setObjectName(design.screenOption);
        m_optScreen = screen;
        auto* options = new QVBoxLayout(frame);
        options->addWidget(m_optPrinter);
        options->addWidget(screen);
        m_content->addStretch();
        m_content->addWidget(frame);
    }
    auto* print = new QPushButton("Print", this);
    print->setObjectName(design.printButton);
    auto* cancel = new QPushButton("Cancel", this);
    cancel->setObjectName(design.cancelButton);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(print);
    buttons->addWidget(cancel);
    buttons->addStretch();
    auto* layout = new QHBoxLayout(this);
    // The content column takes the spare width; the button column keeps its own.
    layout->addLayout(m_content, 1);
    layout->addLayout(buttons);

    connect(print, &QPushButton::clicked, this, &ReportDialog::on_Command1_clicked);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    m_design = design.twips;
    m_centredOnScreen = design.centredOnScreen;
    m_print = print;
    m_cancel = cancel;
}

void ReportDialog::readingOrder(std::initializer_list<QWidget*> controls) {
    std::vector<QWidget*> order(controls);
    // The caller's controls come first, then the printer option, the screen option, Print and
    // Cancel, skipping any that are absent. With PrinterOnly and controls {a, b}, the order is a,
    // b, Print, Cancel.
    for (QWidget* control :
         {static_cast<QWidget*>(m_optPrinter), static_cast<QWidget*>(m_optScreen),
          static_cast<QWidget*>(m_print), static_cast<QWidget*>(m_cancel)})
        if (control) order.push_back(control);
    for (std::size_t i = 0; i + 1 < order.size(); ++i) setTabOrder(order[i], order[i + 1]);
    if (!order.empty()) order.front()->setFocus();
}

void ReportDialog::setVisible(bool visible) {
    // Fixed at the design's size, or what the controls need, once the
    // dialog's own controls are in and before it is placed over its owner.
    if (visible && !m_sized) {
        m_sized = true;
        // The design's twips give the size, grown to sizeHint where the controls need more.
        setFixedSize(ui::designSize(m_design.width(), m_design.height()).expandedTo(sizeHint()));
        // Placed before it is shown, so that Qt leaves it where it is put.
        if (m_centredOnScreen && screen())
            move(screen()->availableGeometry().center() - rect().center());
    }
    QDialog::setVisible(visible);
}

void ReportDialog::on_Command1_clicked() {
    const Run run = reportToPrint();
    // An empty run leaves the dialog open and unchanged.
    if (!run) return;
    // Hidden before the run so it is not shown over the printer choice or the preview.
    hide();
    if (!m_optPrinter || m_optPrinter->isChecked()) {
        // When no printer is chosen nothing runs, yet the dialog still closes as accepted.
        if (selectPrinter()) {
            // Pending events are handled before the pass begins.
            ui::doEvents();
            run(ReportOutput::printer(m_host));
        }
    } else {
        run(ReportOutput::previewWindow(m_host));
    }
    done(QDialog::Accepted);
}

}  // namespace supervisor
