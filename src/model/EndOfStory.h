#pragma once
// What happens when the clip in the player ends: one table of (state, event, guard) →
// (state, effects). The player gives the situation and carries the effects out in order;
// it decides nothing itself.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace bk {

class EndOfStory {
public:
    // What was sounding when the clip ended, and what the player does next.
    enum class State : std::uint8_t {
        Story,    // a story (or a recording) plays
        Lullaby,  // the relaxing music after a story
        Ended,    // the next-story panel and the play button wait
        Closing,  // the evening is over: the closing countdown runs
        Same,     // (as a target) the clip that ended starts again
    };

    // What the end of the clip means, the first that holds: the stop-after count is reached,
    // the sleep timer's time is up, or just the end of the clip.
    enum class Event : std::uint8_t { StopAfterReached, SleepTimeUp, ClipEnded };

    enum class Effect : std::uint8_t {
        CountTowardsStop,  // one more story towards "stop after N"
        RepeatOff,         // the parent asked for the end: repeat would start it again
        PlayLullaby,
        EndEvening,        // settings held, play-all and autoplay off, the closing countdown
        EndSleepTimer,     // the timer is spent; the evening ends with it
        KeepPosition,      // heard to its end: the kept position is forgotten
        MarkEnded,         // the replay look, the info panel down, no longer playing
        EndFavoritesRun,   // the end-of-favourites panel and the closing countdown
        RestartClip,       // repeat is on
        StopLullaby,
        LullabyOver,
        ShowNext,          // the next-story panel and the play button
        StopAndShowNext,   // the same, with the slider back at its start
    };

    struct Situation {
        State state = State::Story;  // Story or Lullaby
        int stopAfterStories = 0;    // 0: off
        int storiesEndedTowardsStop = 0;
        bool sleepTimerWaiting = false;  // time is up; the clip was heard to its end
        bool repeat = false;
        bool autoplay = false;
        bool relaxing = false;
        bool favoritesRun = false;
        bool lastFavorite = false;
        bool repeatLullaby = false;  // at the end of the favourites run
    };

    struct Outcome {
        Event event = Event::ClipEnded;
        State next = State::Same;
        std::vector<Effect> effects;
    };

    static Outcome atEndOfClip(const Situation& s);

    static std::string_view name(State state);
    static std::string_view name(Event event);
    static std::string_view name(Effect effect);
};

}  // namespace bk
