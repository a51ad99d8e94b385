#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

namespace support {

// The lock peer (db_lock_peer, LockPeer.cpp) running as a second process on
// one database file: it holds rows and transactions for the test, one
// command line at a time. Any test that links test_support_db can start it.
class PeerProcess {
public:
    explicit PeerProcess(const QString& databasePath);
    ~PeerProcess();

    bool started() const { return m_started; }
    // Sends one command and returns the peer's answer line.
    QString send(const QString& command);
    QString readLine();
    void write(const QString& command);
    void kill();

private:
    QProcess m_process;
    bool m_started = false;
};

// Starts a program of the project (a peer of a test folder) as a second
// process, offscreen; false when it did not start.
bool startOffscreen(QProcess& process, const QString& program, const QStringList& args);
// What the process wrote on stdout until it wrote `word` (or a minute passed,
// or it ended).
QByteArray readUntil(QProcess& process, const QByteArray& word);

}  // namespace support
