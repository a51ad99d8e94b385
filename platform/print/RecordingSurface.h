#pragma once

#include <vector>

#include <QPageLayout>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include "platform/print/PageSurface.h"
#include "platform/print/SheetAreas.h"

namespace print {

// One entry of a recording surface's log.
struct Recorded {
    enum class Kind {
        StartDoc,  // a document started (with its first page)
        NewPage,   // automatic: the printer started the sheet itself
        EndDoc,
        KillDoc,
        Cls,
        Orientation,  // value: the orientation set
        ScaleHeight,  // value: the reduction; height: the ScaleHeight it gives
        Text,         // at: top left; width, height: TextWidth, TextHeight
        Line,         // at, to: the two points
        Box,
        FilledBox,
        Ellipse,  // at: centre; width, height: horizontal and vertical radius
    };

    Kind kind = Kind::Text;
    int document = 0;  // documents started so far
    int page = 0;      // the surface's page number (0 outside a document)
    int drawing = 1;   // 1 + the Cls calls so far: the preview page being laid out
    // Positions in the surface's units; radii in twips.
    QPointF at;
    QPointF to;
    double width = 0;
    double height = 0;
    double value = 0;
    bool automatic = false;
    QString text;
    QString fontName;
    double fontSize = 0;
    bool bold = false;
    bool underline = false;
    bool transparent = true;
    int drawWidth = 1;
};

// The surface of the tests: it draws nothing and logs every text, line, box
// and ellipse, and every document, page, Cls, orientation and scale change.
// It acts as a printer (sheets of a page layout, US Letter by default) or as
// a preview window of a given size.
class RecordingSurface final : public PageSurface {
public:
    enum class Role { Printer, Preview };

    // The preview window's page, at any size of the window.
    static constexpr QSizeF kPreviewSize{11880, 8595};

    explicit RecordingSurface(Role role = Role::Printer);
    // A printer on sheets of the layout.
    explicit RecordingSurface(const QPageLayout& sheets);
    // A preview window of the size (twips), in the window's font.
    explicit RecordingSurface(QSizeF previewSize);

    bool isPrinter() const override { return m_role == Role::Printer; }
    void setPreviewSize(QSizeF size) { m_previewSize = size; }

    const std::vector<Recorded>& log() const { return m_log; }
    std::vector<Recorded> entries(Recorded::Kind kind) const;
    // The texts printed, in order.
    QStringList texts() const;
    void clearLog();

protected:
    QSizeF pageArea(int orientation) const override;
    void draw(const PageItem& item) override;
    void documentStarted() override;
    void pageStarted(bool automatic) override;
    void documentEnded() override;
    void documentKilled() override;
    void cleared() override;
    void orientationChanged() override;
    void scaleChanged() override;

private:
    Recorded entry(Recorded::Kind kind) const;

    Role m_role;
    SheetAreas m_sheets;
    QSizeF m_previewSize;
    std::vector<Recorded> m_log;
    int m_documents = 0;
    int m_drawing = 1;
};

}  // namespace print
