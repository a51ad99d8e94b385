#pragma once

#include <QPoint>
#include <QString>

class QWidget;

namespace print {
class RecordingSurface;
}
namespace supervisor {
class FrmReport;
}

namespace support {

class TempDir;
class TestDatabase;
class TestDialogs;
class TestProgress;

// The checks the report tests of every folder make alike, as gtest
// expectations (the caller gives the context with SCOPED_TRACE).

// A report dialog's window: owned by `owner`, modal unless said, a fixed
// frame without minimise or maximise button or system menu.
void expectReportDialogWindow(const QWidget& dialog, const QWidget& owner, bool modal = true);
// The window's centre within two pixels of `centre`.
void expectCentredOn(const QWidget& window, QPoint centre);

// After a pass that failed part way: nothing begun or ended on `paper`, no
// preview window, and the progress toolbar hidden.
void expectNothingLeft(const print::RecordingSurface& paper, const TestProgress& progress);

// An open preview meeting trouble on a page before its last. The first two
// leave the window as it was: its page, its page table and what it shows.
//
// "Print Report" with the print dialog cancelled.
void expectPrintCancelledKeepsThePage(TestDialogs& dialogs, supervisor::FrmReport& window);
// "Save as PDF..." into a folder that cannot be written (a plain file
// "plain" in `dir`, made here, where the folder should be): `failure` and
// why on a line of its own, and nothing left in `dir` but "plain".
void expectPdfRefusedKeepsThePage(TestDialogs& dialogs, supervisor::FrmReport& window,
                                  const TempDir& dir, const QString& failure);
// `table` dropped by another program: the next page says `failure` once and
// shows nothing. The table is put back afterwards (from "PUT_BACK_" + table).
void expectNextPageEmptyWithoutTable(TestDialogs& dialogs, supervisor::FrmReport& window,
                                     TestDatabase& database, const QString& table,
                                     const QString& failure);

}  // namespace support
