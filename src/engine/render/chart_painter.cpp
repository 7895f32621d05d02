// The bar chart facet, drawn in whole pixels so that a bar's height on the screen is exactly
// its share of the box, and a repaint happens only when a bar moves by a pixel.
#include <algorithm>
#include <cmath>

#include "engine/render/paint_context.h"

namespace bk {

ChartCut chartCut(const ChartFacet& chart, const SDL_FRect& box) {
    ChartCut cut;
    cut.bottom = int(std::lround(box.y + box.h));
    int height = std::max(0, cut.bottom - int(std::lround(box.y)));
    std::size_t n = chart.values.size();
    float slot = n ? box.w / float(n) : 0;
    float margin = slot * chart.gap / 2;
    for (std::size_t i = 0; i < n; ++i) {
        float share = chart.top > 0 && std::isfinite(chart.values[i]) ? chart.values[i] / chart.top : 0;
        ChartBar bar;
        bar.left = int(std::lround(box.x + slot * float(i) + margin));
        bar.right = int(std::lround(box.x + slot * float(i + 1) - margin));
        bar.top = cut.bottom - int(std::lround(std::clamp(share, 0.0f, 1.0f) * float(height)));
        cut.bars.push_back(bar);
    }
    for (int k = 1; k <= chart.gridLines; ++k) {
        cut.gridYs.push_back(cut.bottom - int(std::lround(float(height) * float(k) / float(chart.gridLines))));
    }
    return cut;
}

void paintChart(PaintContext& ctx, const Element& e, const SDL_FRect& box) {
    const ChartFacet& chart = *e.chart;
    ChartCut cut = chartCut(chart, box);
    float line = std::max(1.0f, std::round(2 * ctx.scale));
    for (int y : cut.gridYs) paintShape(ctx, {box.x, float(y), box.w, line}, 0, chart.gridColor);
    paintShape(ctx, {box.x, float(cut.bottom), box.w, line}, 0, chart.gridColor);
    for (std::size_t i = 0; i < cut.bars.size(); ++i) {
        const ChartBar& b = cut.bars[i];
        if (b.top >= cut.bottom || b.right <= b.left) continue;
        float w = float(b.right - b.left), h = float(cut.bottom - b.top);
        Color color = i + 1 == cut.bars.size() ? chart.lastBarColor : chart.barColor;
        // Rounded only at the top: the bottom half of the rounding is covered by a plain box.
        float radius = std::min(w / 3, h / 2);
        paintShape(ctx, {float(b.left), float(b.top), w, h}, radius, color);
        if (h > radius) paintShape(ctx, {float(b.left), float(b.top) + radius, w, h - radius}, 0, color);
    }
}

}  // namespace bk
