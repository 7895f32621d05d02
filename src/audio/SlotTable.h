#pragma once
// Where each personalised script takes the profile's words: one row per script, each slot a
// position of the script and the word written there (e.g. position 21, the child's name in
// the dative). Content of the pack: catalogue/personalized/slots.json.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "audio/WordRecords.h"
#include "engine/inspect.h"
#include "records/Enums.h"

namespace bk {

struct PersonalizedStoryTrack;

// A word of the profile: the entry kind, and for the six name kinds the case.
struct SlotWord {
    EntitiesEnum entity = EntitiesEnum::Name;
    NameCase nameCase = NameCase::Nominative;

    // "C.N", "Dad.G", "F1.D", "Hair", "LHair", "Eye" ...; empty for an unknown code.
    static std::optional<SlotWord> parse(const std::string& code);
    std::string code() const;
    bool operator==(const SlotWord&) const = default;
};

struct Slot {
    std::int32_t position = 0;
    SlotWord word;
};

// The recording a slot takes from the profile's entries; null when the entry or that
// recording is absent (a name without a genitive), so the slot plays nothing.
AudioClipPtr slotRecording(const ProfileWords& words, const SlotWord& word);

class SlotTable {
public:
    // Reads the table; malformed rows and slots are left out with an error line.
    static SlotTable fromJson(const Json& table, const std::string& file);

    // The slots of script k in table order; empty for a script without a row.
    const std::vector<Slot>& row(int k) const;
    int rowCount() const { return int(rows_.size()); }
    // Positions a script must have for its row: the last slot position + 1 (0 without a row).
    std::size_t positionsNeeded(int k) const;
    // One error line for every script that is shorter than its row, naming the script.
    // True when every script fits.
    bool check(const std::vector<PersonalizedStoryTrack>& scripts) const;

private:
    std::vector<std::vector<Slot>> rows_;
};

}  // namespace bk
