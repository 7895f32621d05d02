#pragma once
// The one check that every link passes before the platform's opener sees it, wherever it
// came from (settings, content, a mail composed by the app): a web address with a host, or a
// mail to one plain address with at most a subject and a body. No control character, space
// or byte outside ASCII anywhere: such a link could reach the opener as two arguments or as
// an option, or add a recipient, a header or an attachment.

#include <optional>
#include <string>
#include <string_view>

namespace bk {

// One "@" with text on both sides, and none of the characters that end or extend an address
// in a link.
bool isPlainMailAddress(std::string_view address);

// Why the link must not be opened; nothing when it may.
std::optional<std::string> linkProblem(std::string_view url);

}  // namespace bk
