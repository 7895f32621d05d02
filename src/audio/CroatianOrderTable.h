#pragma once
// Croatian alphabetical order from a small built-in table, for builds without ICU (the web
// build cannot carry ICU's 30 MB of data). It gives the order of ICU's "hr" collator on the
// letters of the Croatian alphabet (č ć dž đ lj nj š ž as letters of their own), the other
// Latin letters of ASCII, Latin-1 and Latin Extended-A, digits, spaces and ASCII punctuation;
// any other character sorts after the letters by its code.

#include <string_view>

namespace bk {

// <0, 0, >0 like strcmp, on UTF-8 texts (bytes that are not UTF-8 count as U+FFFD).
int CompareCroatianByTable(std::string_view a, std::string_view b);

}  // namespace bk
