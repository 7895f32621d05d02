#pragma once
// The one address every mail of the app goes to (orders, name requests, suggestions): the
// deployment setting "contactEmail".

#include <optional>
#include <string>

#include "engine/inspect.h"

namespace bk {

// The address when it can go into a mail link as it is; nothing, with an error line, when the
// setting is missing or could change what the link does.
std::optional<std::string> ContactMailAddress(const Json& settings);

}  // namespace bk
