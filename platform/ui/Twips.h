#pragma once

#include <QSize>

namespace ui {

// The system measures windows in twips; on the screen 15 twips make a pixel.
constexpr int kTwipsPerPixel = 15;

constexpr int twipsToPixels(int twips) { return twips / kTwipsPerPixel; }
constexpr int pixelsToTwips(int pixels) { return pixels * kTwipsPerPixel; }

// A design size in twips as pixels.
constexpr QSize designSize(int widthTwips, int heightTwips) {
    return {twipsToPixels(widthTwips), twipsToPixels(heightTwips)};
}

}  // namespace ui
