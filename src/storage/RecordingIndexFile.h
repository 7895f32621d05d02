#pragma once
// The index of the own recordings: a small JSON file beside their Opus files.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "records/OwnRecording.h"

namespace bk::recordingindex {

constexpr std::size_t kMaxTitleBytes = 200;

// An id names a file: letters, digits, '-' and '_', at most 40 of them.
bool isValidId(std::string_view id);

struct Parsed {
    std::vector<OwnRecording> recordings;
    int skipped = 0;  // entries that could not be taken
};
// Null (with the reason) when the text is not an index at all.
std::optional<Parsed> parse(std::string_view text, std::string& error);
std::string serialize(const std::vector<OwnRecording>& recordings);

}  // namespace bk::recordingindex
