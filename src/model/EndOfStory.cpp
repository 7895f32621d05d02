/*
 * Decides what follows when a clip ends, keeping no state between calls. The situation is first
 * reduced to one event, then the first fitting row of the table gives the next state and the
 * effects. Row order therefore carries meaning: a general row placed above a special one would
 * hide it. The effects are only listed here, in the order in which the player is to carry them
 * out.
 */
#include "model/EndOfStory.h"

#include <array>
#include <cstddef>
#include <initializer_list>

namespace bk {

namespace {

using State = EndOfStory::State;
using Event = EndOfStory::Event;
using Effect = EndOfStory::Effect;
using Situation = EndOfStory::Situation;

using Guard = bool (*)(const Situation&);

// Copied in: a braced list's own array would not outlive the row's initialisation.
struct Effects {
    // Not explicit, so that a row can give its effects as a plain braced list.
    constexpr Effects(std::initializer_list<Effect> list) {
        for (Effect e : list) items[count++] = e;
    }
    // Six is exactly what the longest row uses, the stop-after row with a waiting sleep timer. The
    // constructor doesn't check the length, so a row with a seventh effect needs a larger array
    // first.
    std::array<Effect, 6> items{};
    std::size_t count = 0;
};

// Same reads differently on the two sides: as from it matches whatever state is given, as to it
// keeps the state in which the clip ended.
struct Row {
    State from;  // Same: either of Story and Lullaby
    Event event;
    Guard guard;
    State to;
    Effects effects;
};

// Guard of the last row of each event, which makes sure that some row is found.
bool always(const Situation&) { return true; }
bool story(const Situation& s) { return s.state == State::Story; }
bool lullaby(const Situation& s) { return s.state == State::Lullaby; }
// With repeatLullaby set this fails, so the row that ends the favourites run is passed over; with
// autoplay on, the later row for the last favourite then plays the lullaby again.
bool lullabyDone(const Situation& s) { return s.relaxing && lullaby(s) && !s.repeatLullaby; }

// Ordered: the first row whose state, event and guard hold is taken.
const std::array kRows{
    // The Nth story of "stop after N": a lullaby first when relaxing music is on. Between
    // favourites the lullaby is played here, as the other rows would not.
    Row{State::Story, Event::StopAfterReached,
        [](const Situation& s) { return s.relaxing && s.favoritesRun && !s.lastFavorite; }, State::Lullaby,
        {Effect::RepeatOff, Effect::PlayLullaby}},
    Row{State::Story, Event::StopAfterReached, [](const Situation& s) { return s.relaxing && s.sleepTimerWaiting; },
        State::Closing,
        {Effect::RepeatOff, Effect::EndSleepTimer, Effect::KeepPosition, Effect::MarkEnded, Effect::StopAndShowNext}},
    Row{State::Story, Event::StopAfterReached, [](const Situation& s) { return s.relaxing; }, State::Lullaby,
        {Effect::RepeatOff, Effect::KeepPosition, Effect::MarkEnded, Effect::PlayLullaby}},
    Row{State::Same, Event::StopAfterReached, [](const Situation& s) { return s.sleepTimerWaiting; }, State::Closing,
        {Effect::RepeatOff, Effect::EndEvening, Effect::EndSleepTimer, Effect::KeepPosition, Effect::MarkEnded,
         Effect::StopAndShowNext}},
    Row{State::Same, Event::StopAfterReached, always, State::Closing,
        {Effect::RepeatOff, Effect::EndEvening, Effect::KeepPosition, Effect::MarkEnded, Effect::StopAndShowNext}},

    // The sleep timer waited for this clip's end. Repeat still starts it again, under the
    // closing countdown.
    Row{State::Same, Event::SleepTimeUp, [](const Situation& s) { return s.repeat; }, State::Same,
        {Effect::EndSleepTimer, Effect::KeepPosition, Effect::RestartClip}},
    Row{State::Same, Event::SleepTimeUp, always, State::Closing,
        {Effect::EndSleepTimer, Effect::KeepPosition, Effect::MarkEnded, Effect::StopAndShowNext}},

    // An ordinary end.
    Row{State::Same, Event::ClipEnded, [](const Situation& s) { return s.repeat; }, State::Same,
        {Effect::KeepPosition, Effect::RestartClip}},
    // The last favourite, and its lullaby when there is one (played again while the parent
    // asked for that), end the run.
    Row{State::Same, Event::ClipEnded,
        [](const Situation& s) { return s.favoritesRun && s.lastFavorite && (!s.relaxing || lullabyDone(s)); },
        State::Closing, {Effect::KeepPosition, Effect::MarkEnded, Effect::EndFavoritesRun, Effect::StopAndShowNext}},
    Row{State::Same, Event::ClipEnded, [](const Situation& s) { return s.autoplay && !s.relaxing; }, State::Ended,
        {Effect::KeepPosition, Effect::MarkEnded, Effect::ShowNext}},
    Row{State::Lullaby, Event::ClipEnded, [](const Situation& s) { return !s.autoplay && s.relaxing; }, State::Ended,
        {Effect::KeepPosition, Effect::MarkEnded, Effect::StopLullaby, Effect::StopAndShowNext}},
    Row{State::Story, Event::ClipEnded, [](const Situation& s) { return !s.autoplay && s.relaxing; }, State::Lullaby,
        {Effect::KeepPosition, Effect::MarkEnded, Effect::PlayLullaby}},
    Row{State::Lullaby, Event::ClipEnded, [](const Situation& s) { return s.relaxing && !s.favoritesRun; },
        State::Ended, {Effect::KeepPosition, Effect::MarkEnded, Effect::ShowNext, Effect::LullabyOver}},
    Row{State::Story, Event::ClipEnded, [](const Situation& s) { return s.relaxing && !s.favoritesRun; },
        State::Lullaby, {Effect::KeepPosition, Effect::MarkEnded, Effect::PlayLullaby}},
    // Play-all with relaxing music: no lullaby between favourites, one after the last.
    Row{State::Same, Event::ClipEnded, [](const Situation& s) { return s.relaxing && s.lastFavorite; },
        State::Lullaby, {Effect::KeepPosition, Effect::MarkEnded, Effect::PlayLullaby}},
    Row{State::Same, Event::ClipEnded, [](const Situation& s) { return s.relaxing; }, State::Ended,
        {Effect::KeepPosition, Effect::MarkEnded, Effect::ShowNext}},
    Row{State::Same, Event::ClipEnded, always, State::Ended,
        {Effect::KeepPosition, Effect::MarkEnded, Effect::StopAndShowNext}},
};

// A lullaby's end doesn't move the count, and 0 means that stop-after is off.
bool counts(const Situation& s) { return s.stopAfterStories > 0 && story(s); }

// The clip that just ended is added here because the stored count doesn't include it yet. With
// stop after 3 and 2 stored, a story gives 2 + 1 = 3 and the stop is reached. If a lullaby follows
// and 3 is stored by then, its end gives 3 + 0, the same event again, and now leads to Closing.
Event eventOf(const Situation& s) {
    int ended = s.storiesEndedTowardsStop + (counts(s) ? 1 : 0);
    if (s.stopAfterStories > 0 && ended >= s.stopAfterStories) return Event::StopAfterReached;
    // The count wins over the timer, which is why stop-after rows have their own guards on
    // sleepTimerWaiting.
    if (s.sleepTimerWaiting) return Event::SleepTimeUp;
    return Event::ClipEnded;
}

}  // namespace

// Example: a story ends with relaxing on and autoplay, repeat, favourites and both stops off. The
// event is ClipEnded and the row to Lullaby is taken; when that lullaby ends, the next state is
// Ended.
EndOfStory::Outcome EndOfStory::atEndOfClip(const Situation& s) {
    Outcome out;
    out.event = eventOf(s);
    // Put ahead of the row's effects, and also when the stop isn't reached yet, since the row
    // itself never lists it.
    if (counts(s)) out.effects.push_back(Effect::CountTowardsStop);
    for (const Row& row : kRows) {
        bool stateHolds = row.from == State::Same || row.from == s.state;
        if (!stateHolds || row.event != out.event || !row.guard(s)) continue;
        out.next = row.to == State::Same ? s.state : row.to;
        // Only the first count items belong to the row. The unused ones are zero, which is
        // CountTowardsStop, so copying the whole array would count extra stories.
        out.effects.insert(out.effects.end(), row.effects.items.begin(),
                           row.effects.items.begin() + static_cast<std::ptrdiff_t>(row.effects.count));
        return out;
    }
    out.next = s.state;  // not reached: the last row of each event holds always
    return out;
}

// There is no default case, so a compiler that checks switches can point out an enumerator without
// a name; the question mark is left for values outside the enum.
std::string_view EndOfStory::name(State state) {
    switch (state) {
        case State::Story: return "Story";
        case State::Lullaby: return "Lullaby";
        case State::Ended: return "Ended";
        case State::Closing: return "Closing";
        case State::Same: return "Same";
    }
    return "?";
}

std::string_view EndOfStory::name(Event event) {
    switch (event) {
        case Event::StopAfterReached: return "StopAfterReached";
        case Event::SleepTimeUp: return "SleepTimeUp";
        case Event::ClipEnded: return "ClipEnded";
    }
    return "?";
}

// The views returned by these overloads point at string literals and stay valid for the whole run.
std::string_view EndOfStory::name(Effect effect) {
    switch (effect) {
        case Effect::CountTowardsStop: return "CountTowardsStop";
        case Effect::RepeatOff: return "RepeatOff";
        case Effect::PlayLullaby: return "PlayLullaby";
        case Effect::EndEvening: return "EndEvening";
        case Effect::EndSleepTimer: return "EndSleepTimer";
        case Effect::KeepPosition: return "KeepPosition";
        case Effect::MarkEnded: return "MarkEnded";
        case Effect::EndFavoritesRun: return "EndFavoritesRun";
        case Effect::RestartClip: return "RestartClip";
        case Effect::StopLullaby: return "StopLullaby";
        case Effect::LullabyOver: return "LullabyOver";
        case Effect::ShowNext: return "ShowNext";
        case Effect::StopAndShowNext: return "StopAndShowNext";
    }
    return "?";
}

}  // namespace bk
