/*
 * Translates between field types, declared SQL type names and the column kinds used to read
 * results back, and builds the DDL for typed fields. columnKind classifies a declared name without
 * regard to case, fieldTypeFromDecl adds text sizes on top of it, and kindOf maps a FieldType
 * directly. columnParts builds each field's type name and CHECK expressions. columnDefinition,
 * tableDefinition and rowBreaksChecks all take them from columnParts, so the constraints a table
 * is created with and the condition that finds rows breaking them come from the same text.
 */
#include "platform/db/TypeNames.h"

#include <cstring>
#include <utility>
#include <vector>

#include <QStringList>

namespace db {

namespace {

// The size of text with no stated size: a Text FieldDef of size 0, a bare VARCHAR or CHAR, or
// TEXT.
constexpr int kDefaultTextSize = 255;

// Case-insensitive prefix test with POSIX strncasecmp, so "varchar(40)" matches VARCHAR.
bool startsWith(const char* text, const char* prefix) {
    return strncasecmp(text, prefix, std::strlen(prefix)) == 0;
}

bool equals(const char* text, const char* other) { return strcasecmp(text, other) == 0; }

}  // namespace

ColumnKind columnKind(const char* decl) {
    if (!decl || !*decl) return ColumnKind::Untyped;
    // Text names are matched by prefix so that a size such as VARCHAR(40) is accepted. All other
    // names must match whole, so a declaration with more text, such as DECIMAL(10,2), falls
    // through to Untyped.
    if (startsWith(decl, "VARCHAR") || startsWith(decl, "CHAR") || startsWith(decl, "TEXT") ||
        equals(decl, "LONGTEXT") || equals(decl, "MEMO") || startsWith(decl, "NVARCHAR") ||
        equals(decl, "CLOB"))
        return ColumnKind::Text;
    if (equals(decl, "BIT") || equals(decl, "BOOLEAN") || equals(decl, "YESNO"))
        return ColumnKind::Bool;
    if (equals(decl, "BYTE") || equals(decl, "TINYINT")) return ColumnKind::Byte;
    if (equals(decl, "SMALLINT") || equals(decl, "SHORT")) return ColumnKind::Integer;
    if (equals(decl, "INTEGER") || equals(decl, "INT") || equals(decl, "LONG"))
        return ColumnKind::Long;
    if (equals(decl, "CURRENCY") || equals(decl, "MONEY")) return ColumnKind::Currency;
    if (equals(decl, "SINGLE") || equals(decl, "FLOAT4")) return ColumnKind::Single;
    // REAL and FLOAT read back as Double; only SINGLE and FLOAT4 give Single.
    if (equals(decl, "DOUBLE") || equals(decl, "REAL") || equals(decl, "FLOAT") ||
        equals(decl, "NUMERIC") || equals(decl, "DECIMAL"))
        return ColumnKind::Double;
    if (equals(decl, "DATETIME") || equals(decl, "DATE")) return ColumnKind::Date;
    return ColumnKind::Untyped;
}

// Text and Memo both read back as text. The final return covers a value outside the enumerators.
ColumnKind kindOf(FieldType type) {
    switch (type) {
        case FieldType::Bool:
            return ColumnKind::Bool;
        case FieldType::Byte:
            return ColumnKind::Byte;
        case FieldType::Integer:
            return ColumnKind::Integer;
        case FieldType::Long:
            return ColumnKind::Long;
        case FieldType::Currency:
            return ColumnKind::Currency;
        case FieldType::Single:
            return ColumnKind::Single;
        case FieldType::Double:
            return ColumnKind::Double;
        case FieldType::Date:
            return ColumnKind::Date;
        case FieldType::Text:
        case FieldType::Memo:
            return ColumnKind::Text;
    }
    return ColumnKind::Untyped;
}

bool fieldTypeFromDecl(const QString& declaredType, FieldType& type, int& size) {
    const QString decl = declaredType.trimmed().toUpper();
    // Reset first so that only text types report a size.
    size = 0;
    if (decl.startsWith(QLatin1String("VARCHAR")) || decl.startsWith(QLatin1String("CHAR")) ||
        decl.startsWith(QLatin1String("NVARCHAR"))) {
        type = FieldType::Text;
        const int open = decl.indexOf(QLatin1Char('('));
        const int close = decl.indexOf(QLatin1Char(')'));
        // The number between the first pair of parentheses: "VARCHAR(40)" gives 40, a bare
        // "VARCHAR" gives 255, and text that is not a number gives toInt's 0.
        size = open > 0 && close > open ? decl.mid(open + 1, close - open - 1).trimmed().toInt()
                                        : kDefaultTextSize;
        return true;
    }
    // Exactly TEXT is a sized Text field. LONGTEXT, MEMO, CLOB or TEXT with more after it go
    // through columnKind and become Memo.
    if (decl == QLatin1String("TEXT")) {
        type = FieldType::Text;
        size = kDefaultTextSize;
        return true;
    }
    // columnKind takes a C string; the text is already trimmed and uppercased.
    const QByteArray latin = decl.toLatin1();
    switch (columnKind(latin.constData())) {
        case ColumnKind::Text:
            type = FieldType::Memo;
            return true;
        case ColumnKind::Bool:
            type = FieldType::Bool;
            return true;
        case ColumnKind::Byte:
            type = FieldType::Byte;
            return true;
        case ColumnKind::Integer:
            type = FieldType::Integer;
            return true;
        case ColumnKind::Long:
            type = FieldType::Long;
            return true;
        case ColumnKind::Currency:
            type = FieldType::Currency;
            return true;
        case ColumnKind::Single:
            type = FieldType::Single;
            return true;
        case ColumnKind::Double:
            type = FieldType::Double;
            return true;
        case ColumnKind::Date:
            type = FieldType::Date;
            return true;
        case ColumnKind::Untyped:
            break;
    }
    // An untyped declaration returns false and leaves type unchanged.
    return false;
}

QString quoteIdentifier(const QString& name) {
    QString quoted = name;
    // Embedded quotes are doubled, so a"b becomes "a""b".
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

namespace {

struct ColumnParts {
    QString declaration;                              // type, collation, key, default
    std::vector<std::pair<QString, QString>> checks;  // name suffix, expression
};

// Builds the declaration and named checks of one field. col is the quoted name, spliced into every
// expression.
ColumnParts columnParts(const FieldDef& field) {
    const QString col = quoteIdentifier(field.name);
    // %2 is left open here: whole fills it with 'integer' and gives typeof("n") IN ('null',
    // 'integer').
    const QString typeIs = QStringLiteral("typeof(%1) IN ('null', %2)").arg(col);
    // Two values at most: a longer IN list makes SQLite build a temporary
    // table each time the check runs.
    const QString numeric = QStringLiteral("typeof(%1) NOT IN ('text', 'blob')").arg(col);
    const QString whole = typeIs.arg(QStringLiteral("'integer'"));
    // A NUL would end the text for length() and for every C reader.
    const QString text = typeIs.arg(QStringLiteral("'text'")) +
                         QStringLiteral(" AND instr(%1, char(0)) = 0").arg(col);
    const QString wrongType = QStringLiteral("wrong type");
    // A NULL column makes BETWEEN yield NULL, which a CHECK accepts.
    auto range = [&](const QString& low, const QString& high) {
        return std::make_pair(QStringLiteral("out of range"),
                              QStringLiteral("%1 BETWEEN %2 AND %3").arg(col, low, high));
    };

    switch (field.type) {
        case FieldType::Text: {
            // Lengths count characters (Unicode code points), as SQLite's length() does.
            const int size = field.size > 0 ? field.size : kDefaultTextSize;
            // A size of 40 gives VARCHAR(40) COLLATE NOCASE, plus a "wrong type" and a "too long"
            // check. NOCASE makes comparisons ignore ASCII letter case.
            return {QStringLiteral(" VARCHAR(%1) COLLATE NOCASE").arg(size),
                    {{wrongType, text},
                     {QStringLiteral("too long"),
                      QStringLiteral("length(%1) <= %2").arg(col).arg(size)}}};
        }
        case FieldType::Memo:
            // A Memo field has a type check but no length limit.
            return {QStringLiteral(" LONGTEXT COLLATE NOCASE"), {{wrongType, text}}};
        case FieldType::Bool:
            // Unset, a yes/no field is False, for every writer.
            return {QStringLiteral(" BIT DEFAULT 0"),
                    {{wrongType, QStringLiteral("%1 IS NULL OR (typeof(%1) = 'integer' AND "
                                                "%1 IN (-1, 0))")
                                     .arg(col)}}};
        case FieldType::Byte:
            return {QStringLiteral(" BYTE"),
                    {{wrongType, whole}, range(QStringLiteral("0"), QStringLiteral("255"))}};
        case FieldType::Integer:
            return {QStringLiteral(" SMALLINT"),
                    {{wrongType, whole}, range(QStringLiteral("-32768"), QStringLiteral("32767"))}};
        case FieldType::Long:
            // In SQLite, INTEGER PRIMARY KEY makes the column the rowid, which AUTOINCREMENT never
            // reuses.
            return {field.autoIncrement ? QStringLiteral(" INTEGER PRIMARY KEY AUTOINCREMENT")
                                        : QStringLiteral(" INTEGER"),
                    {{wrongType, whole},
                     range(QStringLiteral("-2147483648"), QStringLiteral("2147483647"))}};
        case FieldType::Currency:
            // The same bounds as kMaxCurrency in Value.cpp.
            return {QStringLiteral(" CURRENCY"),
                    {{wrongType, numeric},
                     range(QStringLiteral("-922337203685477.5808"),
                           QStringLiteral("922337203685477.5807"))}};
        case FieldType::Single:
            return {QStringLiteral(" SINGLE"),
                    {{wrongType, numeric},
                     range(QStringLiteral("-3.402823466e38"), QStringLiteral("3.402823466e38"))}};
        case FieldType::Double:
            // Double takes any stored number, with no range check.
            return {QStringLiteral(" DOUBLE"), {{wrongType, numeric}}};
        // Text that datetime() would rewrite, such as a single-digit month or a time left off,
        // fails because the rewritten form is no longer IS the stored text; numbers fail the
        // typeof test.
        case FieldType::Date:
            // The stored form: ISO text that sorts as dates sort. Only a real
            // date and time reads back to itself through julianday().
            return {QStringLiteral(" DATETIME"),
                    {{wrongType, QStringLiteral("%1 IS NULL OR (typeof(%1) = 'text' AND "
                                                "datetime(julianday(%1)) IS %1)")
                                     .arg(col)}}};
    }
    // A FieldType outside the enumerators gets no declaration and no checks.
    return {};
}

}  // namespace

QString columnDefinition(const FieldDef& field) {
    const ColumnParts parts = columnParts(field);
    QString definition = quoteIdentifier(field.name) + parts.declaration;
    for (const auto& [suffix, expression] : parts.checks)
        definition += QStringLiteral(" CONSTRAINT %1 CHECK (%2)")
                          .arg(quoteIdentifier(field.name + QLatin1Char(' ') + suffix), expression);
    return definition;
}

QString tableDefinition(const TableDef& table) {
    QStringList columns;
    for (const FieldDef& field : table.fields) columns << columnDefinition(field);
    return QStringLiteral("CREATE TABLE %1 (%2)")
        .arg(quoteIdentifier(table.name), columns.join(QStringLiteral(", ")));
}

// Each check is negated and the results are joined with OR, so the condition holds when any single
// check fails. A check that yields NULL passes as a CHECK, and NOT (NULL) is NULL, which a WHERE
// treats as false, so the two agree. A table without checks gives "0", which no row meets.
QString rowBreaksChecks(const TableDef& table) {
    QStringList broken;
    for (const FieldDef& field : table.fields)
        for (const auto& check : columnParts(field).checks)
            broken << QStringLiteral("NOT (%1)").arg(check.second);
    return broken.isEmpty() ? QStringLiteral("0") : broken.join(QStringLiteral(" OR "));
}

}  // namespace db
