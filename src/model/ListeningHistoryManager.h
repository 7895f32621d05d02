#pragma once
// What each child listened to, day by day: the seconds a story played and the listens
// counted per story, for the parents' chart. Kept for the last kDaysKept days.
//
// Listening time gathers in memory while a story plays, by the day of the wall clock (the
// start moment moved on by the frame clock), and is written when a listen is counted or a
// story is left, so a story heard across midnight counts on both days.

#include <vector>

#include "engine/scene/component.h"
#include "records/ListeningDay.h"

namespace bk {

class ListeningHistoryManager final : public Component {
public:
    std::string_view typeName() const override { return "ListeningHistoryManager"; }
    void describe(Inspector& in) override;
    void start() override;
    void onApplicationQuit() override;

    static constexpr int kDaysKept = 400;

    // Sorted by child, then day.
    std::vector<ListeningDay> listeningDays;

    // Today's day number by the wall clock.
    int Today() const;
    // A story of `child` played for `seconds` more (every frame while it plays).
    void AddListeningTime(int child, float seconds);
    // A listen of the story was counted: the time so far and the listen are written.
    void CountListen(int child, int storyType, int storyId);
    // The story was left: the time gathered so far is written.
    void FlushListening();

    // Minutes heard on each of the `days` days up to and including `lastDay`, oldest first.
    std::vector<float> MinutesPerDay(int child, int lastDay, int days) const;
    // Whole minutes (rounded) heard from the Monday of `day`'s week to `day`.
    int MinutesInWeekOf(int child, int day) const;
    // The stories with the most listens, most first (ties: the lower type, then id, first).
    std::vector<StoryListens> MostHeard(int child, int most) const;
    // A deleted profile's days go; the later profiles' move down one place.
    void ForgetChild(int child);

private:
    struct Pending {
        int child = 0;
        int day = 0;
        double seconds = 0;
    };
    ListeningDay& DayOf(int child, int day);
    const ListeningDay* FindDay(int child, int day) const;
    bool MovePendingIntoDays();
    // Days older than the kept window go; true when some went.
    bool DropDaysOutOfWindow();
    void Save();

    std::vector<Pending> pending_;
    bool loaded_ = false;
};

}  // namespace bk
