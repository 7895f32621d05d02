#pragma once
// The listening history file: per child and calendar day, the seconds heard and the listens
// counted per story, as versioned JSON.
//   {"days":[{"child":0,"day":"2027-01-02","seconds":1260,
//             "listens":[{"storyType":0,"storyId":3,"count":2}]}],"version":1}

#include <string>
#include <vector>

#include "records/ListeningDay.h"
#include "storage/VersionedJsonFile.h"

namespace bk {

struct ListeningDaysRead {
    std::vector<ListeningDay> days;
    int skipped = 0;  // day records or listens that could not be taken
};

// The file's bytes, version included.
std::string serializeListeningDays(const std::vector<ListeningDay>& days);
Json listeningDaysBody(const std::vector<ListeningDay>& days);
ListeningDaysRead readListeningDays(const Json& body);

class ListeningHistoryFile {
public:
    static constexpr std::string_view kName = "/listeningHistory.json";
    static constexpr int kVersion = 1;
    // Four hundred days of some children; a file with more is not this app's.
    static constexpr std::size_t kMostDays = 20000;
    static constexpr std::size_t kMostStoriesADay = 1000;

    explicit ListeningHistoryFile(const Files& files) : file_(files, kName, "Listening history", kVersion) {}
    std::vector<ListeningDay> load() const;
    bool save(const std::vector<ListeningDay>& days) const;

private:
    VersionedJsonFile file_;
};

}  // namespace bk
