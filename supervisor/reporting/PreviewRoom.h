#pragma once

#include <functional>
#include <memory>

namespace print {
class PageSurface;
}

namespace supervisor {

// What a preview page can still hold: where its footer's rule stands, and
// whether a drawing ends above it, tried on a surface of the page's size and
// drawing state that draws nothing. The PreviewPager lays the preview pages
// out with it, so that each page as its drawer draws it ends above its
// footer, whatever the lengths of its texts.
class PreviewRoom {
public:
    using Drawing = std::function<void(print::PageSurface&)>;

    explicit PreviewRoom(const print::PageSurface& page);
    ~PreviewRoom();
    PreviewRoom(const PreviewRoom&) = delete;
    PreviewRoom& operator=(const PreviewRoom&) = delete;

    // Where printFooter draws its rule on a preview page.
    double footerTop() const { return m_footerTop; }
    // Whether what `draw` draws, started at the page's position in its
    // drawing state, ends above the footer's rule.
    bool fits(const print::PageSurface& page, const Drawing& draw);
    // The same on a new page: started at its top left, in the page's drawing
    // state.
    bool fitsOnNewPage(const print::PageSurface& page, const Drawing& draw);

private:
    // Whether the foot of the lowest text or line drawn on the probe so far
    // stands above the footer's rule.
    bool endsAboveFooter() const;

    class Probe;
    std::unique_ptr<Probe> m_probe;
    double m_footerTop = 0;
};

}  // namespace supervisor
