#pragma once
// Lower-casing from a built-in table of Unicode's mappings, for builds without ICU. Croatian
// has no casing rules of its own, so this is what ICU does for "hr", except Greek final sigma,
// which stays σ.

#include <string>
#include <string_view>

namespace bk {

std::string LowerByTable(std::string_view utf8);
char32_t LowerCodePoint(char32_t cp);  // one-to-one mappings only (not U+0130)

}  // namespace bk
