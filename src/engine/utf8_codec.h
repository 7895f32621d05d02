#pragma once
// UTF-8 to code points and back, for the text tables of builds without ICU.

#include <string>
#include <string_view>

namespace bk {

// Each byte that does not start a well-formed sequence (overlong, surrogate, cut short)
// becomes one U+FFFD, as ICU reads it.
std::u32string DecodeUtf8(std::string_view utf8);
void AppendUtf8(std::string& out, char32_t cp);

}  // namespace bk
