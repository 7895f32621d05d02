/*
 * Edits the UTF-8 text of an input field through two byte offsets, the caret and the anchor; the
 * selection is the span between them and is empty when they are equal. Inserting and erasing first
 * snap both offsets to character starts, then remove a selection if there is one, and only then
 * work at the caret. The file-local helpers find character starts by skipping continuation bytes.
 */
#include "engine/ui/text_editing.h"

#include <algorithm>

#include "engine/scene/element.h"

namespace bk::ui {

namespace {

bool continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The nearest character boundary at or before i.
std::size_t boundary(const std::string& t, std::size_t i) {
    i = std::min(i, t.size());
    while (i > 0 && i < t.size() && continuation(t[i])) --i;
    return i;
}

std::size_t previous(const std::string& t, std::size_t i) {
    if (i == 0) return 0;
    --i;
    while (i > 0 && continuation(t[i])) --i;
    return i;
}

std::size_t next(const std::string& t, std::size_t i) {
    if (i >= t.size()) return t.size();
    ++i;
    while (i < t.size() && continuation(t[i])) ++i;
    return i;
}

// Removes the selection; true when there was one.
bool eraseSelection(InputFieldFacet& f) {
    // Both offsets must already be fitted, since erase throws when its start lies past the end of
    // the text; the callers run fitCaret first.
    if (f.caret == f.anchor) return false;
    std::size_t from = std::min(f.caret, f.anchor), to = std::max(f.caret, f.anchor);
    f.text.erase(from, to - from);
    f.caret = f.anchor = from;
    return true;
}

}  // namespace

// "a\r\n\tb" becomes "a b". Ordinary spaces are copied and end a run, so they are not merged with
// the space that stands for one.
std::string singleLine(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    bool inRun = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        bool control = c < 0x20 || c == 0x7F;
        // U+0080..U+009F are C2 80..C2 9F in UTF-8.
        if (c == 0xC2 && i + 1 < text.size()) {
            unsigned char n = static_cast<unsigned char>(text[i + 1]);
            if (n >= 0x80 && n <= 0x9F) {
                control = true;
                // Steps over the second byte of the pair, which would otherwise be copied as a
                // stray continuation byte.
                ++i;
            }
        }
        if (control) {
            if (!inRun) out += ' ';
            inRun = true;
            continue;
        }
        inRun = false;
        out += char(c);
    }
    return out;
}

void fitCaret(InputFieldFacet& f) {
    f.caret = boundary(f.text, f.caret);
    f.anchor = boundary(f.text, f.anchor);
}

void caretToEnd(InputFieldFacet& f) { f.caret = f.anchor = f.text.size(); }

// An offset past the end counts as no selection. selectedText cannot refit a const field, so it
// relies on this to keep substr in range.
bool hasSelection(const InputFieldFacet& f) { return f.caret != f.anchor && f.caret <= f.text.size() && f.anchor <= f.text.size(); }

void moveCaret(InputFieldFacet& f, CaretMove move, bool extend) {
    fitCaret(f);
    // Without shift an arrow first collapses a selection to its side.
    if (!extend && f.caret != f.anchor && (move == CaretMove::Left || move == CaretMove::Right)) {
        f.caret = f.anchor = move == CaretMove::Left ? std::min(f.caret, f.anchor) : std::max(f.caret, f.anchor);
        return;
    }
    switch (move) {
        case CaretMove::Left: f.caret = previous(f.text, f.caret); break;
        case CaretMove::Right: f.caret = next(f.text, f.caret); break;
        case CaretMove::Home: f.caret = 0; break;
        case CaretMove::End: f.caret = f.text.size(); break;
    }
    if (!extend) f.anchor = f.caret;
}

void selectAll(InputFieldFacet& f) {
    f.anchor = 0;
    f.caret = f.text.size();
}

std::string selectedText(const InputFieldFacet& f) {
    if (!hasSelection(f)) return {};
    std::size_t from = std::min(f.caret, f.anchor), to = std::max(f.caret, f.anchor);
    return f.text.substr(from, to - from);
}

bool insertText(InputFieldFacet& f, std::string_view utf8) {
    fitCaret(f);
    // Copied before the erase, so a view into the field's own text is still intact when it is
    // read.
    std::string line = singleLine(utf8);
    bool erased = eraseSelection(f);
    // Pasting nothing over a selection still deletes it, and that counts as a change.
    if (line.empty()) return erased;
    f.text.insert(f.caret, line);
    f.caret = f.anchor = f.caret + line.size();
    return true;
}

bool eraseBackward(InputFieldFacet& f) {
    fitCaret(f);
    if (eraseSelection(f)) return true;
    if (f.caret == 0) return false;
    std::size_t from = previous(f.text, f.caret);
    f.text.erase(from, f.caret - from);
    f.caret = f.anchor = from;
    return true;
}

bool eraseForward(InputFieldFacet& f) {
    fitCaret(f);
    if (eraseSelection(f)) return true;
    if (f.caret >= f.text.size()) return false;
    // The bytes removed lie after the caret, so neither offset has to move.
    f.text.erase(f.caret, next(f.text, f.caret) - f.caret);
    return true;
}

}  // namespace bk::ui
