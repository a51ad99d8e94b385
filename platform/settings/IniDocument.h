#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <QByteArray>
#include <QString>

namespace settings {

// The text of one settings file, line by line, so that a save keeps every
// line it does not change exactly as a person wrote it.
//
// Layout (UTF-8, one item per line):
//   [section]      a section; its name is taken between the outer brackets
//   name=value     an entry of the section above; the name is trimmed, the
//                  value is everything after the first "=", blanks included
//   ; or #         a comment
// Other lines are ignored and kept. Sections and names are compared without
// regard to letter case; the first matching entry wins.
//
// Values are written as they are, except that a NUL, LF or CR is written as
// \0, \n or \r, and a backslash that would otherwise be read as one of these
// (one before "0", "n", "r", "\" or at the end of the value) is doubled. Any
// other backslash stands for itself, so paths like C:\data\x.twk read as
// written.
class IniDocument {
public:
    // Empty when the bytes are not text: a NUL byte or invalid UTF-8.
    static std::optional<IniDocument> parse(const QByteArray& bytes);
    QByteArray serialize() const;

    std::optional<QString> value(const QString& section, const QString& name) const;
    // Replaces the first matching entry (keeping its name as spelt), drops
    // later duplicates, or adds the entry, creating the section.
    void setValue(const QString& section, const QString& name, const QString& value);
    // Removes the sections the predicate accepts, with their lines; returns
    // how many section headers went.
    int removeSections(const std::function<bool(const QString& section)>& accept);
    // Nothing but blank lines.
    bool isEmpty() const;

    // Whether a section name or an entry name can be written so that it
    // reads back the same.
    static bool isValidSectionName(const QString& section);
    static bool isValidEntryName(const QString& name);

    static QString escapeValue(const QString& value);
    static QString unescapeValue(const QString& text);

private:
    enum class Kind { Blank, Comment, Section, Entry, Other };
    struct Line {
        Kind kind = Kind::Blank;
        QString text;     // the line as written, without its line break
        QString section;  // Section: its name; Entry: the section it belongs to
        QString name;     // Entry only
        QString value;    // Entry only, unescaped
    };
    static Line parseLine(const QString& text, const QString& currentSection);

    std::vector<Line> m_lines;
};

}  // namespace settings
