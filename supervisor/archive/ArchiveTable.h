#pragma once

#include <optional>

#include <QString>

namespace supervisor {

// What a yearly archive table holds: jobs (rows of INFO) or punches (rows of
// PUNCHES).
enum class ArchiveKind { Job, Punch };

// The name of a yearly archive table: the kind's prefix in capitals followed
// by a four-digit year, "INFO2003" or "PUNCH2002". Archive tables are told
// apart from every other table by this name alone, so it is the only way a
// varying table name reaches SQL: a name is read back only when it has
// exactly this form, and statements take the quoted form from here.
class ArchiveTable {
public:
    // A year from 0 to 9999; any other is a programming error
    // (std::out_of_range).
    ArchiveTable(ArchiveKind kind, int year);

    // A stored table name of exactly the form "INFO" or "PUNCH" followed by
    // four digits (letter case counts); nullopt for any other name,
    // "INFO" and "PUNCHES" included.
    static std::optional<ArchiveTable> fromName(const QString& name);
    // The year chooser's answer, "info" followed by four digits, or the
    // stored form "INFO" and four digits; nullopt for anything else.
    static std::optional<ArchiveTable> fromChooserTable(const QString& table);

    ArchiveKind kind() const { return m_kind; }
    int year() const { return m_year; }
    // "INFO2003"
    QString name() const;
    // The name quoted as an identifier, for SQL text.
    QString quoted() const;
    // "info2003": what the year chooser hands the windows it opens.
    QString chooserTable() const;

    friend bool operator==(const ArchiveTable& a, const ArchiveTable& b) {
        return a.m_kind == b.m_kind && a.m_year == b.m_year;
    }

private:
    ArchiveKind m_kind;
    int m_year;
};

// The name prefix of a kind: "INFO" or "PUNCH".
QString archivePrefix(ArchiveKind kind);

}  // namespace supervisor
