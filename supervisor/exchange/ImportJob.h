#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QString>
#include <QWidget>

#include "supervisor/exchange/JobImport.h"

class ProgressSink;
class QComboBox;
namespace db {
class DbError;
}
class QLineEdit;
class QPushButton;

namespace supervisor {

// "Import Job Record(s)" (ImportJob): copies jobs from a table of another
// database file into INFO. The user names the source file (typed, or chosen
// with "..."), one of its tables and, for each of the fourteen job fields,
// the source field that fills it; Import checks the fields' types, reads the
// source's and the own job lists, asks before each job that exists, and then
// stores the press in one short transaction, or nothing of it, its
// progress on the main window's toolbar. A finished import closes the
// window. A non-modal child window, once at a time.
class ImportJob : public QWidget {
    Q_OBJECT

public:
    // The press's progress shows on `progress`, the main window's toolbar.
    explicit ImportJob(ProgressSink& progress, QWidget* parent = nullptr);
    ~ImportJob() override;

    // The file-open dialog's filter, and the kind of source ("Access": a
    // database file of the engine); the menu item sets both.
    QString Filter;
    QString fileType;
    // True when every mapped field has its job field's type; otherwise the
    // first mismatch in check order is shown and its list gets the focus.
    bool checkDatabase();

    // Runs before a source is opened; tests make an open fail there as a
    // file without read permission does (the tests run as root), throwing
    // SourceFileError.
    std::function<void(const QString& path)> beforeOpen;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool openImportSource(const QString& fileName);
    // A failure of the source is told of the source, named as the user
    // named it; one of the program's own file as every window tells it.
    void reportFailure(const db::DbError& error, const QString& source);
    bool tryImportWork(const std::function<void()>& work);
    void fillTables();
    void closeSource();
    ImportMapping mapping() const;
    void on_txtDir_left();
    void on_cmdFile_clicked();
    void on_CmbTable_currentIndexChanged(int index);
    void on_cmdImport_clicked();
    bool importPress();
    std::optional<ImportFailure> writeJobs(const ImportMapping& chosen,
                                           const std::vector<PlannedJob>& plan);

    ProgressSink& m_progress;
    std::unique_ptr<JobImport> m_source;
    QString m_enteredPath;  // the path box's text in capitals when it got the focus
    QLineEdit* m_txtDir;
    QPushButton* m_cmdFile;
    QComboBox* m_cmbTable;
    QPushButton* m_cmdImport;
    QPushButton* m_cmdCancel;
    std::array<QComboBox*, kImportFields> m_lists{};
};

}  // namespace supervisor
