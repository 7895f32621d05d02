#pragma once
// A stored recording measured again from its file, as the player will play it (the header
// gain applied): for a recording that has lost its index entry.

#include <filesystem>
#include <optional>
#include <string>

namespace bk {

struct StoredSound {
    double seconds = 0;
    double lufs = 0;          // as played
    double headerGainDb = 0;  // what the import applied to the measured level
};

// Null (with `why`) when the file cannot be decoded to its end or holds no sound.
std::optional<StoredSound> measureStoredRecording(const std::filesystem::path& file, std::string& why);

}  // namespace bk
