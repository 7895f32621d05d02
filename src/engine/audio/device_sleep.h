#pragma once
// When the sound device may sleep: after a short grace with no voice playing, so that a
// silent app stops mixing silence (SDL's sound thread would wake about 47 times a second),
// and again the moment a voice plays. Time is the frame clock's.

namespace bk {

class DeviceSleep {
public:
    static constexpr double kGraceSeconds = 0.5;

    // Called once a frame with whether any voice plays and the frame clock's time; true
    // while the device should be open.
    bool wantOpen(bool audible, double now);

private:
    double silentSince_ = -1;  // < 0: something plays
};

}  // namespace bk
