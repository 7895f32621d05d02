// The desktop's fonts come through fontconfig.
#include "engine/render/font_library.h"

#include <fontconfig/fontconfig.h>

namespace bk {

namespace {

// Fontconfig answers with its nearest font, so bold may yield a file that is not bold. A failure
// at any step gives an empty string.
std::string matchFont(bool bold) {
    if (!FcInit()) return {};
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(bold ? "sans-serif:lang=hr:weight=bold"
                                                                            : "sans-serif:lang=hr"));
    if (!pattern) return {};
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    std::string file;
    FcChar8* path = nullptr;
    if (match && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path) {
        // Copied now, because the path points into the match destroyed just below.
        file = reinterpret_cast<const char*>(path);
    }
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return file;
}

}  // namespace

// The statics are filled on the first call, both weights together, so a font installed later is
// not noticed until the app starts again.
std::string FontLibrary::systemFontFile(bool bold) {
    // Asked once per weight: the answer does not change while the app runs.
    static const std::string regular = matchFont(false);
    static const std::string heavy = matchFont(true);
    return bold ? heavy : regular;
}

}  // namespace bk
