/*
 * Folds the element tree into one 64-bit hash, so that two results can be compared to tell whether
 * the look has changed. treeStamp walks the tree level by level and feeds one shared Hasher;
 * addElement writes an element's address, facet mask and child count, then the fields of the
 * facets it has. Because addresses go in, stamps are comparable only within one run. A facet field
 * that starts to affect drawing has to be added here, or a change to it leaves the stamp as it
 * was.
 */
#include "engine/ui/tree_stamp.h"

#include <cmath>
#include <vector>

#include "engine/scene/element.h"
#include "engine/ui/hasher.h"

namespace bk::ui {

namespace {

// Packs the channels into one word, 8 bits each: r=1, g=2, b=3, a=4 gives 0x01020304.
void addColor(Hasher& h, Color c) { h.add(std::uint64_t(c.r) << 24 | std::uint64_t(c.g) << 16 | std::uint64_t(c.b) << 8 | c.a); }

void addRect(Hasher& h, const RectFacet& r) {
    h.add(r.x).add(r.y).add(r.w).add(r.h).add(r.stretchX).add(r.stretchY);
    h.add(r.left).add(r.right).add(r.top).add(r.bottom).add(r.anchorX).add(r.anchorY).add(r.pivotX).add(r.pivotY);
}

void addImage(Hasher& h, const ImageFacet& i) {
    h.add(std::string_view(i.picture));
    addColor(h, i.color);
    h.add(i.fill).add(int(i.fillMethod)).add(i.cornerRadius).add(i.preserveAspect);
}

void addText(Hasher& h, const TextFacet& t) {
    h.add(std::string_view(t.text));
    addColor(h, t.color);
    h.add(t.size).add(int(t.align)).add(int(t.valign)).add(t.bold).add(t.wrap);
}

void addSlider(Hasher& h, const SliderFacet& s) {
    h.add(s.min).add(s.max).add(s.value).add(s.interactable).add(s.dragging);
    addColor(h, s.fillColor);
}

void addLayout(Hasher& h, const LayoutGroupFacet& g) {
    h.add(int(g.kind)).add(g.spacing).add(g.padLeft).add(g.padRight).add(g.padTop).add(g.padBottom);
    h.add(g.cellW).add(g.cellH).add(g.sizeToContent).add(g.stretchChildren);
}

void addChart(Hasher& h, const ChartFacet& c) {
    // The number of values goes in ahead of them, so a list that grows or shrinks is told apart
    // from the fields hashed after it.
    h.add(c.top).add(c.gridLines).add(c.gap).add(std::uint64_t(c.values.size()));
    for (float v : c.values) h.add(v);
    addColor(h, c.barColor);
    addColor(h, c.lastBarColor);
    addColor(h, c.gridColor);
}

void addElement(Hasher& h, const Element& e, double time) {
    // Which facets exist is part of the look too.
    int present = int(e.rect.has_value()) | int(e.image.has_value()) << 1 | int(e.text.has_value()) << 2 |
                  int(e.button.has_value()) << 3 | int(e.slider.has_value()) << 4 | int(e.input.has_value()) << 5 |
                  int(e.scroll.has_value()) << 6 | int(e.layout.has_value()) << 7 | int(e.animator.has_value()) << 8 |
                  int(e.chart.has_value()) << 9;
    // The mask has one bit per facet: an element with only a rect and a text has 1 + 4 = 5. Adding
    // or removing a facet thus changes the stamp even if its fields hold defaults.
    h.add(static_cast<const void*>(&e)).add(present).add(std::uint64_t(e.childCount())).add(e.focusRing);
    if (e.rect) addRect(h, *e.rect);
    if (e.image) addImage(h, *e.image);
    if (e.text) addText(h, *e.text);
    if (e.button) h.add(e.button->interactable).add(e.button->pressed);
    if (e.slider) addSlider(h, *e.slider);
    if (e.input) {
        h.add(std::string_view(e.input->text)).add(std::string_view(e.input->placeholder)).add(e.input->focused);
        h.add(std::uint64_t(e.input->caret)).add(std::uint64_t(e.input->anchor));
        // Changes the stamp twice a second, at 3.5 and at 4.0 for instance. Unfocused fields skip
        // it, so they do not force redraws.
        if (e.input->focused) h.add(std::fmod(time, 1.0) >= 0.5);
    }
    if (e.scroll) {
        h.add(static_cast<const void*>(e.scroll->content)).add(static_cast<const void*>(e.scroll->handle));
        h.add(e.scroll->verticalPosition).add(e.scroll->vertical).add(e.scroll->scrolling);
    }
    if (e.layout) addLayout(h, *e.layout);
    if (e.chart) addChart(h, *e.chart);
    if (e.animator) {
        // The offset is hashed instead of the time, so an animator whose offset stands still
        // leaves the stamp alone.
        auto [dx, dy] = e.animator->offset();
        h.add(dx).add(dy);
    }
}

}  // namespace

std::uint64_t treeStamp(const Element& root, double time) {
    Hasher h;
    // Level by level; each element's child count is in the stamp, so the order of the walk
    // still tells every shape and order of the tree apart.
    thread_local std::vector<const Element*> level, next;
    Element::walkShown(root, level, next, [&](const Element& e) {
        if (e.activeSelf()) addElement(h, e, time);
        else h.add(std::uint64_t(0));  // hidden: its place in the order still counts
    });
    return h.value();
}

}  // namespace bk::ui
