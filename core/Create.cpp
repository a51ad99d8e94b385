#include "core/Create.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Workspace.h"
#include "platform/ui/Dialogs.h"

namespace {

using db::FieldType;

db::FieldDef text(const char* name, int size) {
    return {QString::fromLatin1(name), FieldType::Text, size};
}
db::FieldDef typed(const char* name, FieldType type) { return {QString::fromLatin1(name), type}; }
db::FieldDef counter(const char* name) {
    return {QString::fromLatin1(name), FieldType::Long, 0, true};
}

std::vector<db::TableDef> buildTables() {
    constexpr FieldType Bool = FieldType::Bool, Byte = FieldType::Byte,
                        Integer = FieldType::Integer, Long = FieldType::Long,
                        Currency = FieldType::Currency, Single = FieldType::Single,
                        Double = FieldType::Double, Date = FieldType::Date, Memo = FieldType::Memo;
    return {
        {QStringLiteral("PUNCHES"),
         {text("FEMPLOYEE", 6), text("FJOB", 10), typed("FAITEMS", Long), typed("FBITEMS", Long),
          text("FINOUT", 10), typed("FTIME", Date), typed("FTROUBLE1", Bool),
          typed("FTROUBLE2", Bool), typed("FTROUBLE3", Bool), typed("FTROUBLE4", Bool),
          text("FJOBBABBLE", 80), typed("FSTATION", Integer), text("FSTATIONTYPE", 15),
          typed("FCLEARED", Bool), typed("FSUPERVISOR", Bool), typed("FAUTOLOG", Bool)}},
        {QStringLiteral("CUTS"),
         {text("FEMPLOYEE", 6), text("FJOB", 10), typed("FTIME", Date), typed("FSTATION", Long),
          text("FMATERIAL", 30), typed("FUN_PLY", Single), typed("FIN_PLY", Single),
          typed("FTOT_PLY", Single), typed("FTOT_UNITS", Single), typed("FPRICE", Currency)}},
        {QStringLiteral("INFO"),
         {text("FNUMBER", 10), text("FDUP", 3), text("FINVNO", 10), text("FDESCRIPT", 50),
          typed("FMONEY", Currency), typed("FMINPER", Double), typed("FPRI", Byte),
          typed("FPERSONS", Long), typed("FGROUP", Long), typed("FQTY", Double),
          typed("FREM", Double), typed("FFINISH", Bool), typed("FDATE", Date),
          typed("FBEGIN", Date), typed("FCUT", Bool), typed("FCOST", Currency),
          typed("FINCOME", Currency), typed("FCLOSDATE", Date)}},
        {QStringLiteral("INVENTORY"),
         {text("FINVID", 10), text("FDESCRIPT", 30), typed("FITEMS", Double),
          typed("FUSED", Double)}},
        {QStringLiteral("INVID"),
         {counter("FINDEX"), text("FINVID", 10), text("FMATERIAL", 30), text("FSTEP", 70),
          typed("FSTEPORDER", Long), typed("FINCHES", Double), typed("FCUTSHEET", Bool),
          typed("FSTRIPCUTSHEET", Bool), typed("FQTY", Long), text("FCOLOR", 15),
          typed("FMONEY", Currency), typed("FMINPER", Double), typed("FPri", Byte)}},
        {QStringLiteral("MATIND"),
         {text("FMATERIAL", 30), typed("FPRICE", Currency), typed("FINCHES", Bool),
          typed("FINSTOCK", Double)}},
        {QStringLiteral("EMPLOY"),
         {text("FID", 6), text("FNAME", 25), text("FSOC_SEC_NO", 11), typed("FPAYGROUP", Long),
          text("FPHONE", 14), typed("FACTIVE", Bool)}},
        {QStringLiteral("BRKDWN"),
         {text("FINVID", 10), text("FMATERIAL", 30), text("FCOLOR", 30), text("FQTY", 10),
          text("FLENGTH", 10), text("FORDER", 50)}},
        {QStringLiteral("STEP"), {counter("FINDEX"), text("FSTEP", 50), text("FMATERIAL", 50)}},
        {QStringLiteral("WORK"), {text("FDESCRIPT", 80)}},
        {QStringLiteral("SPECS"),
         {text("FJOB", 10), text("FCOMPANY", 30), typed("FCOMMENTS", Memo), text("FCALC1", 10),
          text("FCALC2", 10), text("FCALC3", 10), text("FINSPECT", 25), typed("FDATE", Date),
          text("FPASS", 4)}},
    };
}

}  // namespace

const std::vector<db::TableDef>& productionTables() {
    static const std::vector<db::TableDef> tables = buildTables();
    return tables;
}

const db::TableDef& specsTable() { return productionTables().back(); }

bool createDatabase(const QString& path) {
    db::Workspace workspace(QStringLiteral("Create Database"));
    db::Database database;
    try {
        database = workspace.createDatabase(path);
    } catch (const db::DbError& error) {
        if (error.number() == db::kErrDatabaseExists) {
            ui::msgBox(QStringLiteral("'") + path + QStringLiteral("' already exists"));
            return false;
        }
        // Tried once more; a second failure goes to the caller as it is.
        database = workspace.createDatabase(path);
    }
    for (const db::TableDef& table : productionTables()) database.createTable(table);
    database.close();
    workspace.close();
    return true;
}
