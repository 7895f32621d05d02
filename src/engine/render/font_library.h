#pragma once
// The system's sans-serif font with Croatian letters, found through fontconfig, opened with
// SDL2_ttf at the pixel sizes asked for.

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

    // The font file fontconfig chooses for "sans-serif" in Croatian; empty when none.
    static std::string systemFontFile(bool bold);

private:
    bool ready_ = false;
    std::map<std::pair<bool, int>, TTF_Font*> fonts_;
};

}  // namespace bk
