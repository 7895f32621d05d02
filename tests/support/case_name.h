#pragma once
// A table case's words as a test name ctest can list: "profile confirm" -> "ProfileConfirm".

#include <cctype>
#include <string>
#include <string_view>

namespace bk::test {

inline std::string caseName(std::string_view words) {
    std::string name;
    bool upper = true;
    for (char ch : words) {
        if (!std::isalnum(static_cast<unsigned char>(ch))) {
            upper = true;
            continue;
        }
        name += upper ? char(std::toupper(static_cast<unsigned char>(ch))) : ch;
        upper = false;
    }
    return name;
}

}  // namespace bk::test
