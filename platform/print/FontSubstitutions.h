#pragma once

namespace print {

// Maps the fonts the windows and reports name ("MS Sans Serif", the printer
// font "MS San Serif", Arial) to Liberation Sans, which has Arial's metrics,
// so that screen, PDF and paper measure alike, and Courier to Liberation Mono,
// which has its metrics. Safe to call more than once.
void registerFontSubstitutions();

}  // namespace print
