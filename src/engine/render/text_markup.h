#pragma once
// Rich text mark-up: <b>…</b> and <color=NAME|#RRGGBB|#RRGGBBAA>…</color>, nested. A tag
// that is not one of these, or a closing tag without its opening one, stays literal text.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/element.h"

namespace bk {

struct TextRun {
    std::string text;
    bool bold = false;
    Color color;
    bool operator==(const TextRun&) const = default;
};

// The runs of equal style, in order; adjacent runs always differ in style.
std::vector<TextRun> parseMarkup(std::string_view text, bool bold, Color color);

// "#RRGGBB", "#RRGGBBAA" or one of the usual colour names ("red", "orange", …).
std::optional<Color> parseMarkupColor(std::string_view value);

}  // namespace bk
