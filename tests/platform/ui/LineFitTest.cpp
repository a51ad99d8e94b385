#include <algorithm>

#include <QRandomGenerator>
#include <QString>

#include <gtest/gtest.h>

#include "platform/ui/LineFit.h"

namespace {

// Widths of a proportional font in whole units: blanks and narrow letters,
// wide capitals, and a mark of no width of its own.
int charWidth(QChar c) {
    if (c == QChar(0x0301)) return 0;
    if (c == QLatin1Char(' ') || c == QLatin1Char('i')) return 2;
    if (c.isUpper()) return 7;
    return 4;
}

struct Measure {
    int limit = 0;
    qsizetype calls = 0;
    qsizetype measured = 0;  // characters measured, over all calls
    ui::LineFits fits() {
        return [this](QStringView start) {
            ++calls;
            measured += start.size();
            int width = 0;
            for (const QChar c : start) width += charWidth(c);
            return width <= limit;
        };
    }
};

// What the longest start that fits is, by trying every start.
qsizetype longestStart(QStringView text, const ui::LineFits& fits) {
    qsizetype length = 0;
    while (length < text.size() && fits(text.first(length + 1))) ++length;
    return length;
}

QString randomText(QRandomGenerator& random, qsizetype length) {
    const QString letters = QStringLiteral("aaeinrsW  Mi") + QChar(0x0301);
    QString text;
    for (qsizetype i = 0; i < length; ++i)
        text += letters[random.bounded(static_cast<int>(letters.size()))];
    return text;
}

TEST(LineFitTest, TheLongestStartThatFitsWhateverTheGuess) {
    QRandomGenerator random(57);
    Measure measure;
    for (int round = 0; round < 200; ++round) {
        const QString text = randomText(random, random.bounded(0, 120));
        measure.limit = random.bounded(0, 200);
        const qsizetype expected = longestStart(text, measure.fits());
        for (qsizetype guess = 0; guess <= text.size() + 2; ++guess)
            ASSERT_EQ(ui::fittingLength(text, measure.fits(), guess), expected)
                << text.toStdString() << " in " << measure.limit << ", from " << guess;
    }
}

TEST(LineFitTest, TheWholeTextOrNoneOfIt) {
    Measure measure{.limit = 20};
    EXPECT_EQ(ui::fittingLength(u"", measure.fits()), 0);
    EXPECT_EQ(measure.calls, 0);
    EXPECT_EQ(ui::fittingLength(u"aaaaa", measure.fits()), 5);   // exactly the room
    EXPECT_EQ(ui::fittingLength(u"aaaaaa", measure.fits()), 5);  // one too many
    EXPECT_EQ(ui::fittingLength(u"aaa", measure.fits(), 3), 3);
    measure.limit = 3;
    EXPECT_EQ(ui::fittingLength(u"Waaa", measure.fits(), 2), 0);  // not even the first
}

// Breaking a long text line after line from the last line's length asks the
// measure about starts near each line's end only: the characters measured
// grow with the text, not with its square (each line measured whole, then
// shortened a character at a time, measured the rest of the text over and
// over).
TEST(LineFitTest, BreakingALongTextMeasuresAboutItsLength) {
    QRandomGenerator random(3);
    for (const qsizetype length : {2'000, 20'000}) {
        SCOPED_TRACE(length);
        const QString text = randomText(random, length);
        Measure measure{.limit = 45 * charWidth(QLatin1Char('W'))};
        QStringView rest = text;
        qsizetype lines = 0;
        for (qsizetype guess = 0; !rest.isEmpty(); ++lines) {
            guess = std::max<qsizetype>(ui::fittingLength(rest, measure.fits(), guess), 1);
            rest = rest.sliced(std::min(guess, rest.size()));
        }
        EXPECT_GT(lines, length / 200);
        EXPECT_LT(measure.measured, 25 * length);
        EXPECT_LT(measure.calls, 12 * lines);
    }
}

TEST(LineFitTest, ALineBrokenAtItsLastBlank) {
    struct Case {
        const char* what;
        QString text;
        qsizetype fitting;
        qsizetype length;
    };
    const Case cases[] = {
        {"after the last blank that fits, kept on the line", "ab cd ef", 7, 6},
        {"a blank just past what fits is not on the line", "ab cd ef", 5, 3},
        {"a word too long for the line is cut", "abcdef gh", 4, 4},
        {"a blank that begins the text is no break", " abcdef", 4, 4},
        {"the whole text when it all fits", "ab cd", 5, 5},
        {"nothing fits", "ab cd", 0, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(ui::lengthAtBlank(c.text, c.fitting), c.length) << c.what;
}

}  // namespace
