#pragma once
// The system's sans-serif font with Croatian letters, found through fontconfig, opened with
// SDL2_ttf at the pixel sizes asked for; for a letter it lacks (an emoji, a symbol, another
// script) the font fontconfig offers for that letter, so nothing shows as an empty box.

#include <map>
#include <string>
#include <utility>

typedef struct _TTF_Font TTF_Font;

namespace bk {

class FontLibrary {
public:
    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // Null when no font could be found or opened (logged once).
    TTF_Font* font(bool bold, int pixelSize);
    // The font that draws that code point: the system font when it has it, else a fallback
    // that does; the system font again when none does.
    TTF_Font* fontFor(bool bold, int pixelSize, char32_t codePoint);

    // The font file fontconfig chooses for "sans-serif" in Croatian; empty when none.
    static std::string systemFontFile(bool bold);

private:
    bool ready_ = false;
    std::map<std::pair<bool, int>, TTF_Font*> fonts_;
    std::map<char32_t, std::string> fallbackFiles_;  // "" where none has it
    std::map<std::pair<std::string, int>, TTF_Font*> fallbacks_;
};

}  // namespace bk
