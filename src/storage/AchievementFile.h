#pragma once
// The achievement file: the claim flags as one line of JSON in the data folder.

#include <string>
#include <string_view>

#include "records/AchievementData.h"

namespace bk {

class Files;

// One line, no white space, the members in file order, no line feed at the end.
std::string serializeAchievementData(const AchievementData& data);

struct AchievementText {
    enum class Kind {
        Empty,     // no lines at all: a first start
        NoObject,  // only blank lines: nothing stored, nothing to keep
        Loaded,    // a JSON object whose known members all have the right type
        Bad,       // anything else; `error` says why
    };
    Kind kind = Kind::Empty;
    AchievementData data;  // fresh unless Loaded
    std::string error;
};

// Lines are joined without a separator before parsing, so a file spread over several lines
// reads like the one-line form. Absent members keep their defaults; unknown ones are ignored.
AchievementText parseAchievementText(std::string_view fileBytes);

class AchievementFile {
public:
    static constexpr std::string_view kName = "/achievementData.txt";

    explicit AchievementFile(const Files& files) : files_(files) {}

    // The stored data, or fresh data when the file is missing, empty or bad. A missing or
    // empty file is (re)created empty; a bad one is logged and moved aside so the next
    // claim cannot overwrite what it held.
    AchievementData load() const;
    // False (and an error line) when the file could not be written.
    bool save(const AchievementData& data) const;

private:
    void startEmpty() const;
    const Files& files_;
};

}  // namespace bk
