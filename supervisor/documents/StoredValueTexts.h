#pragma once

#include <QString>

#include "platform/db/Value.h"

// Stored values as the job documents print them in their pictures: a
// missing value prints as the empty text.
namespace supervisor {

// A number in a digit picture (regional::formatNumber). A Single is taken
// at the 7 digits it holds, so that 0.35 stored as a Single rounds as 0.35.
QString pictureText(const db::Value& value, const QString& picture);

// A date in a date picture (regional::formatDate).
QString dateText(const db::Value& value, const QString& picture);

}  // namespace supervisor
