#pragma once
// Joining a backup's stores with the ones on this device ("add to what is here"): a child
// with the same name and gender is the same child; favourites, positions and history are
// joined; counts keep the larger; recordings are kept once. Merging the same backup twice
// changes nothing the second time.

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace bk {

// Store files by their path in the data folder ("profilesList.xml", "recordings/index.json");
// a missing file is absent.
using StoreFiles = std::map<std::string, std::string>;

struct MergedStores {
    StoreFiles files;
    // Recordings of the backup to bring in, under the id they get here (an id already used
    // here by another recording gets a new one).
    std::map<std::string, std::string> recordingIds;  // backup id -> id here
};

// Null with the reason (Croatian, for the parent) when a store of either side cannot be read:
// nothing is then changed.
std::optional<MergedStores> mergeStores(const StoreFiles& here, const StoreFiles& backup,
                                        const std::map<std::string, std::string>& hereRecordingSums,
                                        const std::map<std::string, std::string>& backupRecordingSums,
                                        std::string& error);

}  // namespace bk
