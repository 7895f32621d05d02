/*
 * Measures silence from its first inaudible frame, and starts the grace over if the clock steps
 * back.
 */
#include "engine/audio/device_sleep.h"

namespace bk {

bool DeviceSleep::wantOpen(bool audible, double now) {
    if (audible) {
        silentSince_ = -1;
        return true;
    }
    if (silentSince_ < 0 || now < silentSince_) silentSince_ = now;
    return now - silentSince_ < kGraceSeconds;
}

}  // namespace bk
