#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QList>
#include <QPageLayout>

#include "platform/print/PageItem.h"
#include "platform/print/PageSurface.h"
#include "platform/print/SheetAreas.h"

namespace print {

class SheetSpool;

// A surface that prints sheets: the printer and PDF files. Each sheet goes
// to the device as soon as it is complete, so that a document of any length
// keeps one sheet in memory; the device is opened with the first. A
// cancelled or failed document still leaves nothing behind: a PDF file is
// written under a temporary name and takes its own only at EndDoc, and a
// printer, whose print job cannot be taken back once begun, is given the
// sheets only at EndDoc, held on disk until then. An open document's page
// area is that of the sheets it is written on, the device's layout when it
// started; between documents it follows the device.
class SheetSurface : public PageSurface {
public:
    // Where the sheets of one document go. Destroyed before finish(), it
    // cancels the document on the device as far as the device lets it: a
    // file is left unwritten; a printer is asked to drop its job, which not
    // every driver does (hence a printer's sheets are held until EndDoc).
    class SheetWriter {
    public:
        virtual ~SheetWriter() = default;
        // The next complete sheet; throws PrintError when the device
        // cannot take it.
        virtual void take(const QList<PageItem>& sheet) = 0;
        // The document is complete; throws PrintError when the device
        // cannot finish it.
        virtual void finish() = 0;
    };

    ~SheetSurface() override;

    bool isPrinter() const override { return true; }

    // Told after each held sheet the device takes at EndDoc, with the number
    // taken and of them all, so that a long document can show its progress
    // and let window events run meanwhile.
    using SheetsTaken = std::function<void(int taken, int sheets)>;
    void setSheetsTaken(SheetsTaken told) { m_sheetsTaken = std::move(told); }

protected:
    SheetSurface();

    // The layout of the device's sheets (its orientation is replaced by the
    // surface's).
    virtual QPageLayout sheetLayout() const = 0;
    // Opens the device for a document on sheets of the layout; throws
    // PrintError when it cannot.
    virtual std::unique_ptr<SheetWriter> openWriter(const QPageLayout& layout) = 0;
    // Whether the device is given the sheets only at EndDoc.
    virtual bool holdsSheets() const { return false; }

    QSizeF pageArea(int orientation) const override;
    void draw(const PageItem& item) override;
    void documentStarted() override;
    void pageStarted(bool automatic) override;
    void documentEnded() override;
    void documentKilled() override;

private:
    // The sheet being drawn is complete: to the device, or held.
    void sheetComplete();
    SheetWriter& writer();
    void dropDocument();

    QPageLayout m_layout;
    // The sheets of the open document: the device's layout when it started.
    std::optional<SheetAreas> m_documentAreas;
    QList<PageItem> m_sheet;
    std::unique_ptr<SheetWriter> m_writer;
    std::unique_ptr<SheetSpool> m_held;
    SheetsTaken m_sheetsTaken;
};

}  // namespace print
