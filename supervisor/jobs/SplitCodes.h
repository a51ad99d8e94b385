#pragma once

#include <optional>

#include <QString>
#include <QStringList>

namespace supervisor {

// The split code a new split of a job gets: the first free one-letter code,
// else the first free two-letter code in alphabetical order, else the first
// free three-letter one; nothing when all 18,278 are taken. Codes are lower
// case; a taken code counts in any letter case.
std::optional<QString> nextSplitCode(const QStringList& taken);

}  // namespace supervisor
