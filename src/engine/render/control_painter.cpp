#include <algorithm>
#include <cmath>

#include "engine/render/paint_context.h"

namespace bk {

namespace {

constexpr Color kTrack{222, 222, 222, 255};
constexpr Color kKnob{255, 255, 255, 255};
constexpr Color kFieldBorder{190, 190, 190, 255};
constexpr Color kFocusBorder{246, 129, 7, 255};
constexpr Color kPlaceholder{150, 150, 150, 255};
constexpr Color kSelection{150, 200, 255, 160};
constexpr Color kRing{246, 129, 7, 255};

// Halves the opacity and keeps the colour: alpha 255 becomes 127.
Color faded(Color c, bool usable) { return usable ? c : Color{c.r, c.g, c.b, std::uint8_t(c.a / 2)}; }

TextStyle styleOf(const TextFacet& t, float scale) {
    TextStyle s;
    // Text sizes are in canvas units; the result is whole pixels and at least 1, even at tiny
    // scales.
    s.pixelSize = std::max(1, int(std::lround(t.size * scale)));
    s.bold = t.bold;
    s.color = t.color;
    s.align = t.align;
    s.valign = t.valign;
    s.wrap = t.wrap;
    return s;
}

}  // namespace

TextStyle labelStyle(const Element& e, float scale) {
    TextStyle style = styleOf(*e.text, scale);
    // A button without a picture of its own shows its state on its label.
    if (!e.image) style.color = controlTint(e, e.text->color);
    return style;
}

// A slider from 0 to 10 at 2.5, in a box at x 100 and 200 wide, gives 150. Values outside the
// range stop at the ends, and an empty range gives the left end instead of dividing by zero.
// Rounding means that a change too small to move the knob by a pixel causes no repaint.
float sliderValueX(const SliderFacet& s, const SDL_FRect& box) {
    float range = s.max - s.min;
    float t = range != 0 ? std::clamp((s.value - s.min) / range, 0.0f, 1.0f) : 0.0f;
    return std::round(box.x + box.w * t);
}

void paintText(PaintContext& ctx, const Element& e, const SDL_FRect& box) {
    ctx.text->draw(&e, e.text->text, labelStyle(e, ctx.scale), box);
}

// A bar across the middle: the part up to the value in the fill colour, and a round knob
// that grows while it is dragged. An unusable slider is faded.
void paintSlider(PaintContext& ctx, const Element& e, const SDL_FRect& box) {
    const SliderFacet& s = *e.slider;
    float valueX = sliderValueX(s, box);
    float barH = std::max(4.0f, box.h * 0.3f);
    SDL_FRect bar{box.x, box.y + (box.h - barH) / 2, box.w, barH};
    if (!e.image) paintShape(ctx, bar, barH / 2, faded(kTrack, s.interactable));
    // Rounding can put valueX just left of a fractional box edge (10.4 becomes 10), which would
    // make the width negative.
    SDL_FRect filled{bar.x, bar.y, std::max(0.0f, valueX - bar.x), bar.h};
    paintShape(ctx, filled, barH / 2, faded(s.fillColor, s.interactable));
    // In a box 40 high the bar is 12, so the knob is 26.4, or about 30.4 while dragged. The 0.9
    // limit keeps a resting knob inside the box height.
    float knob = std::min(box.h * 0.9f, std::max(barH * 2.2f, 12.0f)) * (s.dragging ? 1.15f : 1.0f);
    float border = std::max(1.0f, knob * 0.12f);
    SDL_FRect outer{valueX - knob / 2, box.y + (box.h - knob) / 2, knob, knob};
    SDL_FRect inner{outer.x + border, outer.y + border, knob - 2 * border, knob - 2 * border};
    // The full disc goes first and the smaller one covers its middle, leaving a ring in the fill
    // colour.
    paintShape(ctx, outer, knob / 2, faded(s.fillColor, s.interactable));
    paintShape(ctx, inner, inner.w / 2, faded(kKnob, s.interactable));
}

// A white field with a border (orange while focused), the text or the grey placeholder,
// and a blinking caret while focused.
void paintInput(PaintContext& ctx, const Element& e, const SDL_FRect& box) {
    const InputFieldFacet& in = *e.input;
    float border = std::max(1.0f, 3 * ctx.scale);
    if (!e.image) {
        float radius = box.h * 0.2f;
        paintShape(ctx, box, radius, in.focused ? kFocusBorder : kFieldBorder);
        SDL_FRect inner{box.x + border, box.y + border, box.w - 2 * border, box.h - 2 * border};
        paintShape(ctx, inner, std::max(0.0f, radius - border), {255, 255, 255, 255});
    } else if (in.focused) {
        SDL_FRect line{box.x, box.y + box.h - border, box.w, border};
        paintShape(ctx, line, 0, kFocusBorder);
    }
    TextFacet look = e.text ? *e.text : TextFacet{};
    if (!e.text) {
        look.size = std::max(1.0f, box.h / ctx.scale * 0.45f);
        look.align = HAlign::Left;
        look.color = {40, 40, 40, 255};
    }
    TextStyle style = styleOf(look, ctx.scale);
    style.markup = false;
    style.wrap = false;
    float pad = std::max(box.w * 0.04f, border * 2);
    SDL_FRect area{box.x + pad, box.y, box.w - 2 * pad, box.h};
    float caretW = std::max(1.0f, 3 * ctx.scale);
    float caretH = style.pixelSize * 1.1f;
    bool blinkOn = in.focused && std::fmod(ctx.time, 1.0) < 0.5;
    if (in.text.empty()) {
        style.color = {kPlaceholder.r, kPlaceholder.g, kPlaceholder.b, look.color.a};
        ctx.clipped(area, [&] { ctx.text->draw(&e, in.placeholder, style, area); });
        if (!blinkOn) return;
        float x = style.align == HAlign::Left ? area.x : style.align == HAlign::Right ? area.x + area.w : area.x + area.w / 2;
        paintShape(ctx, {x + 1, box.y + (box.h - caretH) / 2, caretW, caretH}, 0, look.color);
        return;
    }
    // A text longer than the field scrolls so that the caret stays in view.
    auto cut = [&in](std::size_t i) {
        const std::string& all = in.text;
        i = std::min(i, all.size());
        while (i > 0 && i < all.size() && (static_cast<unsigned char>(all[i]) & 0xC0) == 0x80) --i;
        return i;
    };
    std::size_t caret = cut(in.caret), anchor = cut(in.anchor);
    // A long text is drawn from a slice around the caret that more than fills the field: one
    // picture of all of it would pass the renderer's largest texture and lose its end.
    std::string_view text = in.text;
    std::size_t room = std::size_t(area.w / std::max(1.0f, style.pixelSize * 0.2f)) * 4 + 16;  // bytes
    if (text.size() > 2 * room) {
        std::size_t at = in.focused ? caret : 0;
        std::size_t from = cut(at > room ? at - room : 0), to = std::min(text.size(), at + room);
        if (to < text.size()) to = cut(to);
        text = text.substr(from, to - from);
        caret -= from;
        anchor = std::clamp(anchor, from, to) - from;
    }
    float full = float(ctx.text->measure(text, style));
    float before = float(ctx.text->measure(text.substr(0, caret), style));
    SDL_FRect placeIn = area;
    if (full + caretW > area.w) {
        float shift = in.focused ? std::clamp(before + caretW - area.w, 0.0f, full + caretW - area.w) : 0.0f;
        style.align = HAlign::Left;
        placeIn = {area.x - shift, area.y, full + caretW, area.h};
    }
    SDL_FRect placed = ctx.text->place(&e, text, style, placeIn);
    float left = placed.w > 0 ? placed.x : placeIn.x;
    ctx.clipped(area, [&] {
        if (in.focused && anchor != caret) {
            float a = float(ctx.text->measure(text.substr(0, std::min(caret, anchor)), style));
            float b = float(ctx.text->measure(text.substr(0, std::max(caret, anchor)), style));
            paintShape(ctx, {left + a, box.y + (box.h - caretH) / 2, b - a, caretH}, 0, kSelection);
        }
        ctx.text->draw(&e, text, style, placeIn);
        if (blinkOn) paintShape(ctx, {left + before, box.y + (box.h - caretH) / 2, caretW, caretH}, 0, look.color);
    });
}

float focusRingMargin(float scale) { return std::max(3.0f, 12 * scale); }

// Four bars around the box, a little outside it, in the accent orange.
void paintFocusRing(PaintContext& ctx, const SDL_FRect& box) {
    float gap = std::max(1.0f, 4 * ctx.scale), width = std::max(2.0f, 8 * ctx.scale);
    SDL_FRect out{box.x - gap - width, box.y - gap - width, box.w + 2 * (gap + width), box.h + 2 * (gap + width)};
    paintShape(ctx, {out.x, out.y, out.w, width}, 0, kRing);
    paintShape(ctx, {out.x, out.y + out.h - width, out.w, width}, 0, kRing);
    paintShape(ctx, {out.x, out.y, width, out.h}, 0, kRing);
    paintShape(ctx, {out.x + out.w - width, out.y, width, out.h}, 0, kRing);
}

}  // namespace bk
