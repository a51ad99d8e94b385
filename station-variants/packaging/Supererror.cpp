/*
 * Shows a frameless wait window while a job's rows are held. While the window is shown, a timer
 * repeats the JobLockCheck test for `job`. The window hides itself when the rows are free, or when
 * "Cancel Punch Out" sets Cancel first. The retry interval is one value for the whole file and is
 * read each time a window is shown.
 */
#include "station-variants/packaging/Supererror.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/ui/DesignFont.h"
#include "platform/ui/Twips.h"
#include "platform/ui/Widgets.h"
#include "station-variants/packaging/JobLockCheck.h"

namespace packaging {

namespace {
// Shared by every Supererror; a new value takes effect at the next show.
int g_retryIntervalMs = 250;
}

void Supererror::setRetryIntervalMs(int ms) { g_retryIntervalMs = ms; }

Supererror::Supererror(JobLockCheck& lockCheck, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint | Qt::MSWindowsFixedSizeDialogHint),
      m_lockCheck(lockCheck) {
    setObjectName("Supererror");
    setMinimumSize(ui::designSize(7725, 1920));

    auto* label = ui::named<QLabel>(
        this, "Label1", "A supervisor is editing this job.  Please wait and/or notify supervisor.");
    label->setFont(ui::designFont(ui::DesignFace::SansSerif, 18, true));
    label->setWordWrap(true);
    label->setStyleSheet("color: rgb(255, 0, 0);");

    auto* cancel = ui::named<QPushButton>(this, "CmdCancel", "Cancel Punch Out");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addLayout(buttons);

    m_timer = new QTimer(this);
    connect(m_timer, &QTimer::timeout, this, &Supererror::attempt);
    connect(cancel, &QPushButton::clicked, this, &Supererror::on_CmdCancel_clicked);
}

void Supererror::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The repeating timer runs only while the window is shown; hideEvent stops it.
    m_timer->start(g_retryIntervalMs);
    // The first test right away, once the window has been drawn.
    QTimer::singleShot(0, this, &Supererror::attempt);
}

void Supererror::hideEvent(QHideEvent* event) {
    m_timer->stop();
    QDialog::hideEvent(event);
}

void Supererror::attempt() {
    // A tick or the queued first test arriving after a hide or a cancel does nothing and is not
    // counted.
    if (!isVisible() || Cancel) return;
    ++m_attempts;
    // Every test counts, free or not; hiding stops the timer through hideEvent.
    if (m_lockCheck.rowsFree(job)) hide();
}

void Supererror::on_CmdCancel_clicked() {
    // Cancel is set before hiding, so the caller can tell a cancel from free rows.
    Cancel = true;
    hide();
}

// Left empty so Escape cannot close the window.
void Supererror::reject() {}

}  // namespace packaging
