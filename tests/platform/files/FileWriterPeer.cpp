// A second process that replaces a file, for the tests of what a failure or a
// kill leaves behind. The new content is `size` bytes of a pattern.
//   pause TARGET SIZE         write half, print "half", wait for a line on
//                             stdin, write the rest, commit, print "done"
//   limit TARGET SIZE LIMIT   replace under a file size limit of LIMIT bytes,
//                             print "done" or "error: REASON"
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <string>

#include <sys/resource.h>

#include <QByteArray>
#include <QString>

#include "platform/files/FileError.h"
#include "platform/files/ReplacingFile.h"

namespace {

QByteArray pattern(qsizetype size) {
    QByteArray bytes(size, '\0');
    for (qsizetype i = 0; i < size; ++i) bytes[i] = char('a' + i % 26);
    return bytes;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) return 2;
    const std::string mode = argv[1];
    const QString target = QString::fromLocal8Bit(argv[2]);
    const QByteArray content = pattern(std::atoll(argv[3]));
    try {
        if (mode == "pause") {
            files::ReplacingFile file(target);
            file.write(QByteArrayView(content).first(content.size() / 2));
            std::cout << "half" << std::endl;
            std::string line;
            std::getline(std::cin, line);
            file.write(QByteArrayView(content).sliced(content.size() / 2));
            file.commit();
        } else if (mode == "limit" && argc >= 5) {
            // Past the limit a write fails with EFBIG instead of ending the process.
            std::signal(SIGXFSZ, SIG_IGN);
            const rlim_t limit = rlim_t(std::atoll(argv[4]));
            const rlimit fileSize{limit, limit};
            if (::setrlimit(RLIMIT_FSIZE, &fileSize) != 0) return 3;
            files::replaceFile(target, content);
        } else {
            return 2;
        }
    } catch (const files::FileError& error) {
        std::cout << "error: " << error.reason().toStdString() << std::endl;
        return 1;
    }
    std::cout << "done" << std::endl;
    return 0;
}
