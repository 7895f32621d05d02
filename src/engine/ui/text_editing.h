#pragma once
// Editing the text of an input field at its caret, as a desktop text field does: typing and
// pasting replace the selection, the caret moves and Backspace erases by whole characters as
// a reader sees them (grapheme clusters: an emoji with its skin tone is one), and a line break or
// any other control character that reaches a field becomes one space (a field holds a line).

#include <string>
#include <string_view>

namespace bk {
struct InputFieldFacet;
}

namespace bk::ui {

// Each run of control characters (C0 with tab and line breaks, DEL, C1) as one space.
std::string singleLine(std::string_view text);

enum class CaretMove { Left, Right, Home, End };

// Caret and selection back on the text (a screen may have changed it meanwhile).
void fitCaret(InputFieldFacet& field);
void caretToEnd(InputFieldFacet& field);
// With `extend` the selection grows from where it was anchored.
void moveCaret(InputFieldFacet& field, CaretMove move, bool extend);
void selectAll(InputFieldFacet& field);
std::string selectedText(const InputFieldFacet& field);
bool hasSelection(const InputFieldFacet& field);

// Each returns whether the text changed.
bool insertText(InputFieldFacet& field, std::string_view utf8);
bool eraseBackward(InputFieldFacet& field);
bool eraseForward(InputFieldFacet& field);

}  // namespace bk::ui
