#pragma once

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include <QString>
#include <QStringList>

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Schema.h"
#include "platform/db/Workspace.h"

namespace supervisor {

// One of the fourteen job fields an import fills, in the order of its
// column list: the mapping list that chooses its source field, the label
// beside it, the INFO field, the type the source field must have, the
// mapping's place in the type check and the message of a failed check.
struct ImportField {
    const char* list;
    const char* label;
    const char* field;
    db::FieldType type;
    int checkOrder;
    const char* message;
};
inline constexpr int kImportFields = 14;
const std::array<ImportField, kImportFields>& importFields();

// The source fields (stored names) chosen for the job fields, in the order
// of importFields(), and the source table they come from.
struct ImportMapping {
    QString table;
    std::array<QString, kImportFields> fields;
};

// What a press does with one source job.
enum class JobAction { Append, Replace, Skip };

struct PlannedJob {
    QString job;
    JobAction action = JobAction::Append;
};

// The job that stopped a press, and why.
struct ImportFailure {
    QString job;
    QString description;
};

// A failure that lies with the source file, which the import only reads,
// not with the program's own file.
class SourceFileError : public db::DbError {
public:
    using db::DbError::DbError;
};

// A source file opened for a job import: the program's own file opened a
// second time in the workspace "Import", with the source attached
// read-only beside it, so that one statement copies a job's rows and one
// transaction covers a press. Nothing is created beside either file.
//
// Names of tables and fields reach SQL only as the source's own lists give
// them, quoted; job numbers are bound. Job numbers group and match without
// regard to letter case or trailing blanks, whatever the source declares.
class JobImport {
public:
    // Throws db::DbError. For the source, SourceFileError: kErrFileNotFound
    // or kErrInvalidPath when it is missing, kErrNotADatabase when it is no
    // database of this engine; any failure of the own file comes as a plain
    // db::DbError of kErrGeneral. So do the reads below: those of the source
    // alone fail with SourceFileError.
    JobImport(const QString& sourcePath, const QString& ownPath);
    ~JobImport();
    JobImport(const JobImport&) = delete;
    JobImport& operator=(const JobImport&) = delete;

    const QString& sourcePath() const { return m_sourcePath; }

    // The source's tables as stored, in creation order, without those whose
    // names begin with "MSys".
    QStringList tables() const;
    std::vector<db::FieldInfo> fields(const QString& table) const;

    // The source rows whose job number is missing or blank.
    long long rowsWithoutJobNumber(const ImportMapping& mapping);
    // The source's job numbers, each once, ascending.
    QStringList sourceJobs(const ImportMapping& mapping);
    // The own file's job numbers.
    QStringList ownJobs();

    // One transaction: for each job, its source rows appended (Replace: the
    // job's own rows deleted first) or nothing. The jobs' rows are read from
    // the source into a temporary table of the import's own before it, so
    // that the transaction only writes, the jobs in order, a run of them at
    // a time; after each run `written` gets the number of jobs written so
    // far, inside the transaction. A failure rolls back the whole press and
    // names the job whose rows failed.
    using JobsWritten = std::function<void(int jobs)>;
    std::optional<ImportFailure> importJobs(const ImportMapping& mapping,
                                            const std::vector<PlannedJob>& jobs,
                                            const JobsWritten& written = {});

private:
    void requireSourceNames(const ImportMapping& mapping) const;
    void stage(const ImportMapping& mapping, const std::vector<PlannedJob>& jobs);
    QString jobCondition(const ImportMapping& mapping) const;

    QString m_sourcePath;
    db::Workspace m_workspace;
    db::Database m_own;
};

}  // namespace supervisor
