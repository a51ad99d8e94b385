/*
 * Scans one SQL statement in a single pass in the constructor. The pass records the top-level
 * words with their uppercase text and offsets, the offset of every `?`, whether named or numbered
 * parameters appear, and whether text follows the first statement. The other methods only read
 * what the scan stored. mainKeyword looks past a WITH prefix, and splitSingleTableSelect and
 * splitWhere cut m_sql at word offsets and count the parameters before each cut with paramsBefore.
 * listHasAggregate runs the same scanner over a SELECT it builds from the list.
 */
#include "platform/db/SqlText.h"

namespace db {

namespace {

// Characters that continue an identifier, keyword or number. The same test decides whether `:` or
// `@` starts a named parameter.
bool isWordChar(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

// Index just past a quoted run that starts at `i`.
int skipQuoted(const QString& s, int i, QChar close) {
    const int n = s.size();
    ++i;
    while (i < n) {
        if (s[i] == close) {
            // A doubled closing quote stands for one quote character and does not end the run,
            // except for `]`, which has no doubling; in 'it''s' the scan steps over the '' and
            // returns the index after the last quote.
            if (close != QLatin1Char(']') && i + 1 < n && s[i + 1] == close) {
                i += 2;
                continue;
            }
            return i + 1;
        }
        ++i;
    }
    // An unterminated quote runs to the end of the text, which ends the caller's loop.
    return n;
}

// Strips one matching pair of ", [ ] or ` quotes and turns "" back into " inside double quotes; a
// name quoted on one side only comes back unchanged.
QString unquote(const QString& name) {
    if (name.size() >= 2) {
        const QChar a = name.front();
        const QChar b = name.back();
        if ((a == QLatin1Char('"') && b == QLatin1Char('"')) ||
            (a == QLatin1Char('[') && b == QLatin1Char(']')) ||
            (a == QLatin1Char('`') && b == QLatin1Char('`'))) {
            QString inner = name.mid(1, name.size() - 2);
            if (a == QLatin1Char('"')) inner.replace(QLatin1String("\"\""), QLatin1String("\""));
            return inner;
        }
    }
    return name;
}

}  // namespace

SqlText::SqlText(const QString& sql) : m_sql(sql) {
    const QString& s = m_sql;
    const int n = s.size();
    // Words and quoted names are recorded only at depth 0, so subqueries and function arguments
    // add nothing to m_words.
    int depth = 0;
    int blocks = 0;  // BEGIN ... END and CASE ... END in a trigger's body
    bool trigger = false;
    int i = 0;
    while (i < n) {
        const QChar c = s[i];
        // String literals are skipped without a record, so keywords, semicolons or `?` inside them
        // are ignored.
        if (c == QLatin1Char('\'')) {
            i = skipQuoted(s, i, c);
        } else if (c == QLatin1Char('"') || c == QLatin1Char('`')) {
            const int end = skipQuoted(s, i, c);
            // A quoted name gets an empty upper text, so it never matches a keyword but still
            // counts as a word, for example as the table after FROM.
            if (depth == 0) m_words.push_back({QString(), i, end});  // a quoted name
            i = end;
        } else if (c == QLatin1Char('[')) {
            const int end = skipQuoted(s, i, QLatin1Char(']'));
            if (depth == 0) m_words.push_back({QString(), i, end});
            i = end;
        } else if (c == QLatin1Char('-') && i + 1 < n && s[i + 1] == QLatin1Char('-')) {
            while (i < n && s[i] != QLatin1Char('\n')) ++i;
        } else if (c == QLatin1Char('/') && i + 1 < n && s[i + 1] == QLatin1Char('*')) {
            // An unclosed block comment swallows the rest of the text.
            const int end = s.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? n : end + 2;
        } else if (c == QLatin1Char('(')) {
            ++depth;
            ++i;
        } else if (c == QLatin1Char(')')) {
            --depth;
            ++i;
        } else if (c == QLatin1Char('?')) {
            // Every `?` is recorded, inside parentheses too, so paramsBefore counts all of them.
            m_params.push_back(i);
            ++i;
            // ?NNN numbers its parameter explicitly, so positional counts no longer match the
            // parameters and both splits refuse the statement.
            if (i < n && s[i].isDigit()) m_numbered = true;
        } else if (c == QLatin1Char(':') || c == QLatin1Char('@')) {
            // :name and @name count like numbered parameters; a lone colon or at sign does not.
            if (i + 1 < n && isWordChar(s[i + 1])) m_numbered = true;
            ++i;
        } else if (c == QLatin1Char(';') && depth == 0 && blocks == 0) {
            // After the statement only blanks, semicolons and comments may follow.
            for (int j = i + 1; j < n && !m_trailing;) {
                if (s[j].isSpace() || s[j] == QLatin1Char(';')) {
                    ++j;
                } else if (s[j] == QLatin1Char('-') && j + 1 < n && s[j + 1] == QLatin1Char('-')) {
                    while (j < n && s[j] != QLatin1Char('\n')) ++j;
                } else if (s[j] == QLatin1Char('/') && j + 1 < n && s[j + 1] == QLatin1Char('*')) {
                    const int end = s.indexOf(QLatin1String("*/"), j + 2);
                    j = end < 0 ? n : end + 2;
                } else {
                    // Any other character, such as the start of a second statement, marks trailing
                    // text and ends the check.
                    m_trailing = true;
                }
            }
            // The cut comes after the trailing check because s refers to m_sql. The blocks count
            // stops semicolons inside a trigger body from ending CREATE TRIGGER.
            m_sql.truncate(i);
            break;
        } else if (isWordChar(c)) {
            const int begin = i;
            while (i < n && isWordChar(s[i])) ++i;
            if (depth == 0) {
                // Words are kept uppercased, so keyword tests need no case folding. For example,
                // "select a from t" gives SELECT at 0 to 6, A at 7 to 8, FROM at 9 to 13 and T at
                // 14 to 15.
                m_words.push_back({s.mid(begin, i - begin).toUpper(), begin, i});
                // A trigger's body holds statements of its own between BEGIN and END.
                const QString& word = m_words.back().upper;
                // Only a statement whose first word is CREATE counts. CASE opens a block because
                // its END would otherwise close BEGIN early.
                if (word == QLatin1String("TRIGGER") &&
                    m_words.front().upper == QLatin1String("CREATE"))
                    trigger = true;
                if (trigger && (word == QLatin1String("BEGIN") || word == QLatin1String("CASE")))
                    ++blocks;
                else if (trigger && word == QLatin1String("END") && blocks > 0)
                    --blocks;
            }
        } else {
            // Commas, operators and blanks are stepped over.
            ++i;
        }
    }
}

QString SqlText::firstKeyword() const {
    return m_words.empty() ? QString() : m_words.front().upper;
}

QString SqlText::mainKeyword() const {
    if (firstKeyword() != QLatin1String("WITH")) return firstKeyword();
    // The bodies of the WITH clause sit in parentheses, so the first verb found at the top level
    // is the main statement's. When there is none, WITH itself is returned.
    for (const Word& word : m_words) {
        if (word.upper == QLatin1String("SELECT") || word.upper == QLatin1String("INSERT") ||
            word.upper == QLatin1String("UPDATE") || word.upper == QLatin1String("DELETE") ||
            word.upper == QLatin1String("REPLACE") || word.upper == QLatin1String("VALUES"))
            return word.upper;
    }
    return firstKeyword();
}

// The number of `?` that lie in the text before a cut, found by a linear pass over the recorded
// offsets.
int SqlText::paramsBefore(int position) const {
    int count = 0;
    for (int p : m_params)
        if (p < position) ++count;
    return count;
}

bool SqlText::splitSingleTableSelect(Select& out) const {
    // Numbered and named parameters are refused because listParams and paramsBefore count
    // positions only.
    if (m_words.empty() || m_words[0].upper != QLatin1String("SELECT") || m_numbered) return false;
    size_t w = 1;
    // DISTINCT is refused; ALL is passed over, so the list starts after it.
    if (w < m_words.size() && m_words[w].upper == QLatin1String("DISTINCT")) return false;
    int listBegin = m_words[0].end;
    if (w < m_words.size() && m_words[w].upper == QLatin1String("ALL"))
        listBegin = m_words[w++].end;
    size_t fromWord = 0;
    // A FROM inside a subquery of the list is not a top-level word, so the first FROM found
    // belongs to this SELECT.
    for (; w < m_words.size(); ++w) {
        const QString& u = m_words[w].upper;
        if (u == QLatin1String("FROM")) {
            fromWord = w;
            break;
        }
    }
    if (fromWord == 0) return false;
    size_t restWord = m_words.size();
    for (w = fromWord + 1; w < m_words.size(); ++w) {
        const QString& u = m_words[w].upper;
        // Grouping, compounds and joins cannot be split into one table and its conditions, so any
        // of these words after FROM fails.
        if (u == QLatin1String("GROUP") || u == QLatin1String("HAVING") ||
            u == QLatin1String("UNION") || u == QLatin1String("EXCEPT") ||
            u == QLatin1String("INTERSECT") || u == QLatin1String("WINDOW") ||
            u == QLatin1String("JOIN") || u == QLatin1String("VALUES"))
            return false;
        if (u == QLatin1String("WHERE") || u == QLatin1String("ORDER") ||
            u == QLatin1String("LIMIT")) {
            restWord = w;
            break;
        }
    }
    const int fromBegin = m_words[fromWord].end;
    const int fromEnd = restWord < m_words.size() ? m_words[restWord].begin : m_sql.size();
    // The FROM clause: one name, optionally with an alias.
    const size_t nameCount = restWord - fromWord - 1;
    // Words between FROM and WHERE, ORDER or LIMIT: 1 is a bare table, 2 is a table with an alias,
    // and 3 must be table AS alias.
    if (nameCount < 1 || nameCount > 3) return false;
    const QString from = m_sql.mid(fromBegin, fromEnd - fromBegin);
    // The raw text is checked because commas and parentheses are not words; either one means
    // several tables or a subquery.
    for (QChar c : from) {
        if (c == QLatin1Char(',') || c == QLatin1Char('(')) return false;
    }
    if (nameCount == 3 && m_words[fromWord + 2].upper != QLatin1String("AS")) return false;
    const Word& name = m_words[fromWord + 1];
    // Taken from the raw text because a quoted name has no upper text.
    out.table = unquote(m_sql.mid(name.begin, name.end - name.begin));
    out.list = m_sql.mid(listBegin, m_words[fromWord].begin - listBegin);
    out.from = from;
    out.rest = fromEnd < m_sql.size() ? m_sql.mid(fromEnd) : QString();
    // The `?` in the select list, those before FROM.
    out.listParams = paramsBefore(m_words[fromWord].begin);
    // An aggregate without GROUP BY yields one summary row rather than rows of the table, so it is
    // refused.
    if (listHasAggregate(out.list)) return false;
    // An empty list, as in SELECT FROM t, is refused.
    return !out.list.trimmed().isEmpty();
}

bool SqlText::splitWhere(QString& condition, int& paramsBeforeWhere) const {
    if (m_numbered || m_words.empty()) return false;
    const QString kind = m_words[0].upper;
    bool seenSet = false;
    for (size_t w = 1; w < m_words.size(); ++w) {
        const QString& u = m_words[w].upper;
        if (u == QLatin1String("SET")) seenSet = true;
        // UPDATE ... SET ... FROM reads other tables; only a FROM after SET is checked.
        if (kind == QLatin1String("UPDATE") && seenSet && u == QLatin1String("FROM")) return false;
        if (u == QLatin1String("RETURNING")) return false;
        if (u == QLatin1String("WHERE")) {
            // The condition runs to the end of the statement, so an ORDER BY or LIMIT after WHERE
            // is part of it.
            condition = m_sql.mid(m_words[w].end);
            paramsBeforeWhere = paramsBefore(m_words[w].begin);
            return true;
        }
    }
    condition.clear();  // no WHERE: every row
    // With no WHERE, every parameter lies before the missing condition.
    paramsBeforeWhere = static_cast<int>(m_params.size());
    return true;
}

bool SqlText::listHasAggregate(const QString& list) {
    static const char* const kAggregates[] = {"COUNT", "SUM",          "AVG",   "MIN", "MAX",
                                              "TOTAL", "GROUP_CONCAT", "FIRST", "LAST"};
    // The SELECT prefix lets the list be scanned as a statement. Only top-level words are seen, so
    // an aggregate inside parentheses of the list is not found.
    const SqlText scan(QStringLiteral("SELECT ") + list);
    for (const Word& word : scan.words()) {
        for (const char* name : kAggregates) {
            if (word.upper != QLatin1String(name)) continue;
            int i = word.end;
            while (i < scan.sql().size() && scan.sql()[i].isSpace()) ++i;
            // A name counts only when a parenthesis follows it, so a column named COUNT or TOTAL
            // is not an aggregate.
            if (i < scan.sql().size() && scan.sql()[i] == QLatin1Char('(')) return true;
        }
    }
    return false;
}

}  // namespace db
