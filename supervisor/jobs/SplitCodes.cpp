/*
 * Gives a job's next split code by counting through lowercase codes of one, two and then three
 * letters and returning the first one not taken.
 */
#include "supervisor/jobs/SplitCodes.h"

#include <QSet>

namespace supervisor {

namespace {

constexpr int kLetters = 26;

// Writes index in base 26 with 'a' as zero, filling from the right. For example, index 27 at
// length 2: 27 % 26 = 1 puts 'b' last, then 1 puts 'b' first, giving "bb".
QString codeOf(int index, int length) {
    QString code(length, QChar('a'));
    for (int position = length - 1; position >= 0; --position) {
        code[position] = QChar('a' + index % kLetters);
        index /= kLetters;
    }
    return code;
}

}  // namespace

std::optional<QString> nextSplitCode(const QStringList& taken) {
    QSet<QString> used;
    // Taken codes are trimmed and lowered, so a stored "A " blocks "a".
    for (const QString& code : taken) used.insert(code.trimmed().toLower());
    int count = 1;
    for (int length = 1; length <= 3; ++length) {
        // count becomes 26, 676 and then 17,576, the number of codes of each length.
        count *= kLetters;
        for (int index = 0; index < count; ++index) {
            const QString code = codeOf(index, length);
            if (!used.contains(code)) return code;
        }
    }
    return std::nullopt;
}

}  // namespace supervisor
