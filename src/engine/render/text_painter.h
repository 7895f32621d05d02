#pragma once
// Texts drawn with SDL2_ttf: mark-up runs, word wrapping to the box, alignment. Each element's
// text is kept as a texture and reused until that element's text or style changes; the texts
// of elements no longer shown are let go at the next sweep.

#include <SDL.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/scene/element.h"
#include "engine/render/font_library.h"
#include "engine/render/text_markup.h"

namespace bk {

struct TextStyle {
    int pixelSize = 16;
    bool bold = false;
    Color color;
    HAlign align = HAlign::Center;
    VAlign valign = VAlign::Middle;
    bool wrap = true;
    bool markup = true;  // false for what a user typed
};

// A run laid out on a line.
struct TextPiece {
    TextRun run;
    int x = 0, width = 0;
};
struct TextLine {
    std::vector<TextPiece> pieces;
    int width = 0;
};

// Breaks runs into lines no wider than maxWidth (0: no limit) at spaces and newlines. A
// word wider than the limit gets a line of its own.
std::vector<TextLine> wrapRuns(const std::vector<TextRun>& runs, int maxWidth, FontLibrary& fonts,
                               int pixelSize);

class TextPainter {
public:
    TextPainter(SDL_Renderer* target, FontLibrary& fonts);
    ~TextPainter();
    TextPainter(const TextPainter&) = delete;
    TextPainter& operator=(const TextPainter&) = delete;

    // Draws the owner's text aligned in the box (pixels); returns where it went (empty:
    // nothing).
    SDL_FRect draw(const void* owner, std::string_view text, const TextStyle& style, const SDL_FRect& box);
    // Where draw would put it, without drawing (the text is made and kept for the draw).
    SDL_FRect place(const void* owner, std::string_view text, const TextStyle& style, const SDL_FRect& box);
    // The width in pixels of a text without mark-up on one line, in that style.
    int measure(std::string_view text, const TextStyle& style);
    // The owner is still shown, its text unchanged: keep it through the next sweep.
    void keep(const void* owner);
    // Lets go of the texts of owners not drawn, placed or kept since the last sweep.
    void sweep();
    std::size_t kept() const { return cache_.size(); }
    // Texts made with SDL2_ttf so far.
    std::uint64_t made() const { return made_; }

private:
    struct Cached {
        std::string key;  // text and style it was made for
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        std::uint64_t lastUsed = 0;
    };
    Cached build(std::string_view text, const TextStyle& style, int wrapWidth);
    // The owner's text for that style and box, made when missing or changed; null when
    // nothing shows.
    const Cached* lookup(const void* owner, std::string_view text, const TextStyle& style, const SDL_FRect& box);
    static SDL_FRect aligned(const Cached& c, const TextStyle& style, const SDL_FRect& box);

    SDL_Renderer* target_;
    FontLibrary& fonts_;
    std::unordered_map<const void*, Cached> cache_;
    std::uint64_t sweep_ = 0;
    std::uint64_t made_ = 0;
};

}  // namespace bk
