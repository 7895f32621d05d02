/*
 * Turns a laid-out canvas into a flat list of paint items and compares two such lists to find the
 * pixels to paint again. plan walks the layout nodes in order, hashes what the painters would read
 * of each element into a key, drops the items hidden by a covering one, then works out bounds,
 * reusing earlier ones where the key is unchanged. damageSince walks two lists index by index and
 * collects the bounds of items whose keys differ. An input that a painter reads but the key lacks
 * would leave old pixels on the screen.
 */
#include "engine/render/draw_list.h"

#include <algorithm>
#include <cmath>

#include "engine/render/paint_context.h"
#include "engine/ui/canvas_layout.h"
#include "engine/ui/hasher.h"

namespace bk {

namespace {

// addArea lets this many separate areas stand; a fifth collapses them all into one.
constexpr std::size_t kMostAreas = 4;

// focusRing is enough by itself: an element without facets gets an item while it is set, so
// switching it changes the item count and damageSince then answers with the whole canvas.
bool paints(const Element& e) { return e.image || e.text || e.slider || e.input || e.chart || e.focusRing; }

// Rounds outward, so a partly covered pixel stays inside. The width is taken from the rounded
// right edge: at scale 1.5 a box from 1 to 3 covers 1.5 to 4.5 and gives x 1, width 4. A box with
// negative size ends up empty.
SDL_Rect pixelClip(const ui::Box& b, float scale) {
    SDL_Rect r{int(std::floor(b.x * scale)), int(std::floor(b.y * scale)), 0, 0};
    r.w = std::max(0, int(std::ceil(b.right() * scale)) - r.x);
    r.h = std::max(0, int(std::ceil(b.bottom() * scale)) - r.y);
    return r;
}

// The whole pixels around a box, one more on each side for soft edges.
SDL_Rect around(const SDL_FRect& b, float marginX = 0, float marginY = 0) {
    // With x 10.2 and width 5 the left is 10 - 1 = 9 and the right edge 16 + 1 = 17, so the width
    // is 8.
    int x = int(std::floor(b.x - marginX)) - 1, y = int(std::floor(b.y - marginY)) - 1;
    return {x, y, int(std::ceil(b.x + b.w + marginX)) + 1 - x, int(std::ceil(b.y + b.h + marginY)) + 1 - y};
}

// An empty side counts as nothing, so callers can start from a zero rectangle and grow it without
// pulling in the corner at 0,0.
SDL_Rect unite(const SDL_Rect& a, const SDL_Rect& b) {
    if (SDL_RectEmpty(&a)) return b;
    if (SDL_RectEmpty(&b)) return a;
    SDL_Rect r;
    SDL_UnionRect(&a, &b, &r);
    return r;
}

void addColor(ui::Hasher& h, Color c) {
    // One number per colour, red highest: {246, 129, 7, 255} becomes 0xF68107FF. The channels are
    // widened first because a shift by 24 could overflow an int.
    h.add(std::uint64_t(c.r) << 24 | std::uint64_t(c.g) << 16 | std::uint64_t(c.b) << 8 | c.a);
}

void addStyle(ui::Hasher& h, const TextStyle& s) {
    h.add(s.pixelSize).add(s.bold).add(int(s.align)).add(int(s.valign)).add(s.wrap).add(s.markup);
    addColor(h, s.color);
}

void addFill(ui::Hasher& h, const FillCut& cut) { h.add(int(cut.kind)).add(cut.edge).add(cut.step).add(cut.steps); }

// Everything the painters read of the element at this box, in whole pixels where they
// paint in whole pixels.
std::uint64_t lookOf(const Element& e, const SDL_FRect& box, const SDL_Rect& clip, PaintContext& ctx) {
    ui::Hasher h;
    h.add(static_cast<const void*>(&e)).add(box.x).add(box.y).add(box.w).add(box.h);
    h.add(clip.x).add(clip.y).add(clip.w).add(clip.h).add(ctx.scale).add(e.focusRing);
    if (e.image) {
        const ImageFacet& i = *e.image;
        h.add(std::string_view(i.picture)).add(int(i.fillMethod)).add(i.cornerRadius).add(i.preserveAspect);
        addColor(h, controlTint(e, i.color));
        // The cut is hashed instead of the raw fill, so a fill that moves by less than a pixel or
        // a sweep step keeps the key.
        addFill(h, fillCut(i, imageArea(*ctx.pictures, i, box)));
    }
    if (e.slider) {
        const SliderFacet& s = *e.slider;
        h.add(sliderValueX(s, box)).add(s.interactable).add(s.dragging);
        addColor(h, s.fillColor);
    }
    if (e.chart) {
        ChartCut cut = chartCut(*e.chart, box);
        h.add(cut.bottom).add(std::uint64_t(cut.bars.size()));
        for (const ChartBar& b : cut.bars) h.add(b.left).add(b.right).add(b.top);
        for (int y : cut.gridYs) h.add(y);
        addColor(h, e.chart->barColor);
        addColor(h, e.chart->lastBarColor);
        addColor(h, e.chart->gridColor);
    }
    if (e.input) {
        const InputFieldFacet& in = *e.input;
        h.add(std::string_view(in.text)).add(std::string_view(in.placeholder)).add(in.focused);
        h.add(std::uint64_t(in.caret)).add(std::uint64_t(in.anchor));
        // Only the half of the second matters: 3.2 gives false and 3.7 gives true, so a focused
        // field gets a new key twice a second and not on each frame.
        if (in.focused) h.add(std::fmod(ctx.time, 1.0) >= 0.5);
        // Without a text facet paintInput derives its style from the box height and the scale,
        // which are in the key already.
        if (e.text) addStyle(h, labelStyle(e, ctx.scale));
    } else if (e.text) {
        h.add(std::string_view(e.text->text));
        addStyle(h, labelStyle(e, ctx.scale));
    }
    return h.value();
}

// The pixels the element's painters may touch.
SDL_Rect boundsOf(const Element& e, const SDL_FRect& box, const SDL_Rect& clip, PaintContext& ctx) {
    // Grows from empty by what each facet may paint and is cut to the clip at the end. For a
    // slider 40 high the dragged knob is at most 41.4 wide, so it stands out 20.7 sideways and 0.7
    // upward, within the margins of 24 and 4.
    SDL_Rect r{};
    if (e.image || e.chart) r = around(box);
    // The knob stands out of the ends of the bar by half its size, at most about the height.
    if (e.slider) r = unite(r, around(box, box.h * 0.6f, box.h * 0.1f));
    // A field's caret follows its text, which may run past the box.
    if (e.input) r = clip;
    else if (e.text) {
        // Placed text can be larger than its box or lie partly outside it, so both rectangles
        // count.
        SDL_FRect placed = ctx.text->place(&e, e.text->text, labelStyle(e, ctx.scale), box);
        r = unite(r, around(box));
        if (placed.w > 0 && placed.h > 0) r = unite(r, around(placed));
    }
    if (e.focusRing) {
        float m = focusRingMargin(ctx.scale);
        r = unite(r, around(box, m, m));
    }
    SDL_Rect inside{};
    SDL_IntersectRect(&r, &clip, &inside);
    return inside;
}

// A plain opaque shape over the whole canvas hides everything painted before it.
bool coversCanvas(const Element& e, const SDL_FRect& box, const SDL_Rect& clip, PaintContext& ctx, int w, int h) {
    // An image with a picture may have see-through pixels, and a partial fill leaves some of the
    // box unpainted.
    if (!e.image || !e.image->picture.empty() || e.image->fill < 1) return false;
    if (controlTint(e, e.image->color).a != 255 || e.image->cornerRadius * ctx.scale >= 0.5f) return false;
    // The clip must span the canvas as well as the box, since a clipped shape leaves the rest
    // visible.
    return box.x <= 0 && box.y <= 0 && box.x + box.w >= float(w) && box.y + box.h >= float(h) && clip.x <= 0 &&
           clip.y <= 0 && clip.x + clip.w >= w && clip.y + clip.h >= h;
}

// Adds an area, merging it with the ones it touches; past a few areas all become one.
void addArea(std::vector<SDL_Rect>& areas, SDL_Rect r) {
    if (SDL_RectEmpty(&r)) return;
    // Keeps the stored areas free of overlaps. After a merge the scan starts again, because the
    // grown area may now reach one already passed: with A at x 0-10, y 0-10 and B at x 5-30, y
    // 20-30, a new area at x 20-25, y 5-25 misses A, merges with B into x 5-30, y 5-30, and then
    // overlaps A. Each restart has removed an area, so the loop ends.
    for (std::size_t i = 0; i < areas.size();) {
        SDL_Rect both;
        if (SDL_IntersectRect(&areas[i], &r, &both)) {
            r = unite(r, areas[i]);
            areas.erase(areas.begin() + long(i));
            i = 0;
        } else {
            ++i;
        }
    }
    areas.push_back(r);
    if (areas.size() > kMostAreas) {
        SDL_Rect all{};
        for (const SDL_Rect& a : areas) all = unite(all, a);
        areas.assign(1, all);
    }
}

}  // namespace

DrawList DrawList::plan(const ui::CanvasLayout& layout, PaintContext& ctx, const DrawList* previous) {
    DrawList list;
    list.width = layout.metrics().pixelWidth;
    list.height = layout.metrics().pixelHeight;
    list.scale = ctx.scale;
    std::size_t hiddenBelow = 0;
    for (const ui::LayoutNode& node : layout.nodes()) {
        const Element& e = *node.element;
        // Off-screen and scrolled-away elements cost nothing more.
        if (!paints(e) || node.box.intersect(node.clip).empty()) continue;
        DrawItem item;
        item.element = &e;
        item.box = ctx.pixels(node.box.x, node.box.y, node.box.w, node.box.h);
        item.clip = pixelClip(node.clip, ctx.scale);
        item.scale = ctx.scale * node.scale;
        // The key is hashed at the item's own scale, while box and clip above use the layout's.
        // The temporary puts the scale back at the end of this statement.
        item.look = ScaledBy(ctx, item.scale).run([&] { return lookOf(e, item.box, item.clip, ctx); });
        // Taken before the push, so it is the index of the covering item itself: with five items
        // before it, those five are erased below and the cover becomes item 0. A later cover
        // replaces an earlier one.
        if (coversCanvas(e, item.box, item.clip, ctx, list.width, list.height)) hiddenBelow = list.items.size();
        list.items.push_back(item);
    }
    list.items.erase(list.items.begin(), list.items.begin() + long(hiddenBelow));
    bool sameSize = previous && previous->width == list.width && previous->height == list.height;
    for (std::size_t i = 0; i < list.items.size(); ++i) {
        DrawItem& item = list.items[i];
        // Matched by index only. An element inserted earlier shifts the rest, whose bounds are
        // then worked out afresh: slower, with the same result.
        const DrawItem* before = sameSize && i < previous->items.size() ? &previous->items[i] : nullptr;
        if (before && before->element == item.element && before->look == item.look) item.bounds = before->bounds;
        else item.bounds = ScaledBy(ctx, item.scale).run([&] { return boundsOf(*item.element, item.box, item.clip, ctx); });
        // Called for items with reused bounds too, which have skipped the text placement in
        // boundsOf.
        ctx.text->keep(item.element);
    }
    return list;
}

std::vector<SDL_Rect> DrawList::damageSince(const DrawList& before) const {
    // The answer whenever items cannot be paired one to one, or the canvas size or scale has
    // changed.
    SDL_Rect everything{0, 0, width, height};
    if (before.width != width || before.height != height || before.scale != scale ||
        before.items.size() != items.size())
        return {everything};
    std::vector<SDL_Rect> areas;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const DrawItem& now = items[i];
        const DrawItem& then = before.items[i];
        if (now.element != then.element) return {everything};
        if (now.look == then.look) continue;
        // Both bounds are needed: the new ones to paint the element, the old ones to clear where
        // it was. Equal lists give no areas.
        addArea(areas, now.bounds);
        addArea(areas, then.bounds);
    }
    return areas;
}

}  // namespace bk
