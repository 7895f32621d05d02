// Croatian case rules through ICU.
#include "common/NameSearch.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

namespace bk {

// Converts to UTF-16, changes the case there and converts back, so the result can differ in byte
// length from the input.
std::string LowerCroatian(std::string_view utf8) {
    icu::UnicodeString text = icu::UnicodeString::fromUTF8(
        icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
    if (text.isBogus()) return std::string(utf8);
    static const icu::Locale kCroatian("hr");
    text.toLower(kCroatian);
    std::string out;
    text.toUTF8String(out);
    return out;
}

std::string UpperCroatian(std::string_view utf8) {
    icu::UnicodeString text = icu::UnicodeString::fromUTF8(
        icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
    if (text.isBogus()) return std::string(utf8);
    // A function-local static: the locale is built once, at the first call that gets this far, and
    // shared by later calls.
    static const icu::Locale kCroatian("hr");
    text.toUpper(kCroatian);
    std::string out;
    text.toUTF8String(out);
    return out;
}

}  // namespace bk
