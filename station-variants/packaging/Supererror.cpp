#include "station-variants/packaging/Supererror.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "station-variants/packaging/JobLockTest.h"

namespace packaging {

namespace {
int g_retryIntervalMs = 250;
}

int Supererror::retryIntervalMs() { return g_retryIntervalMs; }
void Supererror::setRetryIntervalMs(int ms) { g_retryIntervalMs = ms; }

Supererror::Supererror(JobLockTest& lockTest, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint | Qt::MSWindowsFixedSizeDialogHint),
      m_lockTest(lockTest) {
    setObjectName("Supererror");
    setMinimumSize(7725 / 15, 1920 / 15);

    auto* label = new QLabel(
        "A supervisor is editing this job.  Please wait and/or notify supervisor.", this);
    label->setObjectName("Label1");
    QFont font("MS Sans Serif");
    font.setPointSizeF(18);
    font.setBold(true);
    label->setFont(font);
    label->setWordWrap(true);
    label->setStyleSheet("color: rgb(255, 0, 0);");

    auto* cancel = new QPushButton("Cancel Punch Out", this);
    cancel->setObjectName("CmdCancel");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addLayout(buttons);

    m_timer = new QTimer(this);
    connect(m_timer, &QTimer::timeout, this, &Supererror::attempt);
    connect(cancel, &QPushButton::clicked, this, &Supererror::onCancel);
}

void Supererror::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    m_timer->start(g_retryIntervalMs);
    // The first test right away, once the window has been drawn.
    QTimer::singleShot(0, this, &Supererror::attempt);
}

void Supererror::hideEvent(QHideEvent* event) {
    m_timer->stop();
    QDialog::hideEvent(event);
}

void Supererror::attempt() {
    if (!isVisible() || Cancel) return;
    ++m_attempts;
    if (m_lockTest.rowsFree(job)) hide();
}

void Supererror::onCancel() {
    Cancel = true;
    hide();
}

void Supererror::reject() {}

}  // namespace packaging
