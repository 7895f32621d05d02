// The end-of-clip table: each case a situation and what must follow from it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/EndOfStory.h"

namespace bk {
namespace {

using State = EndOfStory::State;
using Event = EndOfStory::Event;
using Effect = EndOfStory::Effect;
using Situation = EndOfStory::Situation;

// Situations built from a readable list of what is on.
struct On {
    // The defaults describe a story playing with nothing switched on, so a row of the table names
    // only what differs: {.state = State::Lullaby, .relaxing = true} leaves the rest off.
    // Designated initialisers must follow the order of declaration, so moving a field here can
    // stop rows from compiling.
    State state = State::Story;
    int stopAfter = 0;
    int endedTowardsStop = 0;
    bool timerUp = false, repeat = false, autoplay = false, relaxing = false;
    bool favorites = false, last = false, repeatLullaby = false;
};

// Every field of On has to be carried over here. One that is forgotten leaves the Situation at its
// own default, and the rows that set it would then test something other than what they say.
Situation situation(const On& on) {
    Situation s;
    s.state = on.state;
    s.stopAfterStories = on.stopAfter;
    s.storiesEndedTowardsStop = on.endedTowardsStop;
    // The timer's time is already up and it waits for the clip to finish; a timer still counting
    // down is not what this flag means.
    s.sleepTimerWaiting = on.timerUp;
    s.repeat = on.repeat;
    s.autoplay = on.autoplay;
    s.relaxing = on.relaxing;
    s.favoritesRun = on.favorites;
    s.lastFavorite = on.last;
    s.repeatLullaby = on.repeatLullaby;
    return s;
}

// Joins the names with single spaces in the order of the list, so comparing the text also compares
// the order. An empty list gives an empty string.
std::string names(const std::vector<Effect>& effects) {
    std::string out;
    for (Effect e : effects) out += std::string(out.empty() ? "" : " ") + std::string(EndOfStory::name(e));
    return out;
}

// The power saver counts towards its overlay only while sound goes on.
bool soundGoesOn(State next) { return next == State::Story || next == State::Lullaby; }

// The effects are one string in the form that names() produces. Their order, spelling and single
// spaces all count.
struct Case {
    const char* what;
    On on;
    Event event;
    State next;
    const char* effects;
};

// endedTowardsStop is the count before the present clip. With stopAfter 2 and 1 already ended, the
// story ending now makes 1 + 1 = 2 and the stop is reached; with 0 it makes 1 and the evening goes
// on. A lullaby adds nothing: at 1 of 2 the next story follows, while at 1 of 1 the stop was
// reached by the story before it, so the lullaby's end closes the evening without another
// CountTowardsStop.
const Case kCases[] = {
    // Autoplay and relaxing music, no plan for the evening.
    {"autoplay: the next story waits", {.autoplay = true}, Event::ClipEnded, State::Ended,
     "KeepPosition MarkEnded ShowNext"},
    {"nothing on: stop at the end", {}, Event::ClipEnded, State::Ended, "KeepPosition MarkEnded StopAndShowNext"},
    {"relaxing without autoplay: the lullaby", {.relaxing = true}, Event::ClipEnded, State::Lullaby,
     "KeepPosition MarkEnded PlayLullaby"},
    {"relaxing without autoplay: the lullaby's end stops", {.state = State::Lullaby, .relaxing = true},
     Event::ClipEnded, State::Ended, "KeepPosition MarkEnded StopLullaby StopAndShowNext"},
    {"autoplay and relaxing: the lullaby", {.autoplay = true, .relaxing = true}, Event::ClipEnded, State::Lullaby,
     "KeepPosition MarkEnded PlayLullaby"},
    {"autoplay and relaxing: after the lullaby the next story",
     {.state = State::Lullaby, .autoplay = true, .relaxing = true}, Event::ClipEnded, State::Ended,
     "KeepPosition MarkEnded ShowNext LullabyOver"},
    {"relaxing turned off during the lullaby", {.state = State::Lullaby, .autoplay = true}, Event::ClipEnded,
     State::Ended, "KeepPosition MarkEnded ShowNext"},
    // Repeat.
    {"repeat starts the story again", {.repeat = true, .autoplay = true, .relaxing = true}, Event::ClipEnded,
     State::Story, "KeepPosition RestartClip"},
    {"repeat during the lullaby plays it again", {.state = State::Lullaby, .repeat = true, .relaxing = true},
     Event::ClipEnded, State::Lullaby, "KeepPosition RestartClip"},
    // The favourites run.
    {"favourites: no lullaby between stories", {.autoplay = true, .relaxing = true, .favorites = true},
     Event::ClipEnded, State::Ended, "KeepPosition MarkEnded ShowNext"},
    {"favourites: the lullaby after the last", {.autoplay = true, .relaxing = true, .favorites = true, .last = true},
     Event::ClipEnded, State::Lullaby, "KeepPosition MarkEnded PlayLullaby"},
    {"favourites: the last lullaby ends the run",
     {.state = State::Lullaby, .autoplay = true, .relaxing = true, .favorites = true, .last = true},
     Event::ClipEnded, State::Closing, "KeepPosition MarkEnded EndFavoritesRun StopAndShowNext"},
    {"favourites: the last lullaby again while asked to",
     {.state = State::Lullaby, .autoplay = true, .relaxing = true, .favorites = true, .last = true,
      .repeatLullaby = true},
     Event::ClipEnded, State::Lullaby, "KeepPosition MarkEnded PlayLullaby"},
    {"favourites without lullaby: the last story ends the run", {.autoplay = true, .favorites = true, .last = true},
     Event::ClipEnded, State::Closing, "KeepPosition MarkEnded EndFavoritesRun StopAndShowNext"},
    {"favourites: repeat holds the last story", {.repeat = true, .autoplay = true, .favorites = true, .last = true},
     Event::ClipEnded, State::Story, "KeepPosition RestartClip"},
    // Stop after N stories.
    {"stop after 2: the first counts and goes on", {.stopAfter = 2, .autoplay = true}, Event::ClipEnded,
     State::Ended, "CountTowardsStop KeepPosition MarkEnded ShowNext"},
    {"stop after 2: the second ends the evening", {.stopAfter = 2, .endedTowardsStop = 1, .autoplay = true},
     Event::StopAfterReached, State::Closing,
     "CountTowardsStop RepeatOff EndEvening KeepPosition MarkEnded StopAndShowNext"},
    {"stop after 1 with repeat: repeat gives way", {.stopAfter = 1, .repeat = true, .autoplay = true},
     Event::StopAfterReached, State::Closing,
     "CountTowardsStop RepeatOff EndEvening KeepPosition MarkEnded StopAndShowNext"},
    {"stop after 1 with relaxing: the lullaby first", {.stopAfter = 1, .autoplay = true, .relaxing = true},
     Event::StopAfterReached, State::Lullaby, "CountTowardsStop RepeatOff KeepPosition MarkEnded PlayLullaby"},
    {"stop after 1: the lullaby's end ends the evening",
     {.state = State::Lullaby, .stopAfter = 1, .endedTowardsStop = 1, .autoplay = true, .relaxing = true},
     Event::StopAfterReached, State::Closing, "RepeatOff EndEvening KeepPosition MarkEnded StopAndShowNext"},
    {"stop after 1 between favourites: the lullaby at once",
     {.stopAfter = 1, .autoplay = true, .relaxing = true, .favorites = true}, Event::StopAfterReached,
     State::Lullaby, "CountTowardsStop RepeatOff PlayLullaby"},
    {"a lullaby does not count towards the stop",
     {.state = State::Lullaby, .stopAfter = 2, .endedTowardsStop = 1, .autoplay = true, .relaxing = true},
     Event::ClipEnded, State::Ended, "KeepPosition MarkEnded ShowNext LullabyOver"},
    // The sleep timer.
    {"timer: the clip it waited for ends the evening", {.timerUp = true, .autoplay = true}, Event::SleepTimeUp,
     State::Closing, "EndSleepTimer KeepPosition MarkEnded StopAndShowNext"},
    {"timer: no lullaby after its time", {.timerUp = true, .autoplay = true, .relaxing = true}, Event::SleepTimeUp,
     State::Closing, "EndSleepTimer KeepPosition MarkEnded StopAndShowNext"},
    {"timer with repeat: the countdown, the clip again", {.timerUp = true, .repeat = true}, Event::SleepTimeUp,
     State::Story, "EndSleepTimer KeepPosition RestartClip"},
    {"timer and stop reached together", {.stopAfter = 1, .timerUp = true, .autoplay = true},
     Event::StopAfterReached, State::Closing,
     "CountTowardsStop RepeatOff EndEvening EndSleepTimer KeepPosition MarkEnded StopAndShowNext"},
    {"timer and stop reached with relaxing: no lullaby", {.stopAfter = 1, .timerUp = true, .relaxing = true},
     Event::StopAfterReached, State::Closing,
     "CountTowardsStop RepeatOff EndSleepTimer KeepPosition MarkEnded StopAndShowNext"},
};

// The rows also fix which setting wins. Repeat beats autoplay, relaxing music and the end of the
// favourites run, but gives way to the stop after N stories. The sleep timer alone ends its
// countdown and lets repeat go on. When timer and stop fall on the same clip, the event is
// StopAfterReached, both are dealt with, and the timer rules out the lullaby that relaxing music
// would have brought.
TEST(EndOfStory, TableOfSituations) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        EndOfStory::Outcome out = EndOfStory::atEndOfClip(situation(c.on));
        // Events and states are compared by name so that a failure prints readable words instead
        // of raw enum values.
        EXPECT_EQ(EndOfStory::name(out.event), EndOfStory::name(c.event));
        EXPECT_EQ(EndOfStory::name(out.next), EndOfStory::name(c.next));
        // A missing, extra or misplaced effect fails the row. In the table KeepPosition comes
        // before RestartClip, PlayLullaby and StopAndShowNext wherever they appear together.
        EXPECT_EQ(names(out.effects), c.effects);
    }
}

// The power saver's overlay waits for sound: every end that leaves nothing playing has
// marked the end (no longer playing), and every one that goes on starts a clip.
TEST(EndOfStory, SoundGoesOnExactlyWhenAClipStarts) {
    // Runs over the same table, so a row added for the first test is held to this rule as well.
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        EndOfStory::Outcome out = EndOfStory::atEndOfClip(situation(c.on));
        // Only PlayLullaby and RestartClip count as starting a clip. ShowNext does not: its rows
        // go to State::Ended, where the next story waits.
        bool starts = false, marked = false;
        for (Effect e : out.effects) {
            starts = starts || e == Effect::PlayLullaby || e == Effect::RestartClip;
            marked = marked || e == Effect::MarkEnded;
        }
        // The check works both ways: a next state of Story or Lullaby without a clip started
        // fails, and so does a clip started on the way to Ended or Closing.
        EXPECT_EQ(soundGoesOn(out.next), starts);
        // MarkEnded is required only when nothing starts. Repeat goes on without it, and so does
        // the stop between favourites, whose effects are CountTowardsStop RepeatOff PlayLullaby.
        if (!starts) {
            EXPECT_TRUE(marked);
        }
        // The end of a clip has to name a definite state. A repeated story yields Story although
        // it was Story before; soundGoesOn would take Same for silence.
        EXPECT_NE(out.next, State::Same);
    }
}

}  // namespace
}  // namespace bk
