/*
 * A sheet surface whose writer logs each step as a line. The writer logs "open" when it is
 * created, "sheet N: texts" for each sheet it takes, "finish" when done, and "cancel" if it is
 * destroyed unfinished.
 */
#include "tests/support/LoggedSheets.h"

#include "platform/print/PrintError.h"
#include "platform/print/SheetAreas.h"

namespace support {

namespace {

class LoggedWriter final : public print::SheetSurface::SheetWriter {
public:
    explicit LoggedWriter(LoggedSheets& sheets) : m_sheets(sheets) { m_sheets.log << "open"; }
    ~LoggedWriter() override {
        if (!m_finished) m_sheets.log << "cancel";
    }

    void take(const QList<print::PageItem>& sheet) override {
        ++m_taken;
        // Sheets count from 1, so refusedSheet 0 never matches. The refused sheet throws before it
        // is logged.
        if (m_taken == m_sheets.refusedSheet)
            throw print::PrintError(QStringLiteral("Sheet %1 refused.").arg(m_taken));
        QStringList texts;
        for (const print::PageItem& item : sheet)
            if (item.kind == print::PageItem::Kind::Text) texts << item.text;
        m_sheets.log << QStringLiteral("sheet %1: %2").arg(m_taken).arg(texts.join('|'));
    }

    void finish() override {
        m_finished = true;
        m_sheets.log << "finish";
    }

private:
    LoggedSheets& m_sheets;
    int m_taken = 0;
    bool m_finished = false;
};

}  // namespace

QPageLayout LoggedSheets::sheetLayout() const { return print::letterPageLayout(); }

std::unique_ptr<print::SheetSurface::SheetWriter> LoggedSheets::openWriter(const QPageLayout&) {
    return std::make_unique<LoggedWriter>(*this);
}

}  // namespace support
