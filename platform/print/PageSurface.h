#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <QList>
#include <QPointF>
#include <QSizeF>
#include <QString>

namespace print {

struct PageItem;

// Print column n of Print: column 1 is the left edge, each column as wide as
// the average character of the current font.
struct Tab {
    int column = 1;
};

// One item of a Print list: a text, or a move to a print column.
class PrintItem {
public:
    PrintItem(const QString& text) : m_text(text) {}
    PrintItem(const char* text) : m_text(QString::fromUtf8(text)) {}
    PrintItem(Tab tab) : m_column(tab.column < 1 ? 1 : tab.column) {}

    bool isTab() const { return m_column > 0; }
    int column() const { return m_column; }
    const QString& text() const { return m_text; }

private:
    QString m_text;
    int m_column = 0;
};

using PrintList = QList<PrintItem>;

// After the last item of a Print list the line ends (CurrentX back to 0, one
// text line down) or goes on (CurrentX just past the text).
enum class LineEnd { NewLine, GoOn };

// What Line draws between its two points.
enum class Shape { Line, Box, FilledBox };

inline constexpr int kPortrait = 1;
inline constexpr int kLandscape = 2;

inline constexpr double kTwipsPerInch = 1440;
inline constexpr double kTwipsPerPoint = 20;

// The page surface the reports draw on: the printer, a PDF file, the preview
// page, a measuring surface or the recording surface of the tests. It offers
// the drawing calls of the reports and measures in their units: twips across
// and, unless the vertical scale is reduced, twips down, from the top left
// corner of the page area. Every surface measures texts with the same
// unhinted font metrics at 1440 units per inch, so a layout made on one is
// the layout on every other.
//
// Documents: the first drawing after the surface is made, after EndDoc or
// after KillDoc starts a document, and EndDoc ends it. On a printer surface
// a text line that would pass the foot of the page starts a new sheet first.
// Everything drawn is clipped at the edges of the page area.
class PageSurface {
public:
    virtual ~PageSurface();
    PageSurface(const PageSurface&) = delete;
    PageSurface& operator=(const PageSurface&) = delete;

    // Whether the reports take their printer branch on this surface.
    virtual bool isPrinter() const = 0;

    // The page area in the surface's units.
    double scaleWidth() const;
    double scaleHeight() const;

    // Makes the page area count `amount` units less down than its height in
    // twips: every vertical unit grows by height / (height - amount). It is
    // always taken from the height in twips, so setting it twice gives the
    // same scale as once, and it holds across Cls, pages and documents (and
    // a change of size or orientation) until it is set again. 0 undoes it.
    void reduceScaleHeight(double amount);
    double scaleHeightReduction() const { return m_reduction; }

    double currentX() const { return m_x; }
    double currentY() const { return m_y; }
    void setCurrentX(double x) { m_x = x; }
    void setCurrentY(double y) { m_y = y; }

    QString fontName() const { return m_fontName; }
    void setFontName(const QString& name);
    double fontSize() const { return m_fontSize; }  // points
    void setFontSize(double points);
    bool fontBold() const { return m_bold; }
    void setFontBold(bool bold);
    bool fontUnderline() const { return m_underline; }
    void setFontUnderline(bool underline);
    // Off, a text is drawn on a white box of its own size.
    bool fontTransparent() const { return m_transparent; }
    void setFontTransparent(bool transparent) { m_transparent = transparent; }
    // Width of lines, boxes and ellipses in drawing dots (a screen pixel on
    // the preview, a printer dot on paper).
    int drawWidth() const { return m_drawWidth; }
    void setDrawWidth(int dots) { m_drawWidth = dots < 1 ? 1 : dots; }

    // Measures in the current font. Any one-line text, the empty one too, is
    // one text line high.
    double textWidth(const QString& text) const;
    double textHeight(const QString& text = {}) const;

    // The left edge of print column n (a Tab) in the current font.
    double columnX(int column) const;

    // Prints the items one after another from the current position, with
    // nothing between them; a Tab the position has already passed moves to
    // that column of the next line.
    void print(const PrintList& items = {}, LineEnd end = LineEnd::NewLine);

    // A line, box or filled box between two points; afterwards the current
    // position is the second point.
    void line(QPointF from, QPointF to, Shape shape = Shape::Line);
    // The same with the first point relative to the current position and the
    // second relative to the first.
    void lineRelative(QPointF startOffset, QPointF endOffset, Shape shape = Shape::Line);
    // An ellipse around a centre: with an aspect up to 1 the radius is the
    // horizontal one and the vertical is radius x aspect; above 1 the radius
    // is the vertical one. Afterwards the current position is the centre.
    void circle(QPointF centre, double radius, double aspect = 1.0);

    // Next page of the document (starting one if none is open); the
    // position goes back to 0, 0. A device that cannot take the page just
    // finished throws PrintError (as can any drawing call that starts a
    // document or a sheet); the document is then cancelled.
    void newPage();
    // Ends the document and hands it to the device; does nothing without
    // one. Throws PrintError when the device cannot take it; the document is
    // gone either way.
    void endDoc();
    // Drops the document unprinted; does nothing without one.
    void killDoc();
    // Clears the page drawn so far (the preview; on paper nothing can be
    // taken back) and moves to 0, 0.
    void cls();

    // kPortrait or kLandscape. It applies to the next document; ScaleWidth
    // and ScaleHeight follow at once.
    int orientation() const { return m_orientation; }
    void setOrientation(int orientation);

    // Number of the page being drawn in the open document (1 for the first
    // page, counting the sheets the printer started itself); 0 without one.
    int page() const { return m_page; }
    bool hasDocument() const { return m_document; }

    // Takes over the drawing state of another surface: font, styles, drawing
    // width, orientation, scale reduction and position.
    void copyStateFrom(const PageSurface& other);

    // The document's title, as the report's page header names it: the
    // preview offers it as a file name, and a PDF file carries it.
    QString title() const { return m_title; }
    void setTitle(const QString& title) { m_title = title; }

protected:
    PageSurface(const QString& fontName, double fontSize);

    // The page area in twips for an orientation.
    virtual QSizeF pageArea(int orientation) const = 0;

    // What the device does; by default nothing.
    virtual void draw(const PageItem& item) {}
    virtual void documentStarted() {}
    virtual void pageStarted(bool automatic) {}
    // The document is complete; the surface has already closed it.
    virtual void documentEnded() {}
    virtual void documentKilled() {}
    virtual void cleared() {}
    virtual void orientationChanged() {}
    virtual void scaleChanged() {}

    // The orientation of the open document (set when it started).
    int documentOrientation() const { return m_documentOrientation; }
    // Twips down per vertical unit of the surface.
    double verticalFactor() const;

private:
    // Resets the page and position once a document's device work is done.
    class DocumentClosed {
    public:
        explicit DocumentClosed(PageSurface& surface) : m_surface(surface) {}
        ~DocumentClosed();

    private:
        PageSurface& m_surface;
    };

    // The font built from a font state (name, size in twips, bold,
    // underline) and what is measured in it. A report turns between a few
    // states line after line, and draws the same texts (captions, names,
    // small figures) again and again; each is built and measured once.
    class FontState;

    void startDocumentIfNone();
    // The next page of the open document, started by the report or, where a
    // line would pass the foot of a sheet, by the printer itself.
    void startPage(bool automatic);
    // Runs the device's part of a drawing call; when the device fails, the
    // document is cancelled before the failure goes on to the caller.
    void closeOnFailure(const std::function<void()>& deviceWork);
    void drawText(const QString& text);
    void drawShape(QPointF from, QPointF to, Shape shape);
    void fontChanged();
    const FontState& fontState() const;

    QString m_fontName;
    double m_fontSize;
    bool m_bold = false;
    bool m_underline = false;
    bool m_transparent = true;
    int m_drawWidth = 1;
    int m_orientation = kPortrait;
    double m_reduction = 0;
    double m_x = 0;
    double m_y = 0;
    QString m_title;

    bool m_document = false;
    int m_documentOrientation = kPortrait;
    int m_page = 0;

    mutable std::vector<std::unique_ptr<FontState>> m_fontStates;
    // The state of the current font; none after a change until it is used.
    mutable const FontState* m_fontState = nullptr;
};

}  // namespace print
