/*
 * Feeds one block of fuzz bytes to the app's readers of state files, JSON and driver command
 * lines, and lists the runners by name in a table. The runners for state files and JSON use their
 * first byte to pick a reader and pass the rest on as text; where a matching writer is called, it
 * gets what the reader made. Readers that need a platform share one headless rig, built on first
 * use and kept for the whole process. The last part builds oversized inputs in loops, led by the
 * same selector bytes.
 */
#include "targets.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "app/driver.h"
#include "app/driver_words.h"
#include "audio/PersonalizedStoryTrack.h"
#include "audio/SlotTable.h"
#include "audio/WordRecords.h"
#include "engine/bounded_input.h"
#include "engine/scene/engine.h"
#include "engine/scene/layout_loader.h"
#include "engine/log.h"
#include "engine/platform.h"
#include "engine/scene/scene.h"
#include "model/Catalogue.h"
#include "storage/AchievementFile.h"
#include "storage/StateXml.h"

namespace bk::fuzz {

namespace {

// The caller must have made sure that `size` is at least 1, as 0 - 1 would wrap to the largest
// size_t. The view borrows the caller's bytes and has no terminating zero.
std::string_view body(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data) + 1, size - 1};
}

// A headless platform for the readers that need one; made once, reused for every input.
struct Rig {
    // The process id keeps fuzzers that run side by side out of each other's folder. Within one
    // process the path comes out the same, so the exit handler removes what the constructor used.
    static std::filesystem::path dir() {
        return std::filesystem::temp_directory_path() / ("bajkolin-fuzz-" + std::to_string(::getpid()));
    }
    Rig() : platform(dir() / "data", dir() / "cache", dir() / "pack"),
            engine(platform) {}
    // Must stay declared before `engine`: members are built in declaration order and the engine is
    // built from the platform.
    Platform platform;
    Engine engine;
};

// Never destroyed (a fuzzer exits without unwinding); its folder goes at exit.
Rig& rig() {
    static Rig* r = [] {
        Log::setEcho(false);
        // The error_code form reports a failed removal without throwing, and an exception leaving
        // an exit handler would end the process.
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(Rig::dir(), ec);
        });
        return new Rig();
    }();
    return *r;
}

void settings(std::string_view text) {
    std::string error;
    auto j = parseJsonWithin(text, kSettingsLimits, error);
    // Only an object goes on, because the loop below needs keys.
    if (!j || !j->is_object()) return;
    Json merged = Json::object();
    for (auto it = j->begin(); it != j->end(); ++it) merged[it.key()] = it.value();
    (void)dumpLine(merged);
}

// What the loader returns is dropped when the call ends, while the engine it was loaded with stays
// for the next input.
void layout(std::string_view text) {
    Rig& r = rig();
    LayoutLoader loader(r.platform.resources.packDir() / "layouts");
    auto scene = loader.loadFromText(r.engine, "Fuzz", std::string(text), "Fuzz.json");
}

void catalogueJson(std::string_view text, int which) {
    std::string error;
    auto j = parseJsonWithin(text, kContentLimits, error);
    if (!j) return;
    Rig& r = rig();
    RecordingShelf shelf(r.platform.resources);
    // `which` runs from 0 to 5 as jsonReaders passes it, so the default branch stands for 5.
    switch (which) {
        case 0: (void)readPersonalizedStoryTrack(*j, shelf, "fuzz"); break;
        case 1: (void)catalogue::storiesFromJson(*j, nullptr, "fuzz"); break;
        case 2: (void)catalogue::profilesFromJson(*j); break;
        case 3: (void)catalogue::achievementsFromJson(*j); break;
        case 4: (void)catalogue::booksFromJson(*j); break;
        default: (void)SlotTable::fromJson(*j, "fuzz"); break;
    }
}

}  // namespace

void stateXml(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return;
    Log::setEcho(false);
    std::string_view text = body(data, size);
    std::string error;
    std::vector<std::string> skipped;
    // Remainders 0 and 1 both read the story state and differ only in the flag, which is true for
    // 0. A first byte of 6 gives 2, the profiles.
    switch (data[0] % 4) {
        case 0:
        case 1: {
            auto records = statexml::readStoryState(text, data[0] % 4 == 0, error, &skipped);
            if (records) {
                std::vector<StoryTrackPtr> stories;
                // There are three default-made tracks however many records were read, so the two
                // counts may differ either way.
                for (int i = 0; i < 3; ++i) stories.push_back(std::make_shared<StoryTrack>());
                statexml::applyStoryState(*records, stories);
                (void)statexml::writeStoryState(stories, true);
            }
            break;
        }
        case 2:
            if (auto profiles = statexml::readProfiles(text, error, &skipped)) (void)statexml::writeProfiles(*profiles);
            break;
        default:
            (void)statexml::readFavorites(text, error, &skipped);
    }
    Log::takeRecent();
}

void jsonReaders(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return;
    // Needed here although the rig does the same: the preferences, achievements and settings cases
    // never build the rig.
    Log::setEcho(false);
    std::string_view text = body(data, size);
    switch (data[0] % 10) {
        case 0: {
            bool dropped = false;
            std::string error;
            (void)PreferenceStore::parseValues(text, dropped, error);
            break;
        }
        case 1: {
            AchievementText t = parseAchievementText(text);
            // Only a text that loaded has data worth writing back; the other kinds end here.
            if (t.kind == AchievementText::Kind::Loaded) (void)serializeAchievementData(t.data);
            break;
        }
        case 2: settings(text); break;
        case 3: layout(text); break;
        // Remainders 4 to 9 become 0 to 5: a first byte of 19 gives 9, then 5, the word slot
        // table.
        default: catalogueJson(text, data[0] % 10 - 4); break;
    }
    Log::takeRecent();
}

// Has no selector byte, so the whole input is the line and an empty input is a valid, empty line.
void driverCommand(const std::uint8_t* data, std::size_t size) {
    std::string line(reinterpret_cast<const char*>(data), size);
    std::string error;
    std::vector<std::string> words = splitCommandLine(line, error);
    for (const std::string& w : words) {
        (void)driverwords::literal(w);
        (void)driverwords::frameCount(w, error);
        (void)driverwords::waitSeconds(w, error);
        (void)driverwords::touchId(w);
        (void)driverwords::coordinate(w);
        // The same literal goes into three number types because their ranges differ: 3000000000
        // fits a long long but not a 32-bit int.
        if (auto lit = driverwords::literal(w)) {
            int i = 0;
            float f = 0;
            long long l = 0;
            (void)detail::fromJson(*lit, i, error);
            (void)detail::fromJson(*lit, f, error);
            (void)detail::fromJson(*lit, l, error);
        }
    }
}

const std::vector<Target>& targets() {
    static const std::vector<Target> all = {
        {"state_xml", &stateXml},
        {"json", &jsonReaders},
        {"driver", &driverCommand},
        {"picture", &picture},
        {"sound", &sound},
    };
    return all;
}

namespace {

// nested(2, "[", "]", "1") gives "[[1]]", and the reserve is exact: 2 * (1 + 1) + 1 = 5. Loops
// keep the stack flat however many levels are asked for.
std::string nested(std::size_t levels, std::string_view open, std::string_view close, std::string_view inner = "") {
    std::string out;
    out.reserve(levels * (open.size() + close.size()) + inner.size());
    for (std::size_t i = 0; i < levels; ++i) out += open;
    out += inner;
    for (std::size_t i = 0; i < levels; ++i) out += close;
    return out;
}

// Leaves `data-set` open; whoever uses it must append the closing tag.
const char* kHead = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<data-set xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n";

}  // namespace

std::vector<std::string> generatedInputs(const std::string& target) {
    std::vector<std::string> out;
    if (target == "state_xml") {
        // 50,000 levels in the story state and profiles, 400,000 in the favourites.
        std::string deep = nested(50000, "<record>", "</record>");
        // The count-and-character constructor is needed for selector 0, as a C string that starts
        // with a zero byte would be empty.
        for (char selector : {'\0', '\1', '\2'}) out.push_back(std::string(1, selector) + kHead + deep + "</data-set>\n");
        out.push_back(std::string(1, '\3') + kHead + nested(400000, "<a>", "</a>") + "</data-set>\n");
        // 540,000 favourite records, 50 MB.
        std::string many(1, '\3');
        many += kHead;
        for (int i = 0; i < 540000; ++i) many += "  <record>\n    <StoryId>1</StoryId>\n    <StoryType>0</StoryType>\n    <PersonalizedProfileIndex>0</PersonalizedProfileIndex>\n  </record>\n";
        many += "</data-set>\n";
        out.push_back(std::move(many));
    } else if (target == "json") {
        // 100,000 levels in the settings, preferences, achievements and a layout.
        std::string deep = nested(100000, "{\"a\":", "}", "1");
        for (char selector : {'\0', '\1', '\2', '\3'}) out.push_back(std::string(1, selector) + deep);
        // Selector 2 is the settings reader. Even when this parses, its top value is an array,
        // which settings() turns away.
        out.push_back(std::string(1, '\2') + nested(100000, "[", "]"));
    }
    // Still empty for a target without a branch above, such as "driver".
    return out;
}

}  // namespace bk::fuzz
