#pragma once

#include <functional>

#include <QDataStream>
#include <QFont>
#include <QList>
#include <QTemporaryFile>

#include "platform/print/PageItem.h"

namespace print {

// The sheets of a document held in a temporary file until the document is
// complete, so that a printer is given none of them before then, however
// long the document grows. The file goes with the spool.
class SheetSpool {
public:
    // Throws PrintError when no temporary file can be made.
    SheetSpool();
    SheetSpool(const SheetSpool&) = delete;
    SheetSpool& operator=(const SheetSpool&) = delete;

    // Adds the next sheet; throws PrintError when the file cannot take it.
    void add(const QList<PageItem>& sheet);
    int sheets() const { return m_sheets; }
    // Reads the sheets back in order, one at a time; throws PrintError when
    // the file cannot give them back.
    void forEach(const std::function<void(const QList<PageItem>&)>& take);

private:
    // What a text's font gives it; a document uses a few, each kept once.
    struct Font {
        QFont font;
        double ascent = 0;
        double height = 0;
    };

    [[noreturn]] void failed() const;
    quint16 fontIndex(const PageItem& text);

    QTemporaryFile m_file;
    QDataStream m_stream;
    QList<Font> m_fonts;
    int m_sheets = 0;
};

}  // namespace print
