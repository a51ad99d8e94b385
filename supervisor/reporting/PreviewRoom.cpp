#include "supervisor/reporting/PreviewRoom.h"

#include <algorithm>

#include "platform/print/MeasuringSurface.h"
#include "platform/print/PageItem.h"
#include "supervisor/reporting/ReportSurface.h"
#include "supervisor/reporting/Reports.h"

namespace supervisor {

namespace {

// What rounding may leave of a unit between two measures of one position.
constexpr double kTolerance = 0.01;

QSizeF areaOf(const print::PageSurface& page) {
    // The page's height in twips, so that the probe takes the page's scale
    // with its reduction.
    const QSizeF area(page.scaleWidth(), page.scaleHeight() + page.scaleHeightReduction());
    return page.orientation() == print::kLandscape ? area.transposed() : area;
}

}  // namespace

// A surface of the page's size that keeps only the foot of the lowest item
// drawn on it, in its own units.
class PreviewRoom::Probe final : public print::MeasuringSurface {
public:
    explicit Probe(const print::PageSurface& page)
        : MeasuringSurface(areaOf(page), page.fontName(), page.fontSize()) {}

    void start(const print::PageSurface& page) {
        copyStateFrom(page);
        m_lowest = page.currentY();
    }
    void startNewPage(const print::PageSurface& page) {
        copyStateFrom(page);
        setCurrentX(0);
        setCurrentY(0);
        m_lowest = 0;
    }
    double lowest() const { return m_lowest; }

protected:
    void draw(const print::PageItem& item) override {
        double foot = 0;
        switch (item.kind) {
            case print::PageItem::Kind::Text:
                foot = item.from.y() + item.height;
                break;
            case print::PageItem::Kind::Ellipse:
                foot = item.from.y() + item.to.y();
                break;
            default:
                foot = std::max(item.from.y(), item.to.y());
                break;
        }
        m_lowest = std::max(m_lowest, foot / verticalFactor());
    }

private:
    double m_lowest = 0;
};

PreviewRoom::PreviewRoom(const print::PageSurface& page) : m_probe(std::make_unique<Probe>(page)) {
    m_probe->start(page);
    m_footerTop = footerRuleY(*m_probe, true);
}

PreviewRoom::~PreviewRoom() = default;

bool PreviewRoom::endsAboveFooter() const { return m_probe->lowest() <= m_footerTop + kTolerance; }

bool PreviewRoom::fits(const print::PageSurface& page, const Drawing& draw) {
    m_probe->start(page);
    draw(*m_probe);
    return endsAboveFooter();
}

bool PreviewRoom::fitsOnNewPage(const print::PageSurface& page, const Drawing& draw) {
    m_probe->startNewPage(page);
    draw(*m_probe);
    return endsAboveFooter();
}

}  // namespace supervisor
