#pragma once
// A recording of the family's own, as its index keeps it.

#include <string>

namespace bk {

struct OwnRecording {
    std::string id;     // also the name of its Opus file: ID.opus
    std::string title;
    double seconds = 0;
    std::string cover;  // picture resource path of the pack
    double measuredLufs = 0, appliedLufs = 0;
    std::string date;   // UTC, ISO 8601
    bool favorite = false;  // the heart, for the whole device like the catalogue's
    bool operator==(const OwnRecording&) const = default;
};

}  // namespace bk
