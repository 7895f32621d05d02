/*
 * Turns the achievement flags into JSON text and back, and decides what becomes of a file that
 * cannot be used. load() reads the bytes, has parseAchievementText() sort them into one of four
 * kinds and acts on the kind; each path but Loaded ends in fresh data. save() replaces the whole
 * file with the serialized flags.
 */
#include "storage/AchievementFile.h"

#include <algorithm>
#include <cctype>

#include "engine/bounded_input.h"
#include "engine/log.h"
#include "engine/platform.h"

namespace bk {

namespace {

constexpr std::string_view kLatestMember = "latestAchivementUnlocked";
// Upper bound for the stored number; it has to name the enumeration's highest value, or
// readLatest() refuses valid files.
constexpr long long kLastEnumValue = static_cast<long long>(AchievementEnums::ListenAtLeastOneGreekStorie);

// What reading the file as lines and joining them gives: every line break removed.
std::string joinLines(std::string_view bytes) {
    // A UTF-8 byte order mark is dropped at the very start only, since the JSON text has to begin
    // behind it.
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    std::string out;
    out.reserve(bytes.size());
    for (char c : bytes) {
        if (c != '\n' && c != '\r') out.push_back(c);
    }
    return out;
}

// True for an empty string as well: a file of nothing but line breaks joins to "" and counts as
// blank.
bool isBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

AchievementText bad(std::string why) {
    AchievementText t;
    t.kind = AchievementText::Kind::Bad;
    t.error = std::move(why);
    return t;
}

// Reads `latestAchivementUnlocked`; false when it is not one of the enumeration's numbers.
bool readLatest(const Json& value, AchievementEnums& out) {
    if (!value.is_number_integer()) return false;
    // Compared while still unsigned, because 18446744073709551615 would come out as -1 once read
    // as a long long.
    if (value.is_number_unsigned() && value.get<unsigned long long>() > unsigned(kLastEnumValue)) return false;
    long long n = value.get<long long>();
    if (n < 0 || n > kLastEnumValue) return false;
    out = static_cast<AchievementEnums>(n);
    return true;
}

}  // namespace

// The latest achievement is stored as its number, so renumbering the enumeration would change the
// meaning of files already written.
std::string serializeAchievementData(const AchievementData& data) {
    Json j = Json::object();
    for (const AchievementFlag& f : achievementFlagsInFileOrder()) j[f.name] = data.*(f.member);
    j[std::string(kLatestMember)] = static_cast<int>(data.latestAchivementUnlocked);
    return j.dump();
}

AchievementText parseAchievementText(std::string_view fileBytes) {
    AchievementText result;
    // Tested on the raw bytes, before joining: zero bytes stay Empty, while "\n" goes on and
    // becomes NoObject.
    if (fileBytes.empty()) return result;
    std::string joined = joinLines(fileBytes);
    if (isBlank(joined)) {
        result.kind = AchievementText::Kind::NoObject;
        return result;
    }
    std::string error;
    std::optional<Json> parsed = parseJsonWithin(joined, kStateFileLimits, error);
    if (!parsed) return bad(error);
    const Json& j = *parsed;
    if (!j.is_object()) return bad("not a JSON object");
    // Filled apart from the result, so a wrong type halfway through returns Bad with fresh data
    // and not with half of the flags.
    AchievementData data;
    for (const AchievementFlag& f : achievementFlagsInFileOrder()) {
        auto it = j.find(f.name);
        if (it == j.end()) continue;
        if (!it->is_boolean()) return bad(std::string(f.name) + " is not true or false");
        data.*(f.member) = it->get<bool>();
    }
    if (auto it = j.find(kLatestMember); it != j.end() && !readLatest(*it, data.latestAchivementUnlocked)) {
        return bad(std::string(kLatestMember) + " is not an achievement number");
    }
    result.kind = AchievementText::Kind::Loaded;
    result.data = data;
    return result;
}

// The empty file a first run starts with; without it the first claim still writes one.
void AchievementFile::startEmpty() const {
    if (!files_.write(kName, "")) Log::warning("Achievement file could not be started empty; the first claim writes it");
}

AchievementData AchievementFile::load() const {
    if (!files_.exists(kName)) {
        startEmpty();
        return {};
    }
    std::string error;
    auto bytes = files_.read(kName, error);
    // A failed read is treated like unusable text, so both end in the Bad branch below. In the
    // other branches bytes is therefore set.
    AchievementText text = bytes ? parseAchievementText(*bytes) : bad(error);
    switch (text.kind) {
    case AchievementText::Kind::Loaded:
        return text.data;
    case AchievementText::Kind::Empty:
        // Already as a first run leaves it: a rewrite would only cost a flush at every start.
        if (!bytes->empty()) startEmpty();
        return {};
    case AchievementText::Kind::NoObject:
        Log::warning("Achievement file holds no data; nothing counts as claimed");
        return {};
    case AchievementText::Kind::Bad:
        break;
    }
    Log::error("Achievement file " + std::string(kName) + " is unusable (" + text.error +
               "); nothing counts as claimed");
    // Once the bad file is out of the way, start as on a first run.
    if (files_.moveAside(kName)) startEmpty();
    return {};
}

// The return value tells the caller whether the claim will outlast this run.
bool AchievementFile::save(const AchievementData& data) const {
    if (files_.write(kName, serializeAchievementData(data))) return true;
    Log::error("Achievement file could not be saved; the last claim is kept only until the app closes");
    return false;
}

}  // namespace bk
