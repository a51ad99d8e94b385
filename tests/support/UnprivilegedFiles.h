#pragma once

#include <sys/fsuid.h>
#include <unistd.h>

namespace support {

// Makes file permissions hold in a test that runs as root: for the scope's
// life the calling thread reaches files as an unprivileged user (nobody),
// and root's file-system capabilities go with that. A test run by an
// ordinary user is left as it is. Keep the scope to the step under test:
// the test's own files are out of reach meanwhile.
class UnprivilegedFiles {
public:
    UnprivilegedFiles() {
        if (::geteuid() != 0) return;
        ::setfsgid(kNobody);
        ::setfsuid(kNobody);
        m_changed = true;
    }
    ~UnprivilegedFiles() {
        if (!m_changed) return;
        ::setfsuid(0);
        ::setfsgid(0);
    }
    UnprivilegedFiles(const UnprivilegedFiles&) = delete;
    UnprivilegedFiles& operator=(const UnprivilegedFiles&) = delete;

private:
    static constexpr unsigned kNobody = 65534;
    bool m_changed = false;
};

}  // namespace support
