#pragma once

#include <vector>

#include <QString>

namespace db {

// A light scan of one SQL statement: the words outside parentheses, quotes
// and comments, and where its `?` parameters are. Enough to take a simple
// statement apart, not a parser; callers fall back when a split fails.
class SqlText {
public:
    explicit SqlText(const QString& sql);

    struct Word {
        QString upper;
        int begin = 0;
        int end = 0;
    };

    const QString& sql() const { return m_sql; }
    const std::vector<Word>& words() const { return m_words; }  // top level only
    QString firstKeyword() const;
    // The statement's verb, after a WITH prefix (SELECT, INSERT, UPDATE, ...).
    QString mainKeyword() const;
    int paramsBefore(int position) const;
    bool hasNumberedParams() const { return m_numbered; }
    // Text after the statement, other than blanks, semicolons and comments.
    bool hasTrailingText() const { return m_trailing; }

    // SELECT [DISTINCT|ALL] <list> FROM <table> [[AS] alias] <rest>: true
    // only for that shape, with one table and no grouping or compound.
    struct Select {
        QString list;
        QString table;  // unquoted
        QString from;   // the FROM clause as written
        QString rest;   // WHERE ... / ORDER BY ... as written
        int listParams = 0;
    };
    bool splitSingleTableSelect(Select& out) const;

    // For UPDATE and DELETE: the condition after the top-level WHERE (empty
    // when there is none) and the number of `?` before it; false when the
    // statement reads other tables at the top level (UPDATE ... FROM).
    bool splitWhere(QString& condition, int& paramsBeforeWhere) const;

    // True when the select list calls an aggregate function at its top level.
    static bool listHasAggregate(const QString& list);

private:
    QString m_sql;
    std::vector<Word> m_words;
    std::vector<int> m_params;
    bool m_numbered = false;
    bool m_trailing = false;
};

}  // namespace db
