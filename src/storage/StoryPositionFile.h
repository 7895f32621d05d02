#pragma once
// The story positions file: where each child left each story, as versioned JSON.
//   {"positions":[{"child":0,"storyType":0,"storyId":3,"position":41.5,"length":180.25}],"version":1}

#include <string>
#include <vector>

#include "records/StoryPosition.h"
#include "storage/VersionedJsonFile.h"

namespace bk {

struct StoryPositionsRead {
    std::vector<StoryPosition> positions;
    int skipped = 0;  // records that were not positions of a story
};

// The file's bytes, version included.
std::string serializeStoryPositions(const std::vector<StoryPosition>& positions);
Json storyPositionsBody(const std::vector<StoryPosition>& positions);
// The body of a loaded file; records out of range or of the wrong shape are skipped.
StoryPositionsRead readStoryPositions(const Json& body);

class StoryPositionFile {
public:
    static constexpr std::string_view kName = "/storyPositions.json";
    static constexpr int kVersion = 1;
    // More is not a catalogue's worth of stories for a family; the rest is dropped.
    static constexpr std::size_t kMostPositions = 20000;

    explicit StoryPositionFile(const Files& files) : file_(files, kName, "Story positions", kVersion) {}
    std::vector<StoryPosition> load() const;
    bool save(const std::vector<StoryPosition>& positions) const;

private:
    VersionedJsonFile file_;
};

}  // namespace bk
