#pragma once
// A fingerprint of everything in the active element tree that can change what is drawn:
// which elements are shown and in what order, and every facet field the layout and the
// painters read. Screens write facet fields directly, so nothing is told of a change; the
// frame compares this stamp with the last drawn one instead. A few microseconds for a
// screen of a thousand elements.

#include <cstdint>

namespace bk {
class Element;
}

namespace bk::ui {

// `time` matters only where the look follows the clock (a focused field's caret).
std::uint64_t treeStamp(const Element& root, double time);

}  // namespace bk::ui
