#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace support {

// An environment variable set for a test, and back as it was, or unset,
// when the scope ends.
class VariableScope {
public:
    explicit VariableScope(const char* name)
        : m_name(name), m_wasSet(qEnvironmentVariableIsSet(name)), m_saved(qgetenv(name)) {}
    ~VariableScope() {
        if (m_wasSet)
            qputenv(m_name, m_saved);
        else
            qunsetenv(m_name);
    }
    VariableScope(const VariableScope&) = delete;
    VariableScope& operator=(const VariableScope&) = delete;

    void set(const QByteArray& value) { qputenv(m_name, value); }
    void unset() { qunsetenv(m_name); }

private:
    const char* m_name;
    bool m_wasSet;
    QByteArray m_saved;
};

}  // namespace support
