#pragma once
// The name lists' typed-prefix search: both sides lower-cased with Croatian rules (ICU, or
// its table where ICU is not built in), so
// "Č", "Ć", "Đ", "Š", "Ž" and the digraphs "Lj", "Nj", "Dž" fold like their lower-case forms.

#include <string>
#include <string_view>

namespace bk {

// The UTF-8 text lower-cased for Croatian; bytes that are not UTF-8 become U+FFFD.
std::string LowerCroatian(std::string_view utf8);

// Whether the lower-cased name starts with the lower-cased search text (an empty search
// matches every name). For many names, lower-case them once and use the two-argument form.
bool NameStartsWith(std::string_view name, std::string_view search);
inline bool LoweredStartsWith(std::string_view loweredName, std::string_view loweredSearch) {
    return loweredName.substr(0, loweredSearch.size()) == loweredSearch;
}

}  // namespace bk
