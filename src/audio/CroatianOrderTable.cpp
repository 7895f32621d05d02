#include "audio/CroatianOrderTable.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "engine/utf8_codec.h"

namespace bk {
namespace {

// One collation element as in the Unicode collation algorithm: a text compares by its
// primaries (letters), then its secondaries (accents), then its tertiaries (case). Zero means
// "not at this level".
struct Element {
    std::uint32_t primary;
    std::uint16_t secondary;
    std::uint16_t tertiary;
};

constexpr std::uint16_t kCommon = 1;

// ICU's root order of space and ASCII punctuation, all before the digits.
constexpr std::u32string_view kPunctuation = U" _-,;:!?.'\"()[]{}@*/\\&#%`^+<=>|~$";
constexpr std::uint32_t kDigitBase = 100;
constexpr std::uint32_t kLetterBase = 200;
constexpr std::uint32_t kUnknownBase = 0x1000;

// The Croatian alphabet with the Latin letters it lacks, in order; the digraphs take two.
constexpr std::array<std::u32string_view, 34> kAlphabet = {
    U"a", U"b", U"c", U"č", U"ć", U"d", U"dž", U"đ", U"e", U"f", U"g", U"h",
    U"i", U"j", U"k", U"l", U"lj", U"m", U"n", U"nj", U"o", U"p", U"q", U"r",
    U"s", U"š", U"t", U"u", U"v", U"w", U"x", U"y", U"z", U"ž"};

// The secondary order of the accents, as the root order ranks them.
constexpr std::u32string_view kAccents =
    U"\u0301\u0300\u0306\u0302\u030C\u030A\u0308\u030B\u0303\u0307\u0327\u0328\u0304\u030F\u0311\u031B\u0326";

std::uint32_t letterPrimary(std::u32string_view lowerLetter) {
    auto it = std::find(kAlphabet.begin(), kAlphabet.end(), lowerLetter);
    return it == kAlphabet.end() ? 0 : kLetterBase + std::uint32_t(it - kAlphabet.begin());
}

// Latin-1 and Latin Extended-A letters that are a base letter and one accent, as
// (letter, base, accent); the Croatian ones are letters of their own and not here.
struct Accented {
    char32_t letter;
    char32_t base;
    char32_t accent;
};
#include "audio/CroatianOrderAccented.inc"

const Accented* findAccented(char32_t c) {
    auto it = std::lower_bound(std::begin(kAccented), std::end(kAccented), c,
                               [](const Accented& a, char32_t x) { return a.letter < x; });
    return it != std::end(kAccented) && it->letter == c ? &*it : nullptr;
}

bool isUpperAscii(char32_t c) { return c >= U'A' && c <= U'Z'; }
char32_t lowerOfCroatian(char32_t c) {
    if (isUpperAscii(c)) return c + 32;
    switch (c) {
        case U'Č': return U'č';
        case U'Ć': return U'ć';
        case U'Đ': return U'đ';
        case U'Š': return U'š';
        case U'Ž': return U'ž';
        default: return c;
    }
}
bool isUpperCroatian(char32_t c) { return lowerOfCroatian(c) != c; }

// c, s, z with a separate caron and c with a separate acute are the Croatian letters too.
void composeCroatian(std::u32string& text) {
    std::u32string out;
    out.reserve(text.size());
    for (char32_t c : text) {
        if (!out.empty() && (c == 0x030C || c == 0x0301)) {
            char32_t& prev = out.back();
            const char32_t lower = lowerOfCroatian(prev);
            const bool upper = lower != prev;
            char32_t composed = 0;
            if (c == 0x030C && lower == U'c') composed = upper ? U'Č' : U'č';
            if (c == 0x030C && lower == U's') composed = upper ? U'Š' : U'š';
            if (c == 0x030C && lower == U'z') composed = upper ? U'Ž' : U'ž';
            if (c == 0x0301 && lower == U'c') composed = upper ? U'Ć' : U'ć';
            if (composed) {
                prev = composed;
                continue;
            }
        }
        out.push_back(c);
    }
    text.swap(out);
}

// dž, lj, nj in their case forms, ordered as ICU orders them (lower, the one-character
// lower form, title, one-character title, upper, one-character upper); "dŽ", "lJ", "nJ" are
// two letters.
struct Digraph {
    char32_t first;
    char32_t second;
    std::uint16_t tertiary;
    std::u32string_view letter;
};
constexpr Digraph kDigraphs[] = {
    {U'd', U'ž', 1, U"dž"}, {U'D', U'ž', 3, U"dž"}, {U'D', U'Ž', 5, U"dž"},
    {U'l', U'j', 1, U"lj"}, {U'L', U'j', 3, U"lj"}, {U'L', U'J', 5, U"lj"},
    {U'n', U'j', 1, U"nj"}, {U'N', U'j', 3, U"nj"}, {U'N', U'J', 5, U"nj"},
};
struct DigraphLetter {
    char32_t letter;
    std::uint16_t tertiary;
    std::u32string_view name;
};
constexpr DigraphLetter kDigraphLetters[] = {
    {0x01C6, 2, U"dž"}, {0x01C5, 4, U"dž"}, {0x01C4, 6, U"dž"},
    {0x01C9, 2, U"lj"}, {0x01C8, 4, U"lj"}, {0x01C7, 6, U"lj"},
    {0x01CC, 2, U"nj"}, {0x01CB, 4, U"nj"}, {0x01CA, 6, U"nj"},
};

void appendOne(char32_t c, std::vector<Element>& out) {
    if (c < 0x20 || (c >= 0x7F && c < 0xA0)) return;  // controls are ignored
    if (auto p = kPunctuation.find(c); p != std::u32string_view::npos) {
        out.push_back({std::uint32_t(1 + p), kCommon, kCommon});
        return;
    }
    if (c >= U'0' && c <= U'9') {
        out.push_back({kDigitBase + std::uint32_t(c - U'0'), kCommon, kCommon});
        return;
    }
    const char32_t lower = lowerOfCroatian(c);
    const char32_t lowerText[] = {lower};
    if (std::uint32_t primary = letterPrimary(std::u32string_view(lowerText, 1))) {
        out.push_back({primary, kCommon, std::uint16_t(isUpperCroatian(c) ? 2 : 1)});
        return;
    }
    for (const DigraphLetter& d : kDigraphLetters) {
        if (d.letter == c) {
            out.push_back({letterPrimary(d.name), kCommon, d.tertiary});
            return;
        }
    }
    if (const Accented* a = findAccented(c)) {
        appendOne(a->base, out);
        const auto rank = kAccents.find(a->accent);
        out.push_back({0, std::uint16_t(2 + rank), kCommon});
        return;
    }
    if (auto rank = kAccents.find(c); rank != std::u32string_view::npos) {
        out.push_back({0, std::uint16_t(2 + rank), kCommon});
        return;
    }
    out.push_back({kUnknownBase + std::uint32_t(c), kCommon, kCommon});
}

std::vector<Element> elementsOf(std::string_view utf8) {
    std::u32string text = DecodeUtf8(utf8);
    composeCroatian(text);
    std::vector<Element> out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const Digraph* digraph = nullptr;
        if (i + 1 < text.size()) {
            for (const Digraph& d : kDigraphs) {
                if (d.first == text[i] && d.second == text[i + 1]) digraph = &d;
            }
        }
        if (digraph) {
            out.push_back({letterPrimary(digraph->letter), kCommon, digraph->tertiary});
            ++i;
            continue;
        }
        appendOne(text[i], out);
    }
    return out;
}

template <class Level>
int compareLevel(const std::vector<Element>& a, const std::vector<Element>& b, Level level) {
    std::size_t i = 0, j = 0;
    for (;;) {
        while (i < a.size() && level(a[i]) == 0) ++i;
        while (j < b.size() && level(b[j]) == 0) ++j;
        if (i == a.size() || j == b.size()) return (i == a.size() ? 0 : 1) - (j == b.size() ? 0 : 1);
        if (level(a[i]) != level(b[j])) return level(a[i]) < level(b[j]) ? -1 : 1;
        ++i;
        ++j;
    }
}

}  // namespace

int CompareCroatianByTable(std::string_view a, std::string_view b) {
    const std::vector<Element> ea = elementsOf(a), eb = elementsOf(b);
    if (int r = compareLevel(ea, eb, [](const Element& e) { return e.primary; })) return r;
    if (int r = compareLevel(ea, eb, [](const Element& e) { return std::uint32_t(e.secondary); })) return r;
    return compareLevel(ea, eb, [](const Element& e) { return std::uint32_t(e.tertiary); });
}

}  // namespace bk
