#include "platform/ui/LineFit.h"

#include <algorithm>

namespace ui {

qsizetype fittingLength(QStringView text, const LineFits& fits, qsizetype guess) {
    const qsizetype size = text.size();
    if (size == 0) return 0;
    // Every start up to `fitting` characters fits, none of `tooLong` or more.
    qsizetype fitting = 0;
    qsizetype tooLong = size + 1;
    // Out from the guess in growing steps until the line's end lies between
    // two measured starts, then halving the gap between them.
    qsizetype probe = std::clamp<qsizetype>(guess, 1, size);
    qsizetype step = 1;
    if (fits(text.first(probe))) {
        fitting = probe;
        while (fitting < size) {
            probe = std::min(size, fitting + step);
            if (!fits(text.first(probe))) {
                tooLong = probe;
                break;
            }
            fitting = probe;
            step *= 2;
        }
    } else {
        tooLong = probe;
        while (tooLong > 1) {
            probe = std::max<qsizetype>(1, tooLong - step);
            if (fits(text.first(probe))) {
                fitting = probe;
                break;
            }
            tooLong = probe;
            step *= 2;
        }
    }
    while (tooLong - fitting > 1) {
        const qsizetype middle = fitting + (tooLong - fitting) / 2;
        if (fits(text.first(middle)))
            fitting = middle;
        else
            tooLong = middle;
    }
    return fitting;
}

qsizetype lengthAtBlank(QStringView text, qsizetype fitting) {
    if (fitting >= text.size()) return text.size();
    if (fitting <= 0) return 0;
    const qsizetype blank = text.first(fitting).lastIndexOf(QLatin1Char(' '));
    return blank >= 1 ? blank + 1 : fitting;
}

}  // namespace ui
