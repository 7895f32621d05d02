/*
 * Turns marked-up text into runs of equal style in one pass from left to right. The parser tries
 * each '<' as a tag: a known one changes the current style, and anything else is appended as text
 * in that style. Bold is a depth and colour is a stack, independent of each other, so the two
 * kinds of tag may overlap without nesting properly. Colour values go through parseMarkupColor,
 * which can also be called on its own.
 */
#include "engine/render/text_markup.h"

#include <array>
#include <utility>

namespace bk {

namespace {

struct NamedColor {
    std::string_view name;
    Color color;
};

// Names are compared exactly, so "Red" is not found.
constexpr std::array<NamedColor, 22> kNames{{
    {"aqua", {0, 255, 255, 255}},      {"black", {0, 0, 0, 255}},
    {"blue", {0, 0, 255, 255}},        {"brown", {165, 42, 42, 255}},
    {"cyan", {0, 255, 255, 255}},      {"darkblue", {0, 0, 160, 255}},
    {"fuchsia", {255, 0, 255, 255}},   {"green", {0, 128, 0, 255}},
    {"grey", {128, 128, 128, 255}},    {"lightblue", {173, 216, 230, 255}},
    {"lime", {0, 255, 0, 255}},        {"magenta", {255, 0, 255, 255}},
    {"maroon", {128, 0, 0, 255}},      {"navy", {0, 0, 128, 255}},
    {"olive", {128, 128, 0, 255}},     {"orange", {255, 165, 0, 255}},
    {"purple", {128, 0, 128, 255}},    {"red", {255, 0, 0, 255}},
    {"silver", {192, 192, 192, 255}},  {"teal", {0, 128, 128, 255}},
    {"white", {255, 255, 255, 255}},   {"yellow", {255, 255, 0, 255}},
}};

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The caller must make sure that both s[at] and s[at + 1] exist. "A0" gives 10 * 16 + 0 = 160.
std::optional<std::uint8_t> hexByte(std::string_view s, std::size_t at) {
    int hi = hexDigit(s[at]), lo = hexDigit(s[at + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    return std::uint8_t(hi * 16 + lo);
}

// Serves a single call of run, which moves the collected runs out at the end.
class Parser {
public:
    Parser(bool bold, Color color) : baseBold_(bold) { colors_.push_back(color); }

    std::vector<TextRun> run(std::string_view text) {
        std::size_t i = 0;
        while (i < text.size()) {
            if (text[i] == '<') {
                std::size_t close = text.find('>', i);
                if (close != std::string_view::npos && tag(text.substr(i + 1, close - i - 1))) {
                    i = close + 1;
                    continue;
                }
            }
            // Only one byte is taken, so after a rejected '<' the search for a tag starts again at
            // the very next character. Multi-byte UTF-8 characters stay whole because no style
            // change can fall between their bytes.
            append(text.substr(i, 1));
            ++i;
        }
        return std::move(runs_);
    }

private:
    // Applies a known tag; false leaves it to be shown as text.
    bool tag(std::string_view t) {
        if (t == "b") {
            ++boldDepth_;
            return true;
        }
        if (t == "/b") {
            if (boldDepth_ == 0) return false;
            --boldDepth_;
            return true;
        }
        if (t == "/color") {
            // The bottom entry is the base colour and must stay, since append reads the top of the
            // stack without checking.
            if (colors_.size() < 2) return false;
            colors_.pop_back();
            return true;
        }
        constexpr std::string_view open = "color=";
        if (t.substr(0, open.size()) != open) return false;
        std::string_view value = t.substr(open.size());
        // Quotes are optional but must match; the size test keeps a lone quote from counting as
        // both ends.
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
            value = value.substr(1, value.size() - 2);
        }
        auto c = parseMarkupColor(value);
        if (!c) return false;
        colors_.push_back(*c);
        return true;
    }

    void append(std::string_view piece) {
        bool bold = baseBold_ || boldDepth_ > 0;
        Color color = colors_.back();
        // Comparing styles rather than watching for tags means that a tag pair with nothing inside
        // does not split the text around it.
        if (runs_.empty() || runs_.back().bold != bold || runs_.back().color != color) {
            runs_.push_back({std::string(), bold, color});
        }
        runs_.back().text += piece;
    }

    bool baseBold_;
    int boldDepth_ = 0;
    std::vector<Color> colors_;
    std::vector<TextRun> runs_;
};

}  // namespace

std::optional<Color> parseMarkupColor(std::string_view value) {
    if (!value.empty() && value.front() == '#') {
        // The lengths include the '#' and guarantee the positions read below. "#FF8000" gives 255,
        // 128, 0 with alpha 255; "#FF800080" has alpha 128.
        if (value.size() != 7 && value.size() != 9) return std::nullopt;
        auto r = hexByte(value, 1), g = hexByte(value, 3), b = hexByte(value, 5);
        auto a = value.size() == 9 ? hexByte(value, 7) : std::optional<std::uint8_t>(255);
        if (!r || !g || !b || !a) return std::nullopt;
        return Color{*r, *g, *b, *a};
    }
    for (const NamedColor& n : kNames) {
        if (n.name == value) return n.color;
    }
    return std::nullopt;
}

std::vector<TextRun> parseMarkup(std::string_view text, bool bold, Color color) {
    return Parser(bold, color).run(text);
}

}  // namespace bk
