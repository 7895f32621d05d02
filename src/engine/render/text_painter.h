#pragma once
// Texts drawn with SDL2_ttf: mark-up runs, word wrapping to the box, alignment. A drawn text
// is kept as a texture and reused while it stays the same; unused ones are let go.

#include <SDL.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/element.h"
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

    // Draws the text aligned in the box (pixels); returns where it went (empty: nothing).
    SDL_FRect draw(std::string_view text, const TextStyle& style, const SDL_FRect& box);
    // Lets go of texts not drawn for a while.
    void endFrame();

private:
    struct Cached {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        std::uint64_t lastUsed = 0;
    };
    Cached build(std::string_view text, const TextStyle& style, int wrapWidth);

    SDL_Renderer* target_;
    FontLibrary& fonts_;
    std::unordered_map<std::string, Cached> cache_;
    std::uint64_t frame_ = 0;
};

}  // namespace bk
