#include "engine/render/font_library.h"

#include <SDL_ttf.h>

#include <algorithm>

#include "engine/content_file.h"
#include "engine/log.h"

namespace bk {

namespace {

// Through the one opening of content files: a FIFO in the font's place must not hang us.
TTF_Font* openFont(const std::string& file, int pixelSize, std::string& error) {
    std::optional<RegularFile> regular = RegularFile::open(file, error);
    if (!regular) return nullptr;
    FILE* stream = ::fdopen(regular->fd(), "rb");
    if (!stream) {
        error = "cannot read it";
        return nullptr;
    }
    regular->release();
    SDL_RWops* rw = SDL_RWFromFP(stream, SDL_TRUE);
    if (!rw) {
        std::fclose(stream);
        error = SDL_GetError();
        return nullptr;
    }
    TTF_Font* font = TTF_OpenFontRW(rw, 1, pixelSize);
    if (!font) error = TTF_GetError();
    return font;
}

}  // namespace

FontLibrary::FontLibrary() {
    // SDL_ttf stays up for the rest of the run once started; fonts are closed with us.
    ready_ = TTF_WasInit() > 0 || TTF_Init() == 0;
    if (!ready_) {
        Log::error(std::string("Text cannot be drawn: SDL_ttf did not start: ") + TTF_GetError());
    }
}

FontLibrary::~FontLibrary() {
    for (auto& [key, font] : fonts_) {
        if (font) TTF_CloseFont(font);
    }
}

TTF_Font* FontLibrary::font(bool bold, int pixelSize) {
    if (!ready_) return nullptr;
    pixelSize = std::clamp(pixelSize, 1, 1000);
    auto key = std::make_pair(bold, pixelSize);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    std::string file = systemFontFile(bold);
    if (file.empty() && bold) file = systemFontFile(false);
    std::string error;
    TTF_Font* font = file.empty() ? nullptr : openFont(file, pixelSize, error);
    if (!font) {
        static bool reported = false;
        if (!reported) {
            Log::error(file.empty() ? std::string("No system font found through fontconfig; texts are not drawn")
                                    : "Cannot open font " + file + ": " + error);
            reported = true;
        }
    }
    fonts_[key] = font;
    return font;
}

}  // namespace bk
