/*
 * Lower-cases names for prefix search, through ICU or the built-in table depending on the build.
 * NameStartsWith() folds both sides on each call.
 */
#include "common/NameSearch.h"

#ifdef BAJKOLIN_WITHOUT_ICU
#include "common/LowerCaseTable.h"
#else
#include <unicode/locid.h>
#include <unicode/unistr.h>
#endif

namespace bk {

std::string LowerCroatian(std::string_view utf8) {
#ifdef BAJKOLIN_WITHOUT_ICU
    return LowerByTable(utf8);
#else
    icu::UnicodeString text = icu::UnicodeString::fromUTF8(
        icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
    // ICU marks a string it could not build as bogus; the input then comes back with its case
    // unchanged.
    if (text.isBogus()) return std::string(utf8);
    static const icu::Locale kCroatian("hr");
    text.toLower(kCroatian);
    std::string out;
    text.toUTF8String(out);
    return out;
#endif
}

bool NameStartsWith(std::string_view name, std::string_view search) {
    return LoweredStartsWith(LowerCroatian(name), LowerCroatian(search));
}

}  // namespace bk
