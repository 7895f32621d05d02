#pragma once
// Reading outside input within limits: a file no larger than its limit, JSON no deeper
// than its limit. Everything past a limit is refused with a reason, never half-read, and no
// step recurses on the depth of the input.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/inspect.h"

namespace bk {

struct InputLimits {
    std::size_t maxBytes;
    int maxDepth;
};

// Far above any real file of each kind, low enough that a hostile one costs little.
inline constexpr InputLimits kStateFileLimits{4u << 20, 64};
inline constexpr InputLimits kSettingsLimits{1u << 20, 64};
inline constexpr InputLimits kContentLimits{16u << 20, 64};

// The whole file, or null with the reason in `error` (missing, not a regular file,
// unreadable, larger than maxBytes).
std::optional<std::string> readFileWithin(const std::filesystem::path& path, std::size_t maxBytes,
                                          std::string& error);

// Deepest nesting of arrays and objects in JSON text, counted without parsing; stops
// counting past `limit`.
int jsonNestingDepth(std::string_view text, int limit);

// Parses JSON within the limits; null with the reason in `error`. No exception of the JSON
// library leaves this function.
std::optional<Json> parseJsonWithin(std::string_view text, const InputLimits& limits,
                                    std::string& error);

// Reads and parses a JSON file within the limits.
std::optional<Json> readJsonFileWithin(const std::filesystem::path& path, const InputLimits& limits,
                                       std::string& error);

// Text for a log line: control characters as \n, \r, \t or \xNN, so one event stays one line.
std::string escapeControls(std::string_view text);

}  // namespace bk
