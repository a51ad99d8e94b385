#pragma once

#include <functional>

#include <QStringView>

namespace ui {

// Whether a start of a text goes on one line: its width, measured as the
// caller measures (a window's font, a report page), against the room. A
// start fits whenever a longer one does: widths grow with the characters.
using LineFits = std::function<bool(QStringView start)>;

// The length of the longest start of `text` that fits: the whole length
// when the whole text does, 0 when not even its first character does. It
// measures only starts near the end of the line, a few times each, from
// `guess` (the length the caller expects, such as the line before's), so
// that breaking a text of any length into lines costs about its length;
// shortening the text a character at a time, or measuring all of what is
// left for each line, cost its length squared or cubed.
qsizetype fittingLength(QStringView text, const LineFits& fits, qsizetype guess = 0);

// The first line of `text` broken at a blank, of the `fitting` characters
// that fit: ended after their last blank, the blank kept on the line (not a
// blank that begins the text: it alone would be the line); all of them, cut
// inside a word, when they hold no other blank (a word too long for the
// line); all of the text when it all fits.
qsizetype lengthAtBlank(QStringView text, qsizetype fitting);

}  // namespace ui
