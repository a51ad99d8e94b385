/*
 * Parses a settings file into lines that keep their written text, answers lookups from the parsed
 * fields, and edits by changing or inserting lines, so serialize() gives back every untouched line
 * as written, with line breaks as LF. parse() rejects NUL and invalid UTF-8, then classifies each
 * line with parseLine(), which needs the last section header seen to tag entries. value() and
 * setValue() match section and name without regard to case, and setValue() also rewrites the text
 * of each line it changes.
 */
#include "platform/settings/IniDocument.h"

#include <QStringDecoder>
#include <QStringList>

namespace settings {

namespace {

// Qt's case-insensitive comparison, so "Config" and "CONFIG" name the same section.
bool sameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// A control character such as a line break would split or alter the line once written.
bool hasControlCharacter(const QString& text) {
    for (QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f) return true;
    }
    return false;
}

// Blanks at either end would be lost on reading back, since parseLine trims section and entry
// names.
bool hasOuterBlanks(const QString& text) {
    return !text.isEmpty() && (text.front().isSpace() || text.back().isSpace());
}

}  // namespace

std::optional<IniDocument> IniDocument::parse(const QByteArray& bytes) {
    // A NUL byte is valid UTF-8, so it is rejected separately.
    if (bytes.contains('\0')) return std::nullopt;
    // The whole buffer is decoded at once, so hasError() reports an invalid sequence anywhere in
    // it.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(bytes);
    if (decoder.hasError()) return std::nullopt;

    IniDocument document;
    QStringList lines = text.split(QLatin1Char('\n'));
    // A final LF leaves an empty last element; dropping it stops serialize(), which adds a LF
    // after every line, from growing the file by a blank line per save. Example: "a=1\n" splits
    // into "a=1" and "" and serializes back to "a=1\n".
    if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
    QString currentSection;
    for (QString line : lines) {
        // For CRLF files the CR is dropped from the kept text, so a save writes LF only.
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        Line parsed = parseLine(line, currentSection);
        // Every entry after this header is tagged with its name until the next header.
        if (parsed.kind == Kind::Section) currentSection = parsed.section;
        document.m_lines.push_back(std::move(parsed));
    }
    return document;
}

// The checks go in order of precedence: "[x]=1" is a section and ";a=b" a comment. An entry's name
// is the text before the first "=", trimmed, but its value is everything after it, untrimmed and
// then unescaped. A line starting with "=" gives an index of 0 and is Other.
IniDocument::Line IniDocument::parseLine(const QString& text, const QString& currentSection) {
    Line line;
    line.text = text;
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        line.kind = Kind::Blank;
    } else if (trimmed.startsWith(QLatin1Char(';')) || trimmed.startsWith(QLatin1Char('#'))) {
        line.kind = Kind::Comment;
    } else if (trimmed.startsWith(QLatin1Char('[')) && trimmed.endsWith(QLatin1Char(']'))) {
        line.kind = Kind::Section;
        // Blanks inside the brackets are trimmed too: "[ A ]" names section "A".
        line.section = trimmed.mid(1, trimmed.size() - 2).trimmed();
    } else if (const qsizetype equals = text.indexOf(QLatin1Char('=')); equals > 0) {
        line.name = text.left(equals).trimmed();
        // Only blanks before the "=", as in "  =x", leave an empty name.
        if (line.name.isEmpty()) {
            line.kind = Kind::Other;
        } else {
            line.kind = Kind::Entry;
            line.section = currentSection;
            line.value = unescapeValue(text.mid(equals + 1));
        }
    } else {
        line.kind = Kind::Other;
    }
    return line;
}

QByteArray IniDocument::serialize() const {
    QString text;
    for (const Line& line : m_lines) {
        text += line.text;
        text += QLatin1Char('\n');
    }
    return text.toUtf8();
}

// Entries are matched by the section they were tagged with, so a section split over several
// headers is searched whole; the first match wins.
std::optional<QString> IniDocument::value(const QString& section, const QString& name) const {
    for (const Line& line : m_lines) {
        if (line.kind == Kind::Entry && sameName(line.section, section) &&
            sameName(line.name, name)) {
            return line.value;
        }
    }
    return std::nullopt;
}

// Every line is visited: the first match is changed in place and each later match of the same
// section and name is erased, where erase returns the next position, hence the continue without
// the increment. The rewritten text keeps the name as spelt in the file, not as passed in.
void IniDocument::setValue(const QString& section, const QString& name, const QString& value) {
    bool replaced = false;
    for (auto it = m_lines.begin(); it != m_lines.end();) {
        if (it->kind == Kind::Entry && sameName(it->section, section) && sameName(it->name, name)) {
            if (replaced) {
                it = m_lines.erase(it);
                continue;
            }
            it->value = value;
            it->text = it->name + QLatin1Char('=') + escapeValue(value);
            replaced = true;
        }
        ++it;
    }
    if (replaced) return;

    Line entry;
    entry.kind = Kind::Entry;
    entry.section = section;
    entry.name = name;
    entry.value = value;
    entry.text = name + QLatin1Char('=') + escapeValue(value);

    // Into the first section of that name, after its last non-blank line.
    for (size_t i = 0; i < m_lines.size(); ++i) {
        // Only the first header of that name takes the new entry. insertAt moves past each
        // non-blank line before the next header, so blank lines separating sections stay after it.
        // Example: header at 0, entry at 1, blank at 2, next header at 3 gives insertAt 2.
        if (m_lines[i].kind != Kind::Section || !sameName(m_lines[i].section, section)) continue;
        // The entry takes the header's own spelling of the section.
        entry.section = m_lines[i].section;
        size_t insertAt = i + 1;
        for (size_t j = i + 1; j < m_lines.size() && m_lines[j].kind != Kind::Section; ++j) {
            if (m_lines[j].kind != Kind::Blank) insertAt = j + 1;
        }
        m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(insertAt), entry);
        return;
    }

    // A blank line separates the new section from the text before it, unless the document is empty
    // or already ends in one.
    if (!m_lines.empty() && m_lines.back().kind != Kind::Blank) m_lines.push_back(Line{});
    Line header;
    header.kind = Kind::Section;
    header.section = section;
    header.text = QLatin1Char('[') + section + QLatin1Char(']');
    m_lines.push_back(header);
    m_lines.push_back(entry);
}

// Kept lines are moved into a new vector instead of being erased one at a time. Each header
// decides afresh whether its lines go, and lines before the first header are always kept, as
// removing starts false.
int IniDocument::removeSections(const std::function<bool(const QString&)>& accept) {
    int removed = 0;
    bool removing = false;
    std::vector<Line> kept;
    kept.reserve(m_lines.size());
    for (Line& line : m_lines) {
        if (line.kind == Kind::Section) {
            removing = accept(line.section);
            if (removing) ++removed;
        }
        if (!removing) kept.push_back(std::move(line));
    }
    m_lines = std::move(kept);
    return removed;
}

bool IniDocument::isEmpty() const {
    for (const Line& line : m_lines) {
        if (line.kind != Kind::Blank) return false;
    }
    return true;
}

bool IniDocument::isValidSectionName(const QString& section) {
    return !section.isEmpty() && !hasControlCharacter(section) && !hasOuterBlanks(section);
}

// Beyond the section rules, a "=" would split the name, and a leading ";", "#" or "[" would make
// the line a comment or a header.
bool IniDocument::isValidEntryName(const QString& name) {
    if (name.isEmpty() || hasControlCharacter(name) || hasOuterBlanks(name)) return false;
    if (name.contains(QLatin1Char('='))) return false;
    const QChar first = name.front();
    return first != QLatin1Char(';') && first != QLatin1Char('#') && first != QLatin1Char('[');
}

// Example: the value C:\new\x is written C:\\new\x, because its first backslash is followed by "n"
// and would read as a line break, while the one before "x" stays single.
QString IniDocument::escapeValue(const QString& value) {
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (c == QChar(0)) {
            out += QLatin1String("\\0");
        } else if (c == QLatin1Char('\n')) {
            out += QLatin1String("\\n");
        } else if (c == QLatin1Char('\r')) {
            out += QLatin1String("\\r");
        } else if (c == QLatin1Char('\\')) {
            const bool last = i + 1 == value.size();
            const QChar next = last ? QChar() : value.at(i + 1);
            // Only a backslash that could be misread needs doubling; a NUL,
            // LF or CR after it is itself written with a backslash.
            const bool ambiguous = last || next == QLatin1Char('\\') || next == QLatin1Char('0') ||
                                   next == QLatin1Char('n') || next == QLatin1Char('r') ||
                                   next == QChar(0) || next == QLatin1Char('\n') ||
                                   next == QLatin1Char('\r');
            out += ambiguous ? QLatin1String("\\\\") : QLatin1String("\\");
        } else {
            out += c;
        }
    }
    return out;
}

// A backslash before anything other than "\", "0", "n" or "r", or at the very end, is kept and the
// next character is read normally; for a recognised pair the second character is skipped by the
// increment below.
QString IniDocument::unescapeValue(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('\\') || i + 1 == text.size()) {
            out += c;
            continue;
        }
        const QChar next = text.at(i + 1);
        if (next == QLatin1Char('\\')) {
            out += QLatin1Char('\\');
        } else if (next == QLatin1Char('0')) {
            out += QChar(0);
        } else if (next == QLatin1Char('n')) {
            out += QLatin1Char('\n');
        } else if (next == QLatin1Char('r')) {
            out += QLatin1Char('\r');
        } else {
            out += c;
            continue;
        }
        ++i;
    }
    return out;
}

}  // namespace settings
