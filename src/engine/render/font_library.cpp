/*
 * Finds font files, opens them at the requested pixel size and keeps them open until the library
 * is destroyed. fontFor starts from the system font that font() gives and looks for another file
 * only when that font lacks the code point. Files and opened fonts are cached, failures included,
 * so a missing font is not searched for or opened again each time text is drawn. The returned
 * fonts belong to the library, and callers must not close them.
 */
#include "engine/render/font_library.h"

#include <SDL_ttf.h>
#ifndef __EMSCRIPTEN__
#include <fontconfig/fontconfig.h>
#endif

#include <algorithm>

#include "engine/content_file.h"
#include "engine/log.h"

namespace bk {

namespace {

#ifdef __EMSCRIPTEN__
// The browser has no fontconfig: the page ships DejaVu Sans, which has every Croatian letter.
std::string matchFont(bool bold) { return bold ? "/fonts/DejaVuSans-Bold.ttf" : "/fonts/DejaVuSans.ttf"; }
// Empty means no fallback, so fontFor stays with the system font.
std::string fallbackFont(char32_t) { return {}; }
#else
std::string matchFont(bool bold) {
    if (!FcInit()) return {};
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(bold ? "sans-serif:lang=hr:weight=bold"
                                                                            : "sans-serif:lang=hr"));
    if (!pattern) return {};
    // Both substitutions must run before the match: they add the user's configuration and fill in
    // the values the pattern leaves open.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    std::string file;
    FcChar8* path = nullptr;
    if (match && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path) {
        // The path belongs to the match, so it is copied before the pattern is destroyed.
        file = reinterpret_cast<const char*>(path);
    }
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return file;
}

// The first font of fontconfig's sans-serif order that has the code point.
std::string fallbackFont(char32_t codePoint) {
    if (!FcInit()) return {};
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif"));
    if (!pattern) return {};
    FcCharSet* wanted = FcCharSetCreate();
    FcCharSetAddChar(wanted, FcChar32(codePoint));
    // The pattern keeps its own reference to the set, so ours is still released below.
    FcPatternAddCharSet(pattern, FC_CHARSET, wanted);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    // Untrimmed, so the list keeps fonts whose coverage earlier ones already provide.
    FcFontSet* sorted = FcFontSort(nullptr, pattern, FcFalse, nullptr, &result);
    std::string file;
    for (int i = 0; sorted && i < sorted->nfont && file.empty(); ++i) {
        FcCharSet* has = nullptr;
        FcChar8* path = nullptr;
        // The sort orders by closeness and promises no coverage, so each font's own character set
        // is checked. The first one with both the code point and a file path ends the loop.
        if (FcPatternGetCharSet(sorted->fonts[i], FC_CHARSET, 0, &has) == FcResultMatch &&
            FcCharSetHasChar(has, FcChar32(codePoint)) &&
            FcPatternGetString(sorted->fonts[i], FC_FILE, 0, &path) == FcResultMatch && path)
            file = reinterpret_cast<const char*>(path);
    }
    if (sorted) FcFontSetDestroy(sorted);
    FcCharSetDestroy(wanted);
    FcPatternDestroy(pattern);
    return file;
}

#endif

}  // namespace

// The first call looks up both weights, whichever was asked for, and an empty answer is kept as
// well.
std::string FontLibrary::systemFontFile(bool bold) {
    // Asked once per weight: the answer does not change while the app runs.
    static const std::string regular = matchFont(false);
    static const std::string heavy = matchFont(true);
    return bold ? heavy : regular;
}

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
    // From here the stream owns the descriptor and fclose closes it; letting go any later would
    // risk closing it twice.
    regular->release();
    // SDL_TRUE passes the stream on to the SDL_RWops; if that cannot be made, the stream is still
    // ours to close.
    SDL_RWops* rw = SDL_RWFromFP(stream, SDL_TRUE);
    if (!rw) {
        std::fclose(stream);
        error = SDL_GetError();
        return nullptr;
    }
    // The 1 gives rw to SDL_ttf, which closes it even when opening fails, so there is nothing to
    // free here.
    TTF_Font* font = TTF_OpenFontRW(rw, 1, pixelSize);
    if (!font) error = TTF_GetError();
    return font;
}

}  // namespace

// When SDL_ttf does not start, ready_ stays false and both font() and fontFor() answer null.
FontLibrary::FontLibrary() {
    // SDL_ttf stays up for the rest of the run once started; fonts are closed with us.
    ready_ = TTF_WasInit() > 0 || TTF_Init() == 0;
    if (!ready_) {
        Log::error(std::string("Text cannot be drawn: SDL_ttf did not start: ") + TTF_GetError());
    }
}

// Failed openings are stored as null, hence the checks.
FontLibrary::~FontLibrary() {
    for (auto& [key, font] : fonts_) {
        if (font) TTF_CloseFont(font);
    }
    for (auto& [key, font] : fallbacks_) {
        if (font) TTF_CloseFont(font);
    }
}

TTF_Font* FontLibrary::fontFor(bool bold, int pixelSize, char32_t codePoint) {
    TTF_Font* base = font(bold, pixelSize);
    // Code points below 0x250, which include the Croatian letters, take the system font without a
    // glyph check. An emoji such as U+1F600 goes on to the check.
    if (!base || codePoint < 0x250 || TTF_GlyphIsProvided32(base, Uint32(codePoint))) return base;
    auto known = fallbackFiles_.find(codePoint);
    // The fontconfig search runs once per code point, even when it finds nothing.
    if (known == fallbackFiles_.end()) known = fallbackFiles_.emplace(codePoint, fallbackFont(codePoint)).first;
    if (known->second.empty()) return base;
    // Keyed by file and not by code point, so letters from the same file share one open font. The
    // weight is not part of the key: bold and regular text use the same fallback.
    auto key = std::make_pair(known->second, std::clamp(pixelSize, 1, 1000));
    if (auto it = fallbacks_.find(key); it != fallbacks_.end()) return it->second ? it->second : base;
    std::string error;
    TTF_Font* opened = openFont(key.first, key.second, error);
    if (!opened) Log::warning("Cannot open fallback font " + key.first + ": " + error);
    // A null is stored too, so a file that fails is neither tried nor logged again at this size.
    fallbacks_[key] = opened;
    return opened ? opened : base;
}

TTF_Font* FontLibrary::font(bool bold, int pixelSize) {
    if (!ready_) return nullptr;
    // Clamped before the key is made: sizes 0 and 1 share an entry, and 5000 becomes 1000.
    pixelSize = std::clamp(pixelSize, 1, 1000);
    auto key = std::make_pair(bold, pixelSize);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    std::string file = systemFontFile(bold);
    // Without a bold file the regular one is opened, but it is still cached under the bold key.
    if (file.empty() && bold) file = systemFontFile(false);
    std::string error;
    TTF_Font* font = file.empty() ? nullptr : openFont(file, pixelSize, error);
    if (!font) {
        // Shared by the whole run: a failure at another size or weight is not logged again.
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
