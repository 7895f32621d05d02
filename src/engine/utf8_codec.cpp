/*
 * Converts between UTF-8 bytes and code points. Decoding replaces malformed input and goes on, so
 * it does not fail on bad bytes; encoding appends to a string the caller owns.
 */
#include "engine/utf8_codec.h"

namespace bk {
namespace {

// How many bytes follow a lead byte; -1 when it cannot lead.
int trailCount(unsigned char lead) {
    if (lead < 0x80) return 0;
    // C0 and C1 could only start overlong forms, and leads above F4 only values past U+10FFFF.
    if (lead >= 0xC2 && lead <= 0xDF) return 1;
    if (lead >= 0xE0 && lead <= 0xEF) return 2;
    if (lead >= 0xF0 && lead <= 0xF4) return 3;
    return -1;
}

}  // namespace

std::u32string DecodeUtf8(std::string_view utf8) {
    // Smallest code point that needs each trail count; a lower result is overlong. E0 80 80
    // decodes to 0, below 0x800, and is refused.
    static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    std::u32string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const int trail = trailCount(lead);
        bool ok = trail >= 0 && i + std::size_t(trail) < utf8.size();
        char32_t cp = trail <= 0 ? lead : char32_t(lead & (0x7F >> (trail + 1)));
        for (int k = 1; ok && k <= trail; ++k) {
            const auto c = static_cast<unsigned char>(utf8[i + std::size_t(k)]);
            ok = (c & 0xC0) == 0x80;
            cp = (cp << 6) | (c & 0x3F);
        }
        if (ok && trail > 0 && (cp < kMin[trail] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
        if (!ok) {
            out.push_back(0xFFFD);
            // Advances one byte only, so a valid character right after a broken lead is kept: E2
            // 41 gives U+FFFD and then "A".
            ++i;
            continue;
        }
        out.push_back(cp);
        i += std::size_t(trail) + 1;
    }
    return out;
}

// Expects a code point up to U+10FFFF that is no surrogate, as DecodeUtf8 yields; nothing is
// checked here.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(char(cp));
    } else if (cp < 0x800) {
        out.push_back(char(0xC0 | (cp >> 6)));
        out.push_back(char(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(char(0xE0 | (cp >> 12)));
        out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(char(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(char(0xF0 | (cp >> 18)));
        out.push_back(char(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(char(0x80 | (cp & 0x3F)));
    }
}

}  // namespace bk
