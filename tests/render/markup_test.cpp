/*
 * Checks how text with bold and colour tags is split into runs of one style, and how colour values
 * are read. Tags that are not understood stay in the text, so nothing a writer typed disappears.
 */
#include <gtest/gtest.h>

#include "engine/render/text_markup.h"

namespace bk {
namespace {

// Differs from the colours used in the tags, so a run that fell back to the base colour can be
// told apart.
constexpr Color kBase{10, 20, 30, 255};
constexpr Color kRed{255, 0, 0, 255};

TEST(MarkupTest, RunsOfBoldAndColour) {
    struct Case {
        const char* text;
        std::vector<TextRun> runs;
    };
    const Case cases[] = {
        {"plain", {{"plain", false, kBase}}},
        {"<b>Ana</b> ide", {{"Ana", true, kBase}, {" ide", false, kBase}}},
        {"a <color=red>b <b>c</b></color> d",
         {{"a ", false, kBase}, {"b ", false, kRed}, {"c", true, kRed}, {" d", false, kBase}}},
        {"<color=#00FF0080>x</color>", {{"x", false, {0, 255, 0, 128}}}},
        {"<color=\"#0000ff\">x</color>", {{"x", false, {0, 0, 255, 255}}}},
        // Not ours, malformed or unmatched: shown as they are.
        {"<i>x</i>", {{"<i>x</i>", false, kBase}}},
        {"<color=nope>x</color>", {{"<color=nope>x</color>", false, kBase}}},
        {"a</b>", {{"a</b>", false, kBase}}},
        {"1 < 2", {{"1 < 2", false, kBase}}},
        // An unclosed tag runs to the end.
        {"<b>Čćžšđ", {{"Čćžšđ", true, kBase}}},
    };
    for (const Case& c : cases) EXPECT_EQ(parseMarkup(c.text, false, kBase), c.runs) << c.text;
}

// The closing tag returns to the bold base instead of switching bold off. Both parts then have the
// same style and come out as one run.
TEST(MarkupTest, BoldBaseStaysBold) {
    EXPECT_EQ(parseMarkup("a<b>b</b>", true, kBase), (std::vector<TextRun>{{"ab", true, kBase}}));
}

TEST(MarkupTest, Colours) {
    EXPECT_EQ(parseMarkupColor("orange"), (Color{255, 165, 0, 255}));
    // Two hex digits per channel: F6 is 246, 81 is 129 and 07 is 7. Without a fourth pair alpha is
    // 255.
    EXPECT_EQ(parseMarkupColor("#F68107"), (Color{246, 129, 7, 255}));
    // Five digits, digits that are not hex and a capitalised name give no colour at all.
    EXPECT_FALSE(parseMarkupColor("#F6810"));
    EXPECT_FALSE(parseMarkupColor("#GG0000"));
    EXPECT_FALSE(parseMarkupColor("Red"));
}

}  // namespace
}  // namespace bk
