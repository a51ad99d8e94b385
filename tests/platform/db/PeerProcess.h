#pragma once

#include <QProcess>
#include <QString>

// The lock peer (db_lock_peer) running as a second process on one file.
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
