/*
 * Drives a helper program over stdin and stdout, one line per command and one per answer. The peer
 * counts as started only after it announces "ready". On destruction it is asked to exit, and it is
 * killed if it lingers.
 */
#include "tests/support/PeerProcess.h"

namespace support {

PeerProcess::PeerProcess(const QString& databasePath) {
    // Stderr goes straight to the test's output, so stdout carries only answer lines.
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(QStringLiteral(TARNWICK_DB_LOCK_PEER), {databasePath});
    m_started = m_process.waitForStarted(30000) && readLine() == QLatin1String("ready");
}

PeerProcess::~PeerProcess() {
    if (m_process.state() != QProcess::NotRunning) {
        m_process.write("exit\n");
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(10000)) kill();
    }
}

QString PeerProcess::readLine() {
    while (!m_process.canReadLine()) {
        // This sentinel equals neither "ready" nor an expected answer, so a silent peer fails
        // comparisons rather than blocking.
        if (!m_process.waitForReadyRead(30000)) return QStringLiteral("<no answer>");
    }
    return QString::fromUtf8(m_process.readLine()).trimmed();
}

void PeerProcess::write(const QString& command) {
    m_process.write((command + QLatin1Char('\n')).toUtf8());
    m_process.waitForBytesWritten(10000);
}

QString PeerProcess::send(const QString& command) {
    write(command);
    return readLine();
}

void PeerProcess::kill() {
    m_process.kill();
    m_process.waitForFinished(10000);
}

bool startOffscreen(QProcess& process, const QString& program, const QStringList& args) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(env);
    process.start(program, args);
    return process.waitForStarted(30000);
}

QByteArray readUntil(QProcess& process, const QByteArray& word) {
    QByteArray said;
    // The whole buffer is searched each time, so a word split between two reads is still found.
    // Text after it is returned too.
    while (!said.contains(word) && process.waitForReadyRead(60000))
        said += process.readAllStandardOutput();
    return said;
}

}  // namespace support
