#pragma once

namespace print {
class PageSurface;
}

namespace supervisor {

class ReportOutput;

// The listing's title, under the company name on its first page.
inline constexpr const char* kMaterialListTitle = "Material Listing";

// The printed material listing: every catalogue row by name, with its price
// and whether it is priced per inch or per unit, on pages headed by the
// column heads. For the printer (or a surface acting as one). False when
// nothing was printed: an empty catalogue (after saying so) or a failure.
bool MaterialListRep(const ReportOutput& output);

// The column heads at 14 points and the rule under them.
void materialListRepHeads(print::PageSurface& surface);

}  // namespace supervisor
