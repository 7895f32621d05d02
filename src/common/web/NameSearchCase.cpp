// Croatian case rules without ICU: the browser build carries no ICU data. Croatian needs
// the Latin letters, Latin-1 and Latin Extended-A (č ć đ š ž) and the digraph letters
// (Ǆ ǅ ǆ, Ǉ ǈ ǉ, Ǌ ǋ ǌ); anything else keeps its case.
#include "common/NameSearch.h"

#include <cstdint>

namespace bk {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// One code point from `s` at `i` (advanced); malformed bytes give U+FFFD.
char32_t decode(std::string_view s, std::size_t& i) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char b = byte(i);
    int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
    if (extra < 0 || i + extra >= s.size() + (extra == 0 ? 1 : 0)) {
        ++i;
        return kReplacement;
    }
    char32_t cp = extra == 0 ? b : b & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        if (i + k >= s.size() || (byte(i + k) & 0xC0) != 0x80) {
            i += k;
            return kReplacement;
        }
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    i += extra + 1;
    static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return kReplacement;
    return cp;
}

void encode(char32_t cp, std::string& out) {
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

// Latin Extended-A pairs an upper letter with the next code point; where the pairs start
// on an odd code point the upper one is odd.
bool pairedUpper(char32_t cp) {
    if (cp >= 0x100 && cp <= 0x137) return cp % 2 == 0;
    if (cp >= 0x139 && cp <= 0x148) return cp % 2 == 1;
    if (cp >= 0x14A && cp <= 0x177) return cp % 2 == 0;
    if (cp >= 0x179 && cp <= 0x17E) return cp % 2 == 1;
    return false;
}
bool pairedLower(char32_t cp) { return cp > 0x100 && cp <= 0x17E && cp != 0x138 && cp != 0x149 && pairedUpper(cp - 1); }

char32_t lower(char32_t cp) {
    if ((cp >= 'A' && cp <= 'Z') || (cp >= 0xC0 && cp <= 0xDE && cp != 0xD7)) return cp + 0x20;
    if (pairedUpper(cp)) return cp + 1;
    if (cp == 0x178) return 0xFF;
    if (cp >= 0x1C4 && cp <= 0x1CC) return cp - (cp - 0x1C4) % 3 + 2;  // Ǆ ǅ → ǆ
    return cp;
}

char32_t upper(char32_t cp) {
    if ((cp >= 'a' && cp <= 'z') || (cp >= 0xE0 && cp <= 0xFE && cp != 0xF7)) return cp - 0x20;
    if (pairedLower(cp)) return cp - 1;
    if (cp == 0xFF) return 0x178;
    if (cp >= 0x1C4 && cp <= 0x1CC) return cp - (cp - 0x1C4) % 3;  // ǅ ǆ → Ǆ
    return cp;
}

template <class Map>
std::string mapped(std::string_view utf8, Map map) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) encode(map(decode(utf8, i)), out);
    return out;
}

}  // namespace

std::string LowerCroatian(std::string_view utf8) { return mapped(utf8, lower); }
std::string UpperCroatian(std::string_view utf8) { return mapped(utf8, upper); }

}  // namespace bk
