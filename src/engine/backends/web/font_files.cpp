// The browser has no fontconfig: the page ships DejaVu Sans, which has every Croatian letter.
#include "engine/render/font_library.h"

namespace bk {

std::string FontLibrary::systemFontFile(bool bold) {
    return bold ? "/fonts/DejaVuSans-Bold.ttf" : "/fonts/DejaVuSans.ttf";
}

}  // namespace bk
