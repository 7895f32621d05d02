/*
 * Keeps which word of the profile goes to which position of each script, and finds the recording
 * for such a word. fromJson turns cells such as [4, "Mom.G"] into Slots through SlotWord::parse,
 * and row(k) hands them out per script. During assembly slotRecording takes a slot's word to the
 * matching ProfileWords entry and returns its clip. The code tables are shared by parse and
 * code(), which keeps the two directions in agreement.
 */
#include "audio/SlotTable.h"

#include <algorithm>
#include <array>
#include <utility>

#include "audio/PersonalizedStoryTrack.h"
#include "engine/log.h"

namespace bk {

namespace {

// A person's code is valid only with a case letter after a dot, as in "F1.D".
struct Person {
    const char* code;
    EntitiesEnum entity;
};
constexpr std::array<Person, 6> kPeople{{{"C", EntitiesEnum::Name},
                                          {"Mom", EntitiesEnum::MomName},
                                          {"Dad", EntitiesEnum::DadName},
                                          {"F1", EntitiesEnum::BestFriendName},
                                          {"F2", EntitiesEnum::SecondBestFriendName},
                                          {"L", EntitiesEnum::LoveInterestName}}};

// These codes stand alone, without a case letter.
struct Word {
    const char* code;
    EntitiesEnum entity;
};
constexpr std::array<Word, 8> kWords{{{"Hair", EntitiesEnum::Hair},
                                       {"LHair", EntitiesEnum::LoveInterestHair},
                                       {"Thought", EntitiesEnum::HappyThought},
                                       {"Sport", EntitiesEnum::FavoriteSport},
                                       {"Toy", EntitiesEnum::FavoriteToy},
                                       {"Food", EntitiesEnum::FavoriteFood},
                                       {"Job", EntitiesEnum::JobName},
                                       {"Eye", EntitiesEnum::EyeColor}}};

// A case without a letter here can be neither parsed nor written back by code().
constexpr std::array<std::pair<char, NameCase>, 3> kCases{
    {{'N', NameCase::Nominative}, {'G', NameCase::Genitive}, {'D', NameCase::Dative}}};

// Hands on the profile's own pointer, which may be null; slotRecording treats that the same as an
// entity that is not a person.
const Name* nameFor(const ProfileWords& w, EntitiesEnum entity) {
    switch (entity) {
        case EntitiesEnum::Name: return w.name;
        case EntitiesEnum::MomName: return w.mom;
        case EntitiesEnum::DadName: return w.dad;
        case EntitiesEnum::BestFriendName: return w.friendName;
        case EntitiesEnum::SecondBestFriendName: return w.secondFriendName;
        case EntitiesEnum::LoveInterestName: return w.loveInterest;
        default: return nullptr;
    }
}

// The pointer to member lets one null check serve every record type: a missing entry gives a null
// clip.
template <class T, class M>
AudioClipPtr clipOf(const T* entry, M member) {
    return entry ? entry->*member : nullptr;
}

std::optional<Slot> readSlot(const Json& cell, const std::string& where) {
    // The order of the tests matters: the size is known before cell[0] and cell[1] are touched,
    // and the type before get reads the value. The upper limit also keeps the position within
    // int32 for the cast below.
    if (!cell.is_array() || cell.size() != 2 || !cell[0].is_number_integer() || !cell[1].is_string() ||
        cell[0].get<std::int64_t>() < 0 || cell[0].get<std::int64_t>() > 1000000) {
        Log::error("Word slot table " + where + " skipped: a slot is [position, \"code\"], not " + dumpLine(cell));
        return std::nullopt;
    }
    auto word = SlotWord::parse(cell[1].get<std::string>());
    if (!word) {
        Log::error("Word slot table " + where + " skipped: unknown word \"" + cell[1].get<std::string>() + "\"");
        return std::nullopt;
    }
    return Slot{cell[0].get<std::int32_t>(), *word};
}

}  // namespace

// Plain words are tried first and get Nominative only to fill the field, as slotRecording ignores
// the case for them.
std::optional<SlotWord> SlotWord::parse(const std::string& code) {
    for (const Word& w : kWords) {
        if (code == w.code) return SlotWord{w.entity, NameCase::Nominative};
    }
    auto dot = code.find('.');
    // Exactly one character must follow the first dot. "Mom.G" has its dot at 3 and size 5, so 3 +
    // 2 fits and it becomes MomName in the Genitive; "Mom." with size 4 and "Mom.GG" with size 6
    // are refused.
    if (dot == std::string::npos || dot + 2 != code.size()) return std::nullopt;
    const std::string person = code.substr(0, dot);
    const char letter = code[dot + 1];
    for (const Person& p : kPeople) {
        if (person != p.code) continue;
        for (const auto& [c, nameCase] : kCases) {
            if (c == letter) return SlotWord{p.entity, nameCase};
        }
    }
    return std::nullopt;
}

// The reverse of parse: MomName with Genitive gives "Mom.G". The case is ignored for plain words,
// and a pair that is not in the tables gives an empty string.
std::string SlotWord::code() const {
    for (const Word& w : kWords) {
        if (w.entity == entity) return w.code;
    }
    for (const Person& p : kPeople) {
        if (p.entity != entity) continue;
        for (const auto& [c, nameCase_] : kCases) {
            if (nameCase_ == nameCase) return std::string(p.code) + "." + c;
        }
    }
    return {};
}

AudioClipPtr slotRecording(const ProfileWords& w, const SlotWord& word) {
    switch (word.entity) {
        case EntitiesEnum::Hair: return clipOf(w.hair, &Hair::hairAudioClip);
        case EntitiesEnum::LoveInterestHair: return clipOf(w.loveInterestHair, &Hair::hairAudioClip);
        case EntitiesEnum::HappyThought: return clipOf(w.thought, &Thought::thoughtAudioClip);
        case EntitiesEnum::FavoriteSport: return clipOf(w.sport, &Sport::sportAudioClip);
        case EntitiesEnum::FavoriteToy: return clipOf(w.toy, &Toy::toyAudioClip);
        case EntitiesEnum::FavoriteFood: return clipOf(w.food, &Food::foodAudioClip);
        case EntitiesEnum::JobName: return clipOf(w.job, &Job::jobAudioClip);
        case EntitiesEnum::EyeColor: return clipOf(w.eyeColor, &EyeColor::eyeColorAudioClip);
        // Names come here because their recording depends on the case too. An entity that is no
        // word at all also ends here and gives null through nameFor.
        default: {
            const Name* name = nameFor(w, word.entity);
            return name ? nameRecording(*name, word.nameCase) : nullptr;
        }
    }
}

SlotTable SlotTable::fromJson(const Json& table, const std::string& file) {
    SlotTable out;
    if (table.is_null()) return out;  // the reader has already said why
    if (!table.is_object() || !table.contains("slots") || !table["slots"].is_array()) {
        Log::error("Word slot table " + file + " needs a \"slots\" list with one row per script");
        return out;
    }
    const Json& rows = table["slots"];
    // Sized before reading so that a bad row stays empty at its own index; leaving it out would
    // shift the words of every later script by one.
    out.rows_.resize(rows.size());
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const std::string where = file + " row " + std::to_string(k);
        const Json& row = rows[k];
        if (!row.is_object() || !row.contains("words") || !row["words"].is_array()) {
            Log::error("Word slot table " + where + " has no \"words\" list; that script gets no words");
            continue;
        }
        // A mismatch is only reported. The row's place in the list decides, so a third row that
        // says story 5 still fills script 2.
        if (row.contains("story") && row["story"] != Json(k)) {
            Log::error("Word slot table " + where + " says story " + dumpLine(row["story"]) +
                       "; rows must be in story order");
        }
        for (const Json& cell : row["words"]) {
            // A bad cell is dropped alone and the rest of the row is kept.
            if (auto slot = readSlot(cell, where)) out.rows_[k].push_back(*slot);
        }
    }
    return out;
}

// An index out of range gives a shared empty list, so callers can loop over the result without
// checking k. The static makes that reference outlive the call.
const std::vector<Slot>& SlotTable::row(int k) const {
    static const std::vector<Slot> none;
    return k >= 0 && k < int(rows_.size()) ? rows_[std::size_t(k)] : none;
}

std::size_t SlotTable::positionsNeeded(int k) const {
    std::size_t needed = 0;
    // Positions count from zero, so slots at 3, 9 and 4 need 10 entries, and an empty row needs 0.
    for (const Slot& s : row(k)) needed = std::max(needed, std::size_t(s.position) + 1);
    return needed;
}

// Goes through all scripts instead of stopping at the first short one, so each gets its own error
// line. Nothing is changed here: WriteWords skips the positions past the end itself. Rows beyond
// the last script are not looked at.
bool SlotTable::check(const std::vector<PersonalizedStoryTrack>& scripts) const {
    bool fits = true;
    for (std::size_t k = 0; k < scripts.size(); ++k) {
        const std::size_t needed = positionsNeeded(int(k));
        if (scripts[k].audioClips.size() >= needed) continue;
        Log::error("Personalised script " + scripts[k].name + " (story " + std::to_string(k) + ") has " +
                   std::to_string(scripts[k].audioClips.size()) + " positions but its word slots need " +
                   std::to_string(needed) + "; the words past its end are left out");
        fits = false;
    }
    return fits;
}

}  // namespace bk
