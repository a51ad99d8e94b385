/*
 * Parses and builds yearly archive table names: a kind's prefix followed by exactly four ASCII
 * digits. A name from the file or from the year chooser becomes an ArchiveTable only through
 * yearAfter. name(), quoted() and chooserTable() write it back, so a table name reaches SQL only
 * in this shape.
 */
#include "supervisor/archive/ArchiveTable.h"

#include <stdexcept>

#include "platform/db/TypeNames.h"

namespace supervisor {

namespace {

constexpr int kYearDigits = 4;

// The year of `prefix` followed by exactly four ASCII digits; -1 otherwise.
int yearAfter(const QString& name, const QString& prefix) {
    // The length check alone rules out "PUNCHES" (7 characters against 9) and "INFO20031".
    if (name.size() != prefix.size() + kYearDigits || !name.startsWith(prefix)) return -1;
    int year = 0;
    for (qsizetype i = prefix.size(); i < name.size(); ++i) {
        const char16_t c = name.at(i).unicode();
        // Only ASCII digits: QChar::isDigit also takes other scripts' digits.
        if (c < u'0' || c > u'9') return -1;
        // Example: "INFO2003" builds 2, 20, 200, 2003; four digits cannot pass 9999, so the
        // constructor's check holds.
        year = year * 10 + (c - u'0');
    }
    return year;
}

}  // namespace

QString archivePrefix(ArchiveKind kind) {
    return kind == ArchiveKind::Job ? QStringLiteral("INFO") : QStringLiteral("PUNCH");
}

ArchiveTable::ArchiveTable(ArchiveKind kind, int year) : m_kind(kind), m_year(year) {
    // A negative year or one above 9999 could not be written back as four digits.
    if (year < 0 || year > 9999) throw std::out_of_range("an archive year has four digits");
}

std::optional<ArchiveTable> ArchiveTable::fromName(const QString& name) {
    for (ArchiveKind kind : {ArchiveKind::Job, ArchiveKind::Punch}) {
        const int year = yearAfter(name, archivePrefix(kind));
        // Job is tried first; no name can match both kinds, since "INFO" and "PUNCH" differ in
        // their first letter.
        if (year >= 0) return ArchiveTable(kind, year);
    }
    return std::nullopt;
}

std::optional<ArchiveTable> ArchiveTable::fromChooserTable(const QString& table) {
    const QString prefix = archivePrefix(ArchiveKind::Job);
    // Only these two forms parse; mixed case such as "Info2003" gives nullopt.
    for (const QString& form : {prefix, prefix.toLower()}) {
        const int year = yearAfter(table, form);
        if (year >= 0) return ArchiveTable(ArchiveKind::Job, year);
    }
    return std::nullopt;
}

QString ArchiveTable::name() const {
    // Padded with zeros to four digits: Job with year 7 gives "INFO0007".
    return archivePrefix(m_kind) +
           QStringLiteral("%1").arg(m_year, kYearDigits, 10, QLatin1Char('0'));
}

QString ArchiveTable::quoted() const { return db::quoteIdentifier(name()); }

QString ArchiveTable::chooserTable() const { return name().toLower(); }

}  // namespace supervisor
