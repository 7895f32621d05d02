/*
 * Formats play times and reports the screen diagonal, which CanvasManager computes.
 */
#include "common/Utility.h"

#include <cmath>
#include <cstdio>

#include "common/CanvasManager.h"
#include "engine/log.h"

namespace bk {

std::string Utility::FormatTime(float seconds) {
    int minutes = static_cast<int>(std::floor(seconds / 60.0f));
    // For 125.7 seconds, minutes is 2 and 5.7 is left over, giving "02:05". Hours are not split
    // off: 3600 gives "60:00".
    int rest = static_cast<int>(std::floor(seconds - float(minutes) * 60.0f));
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d:%02d", minutes, rest);
    return buf;
}

float Utility::DeviceDiagonalSizeInInches() {
    float inches = CanvasManager::DeviceDiagonalSizeInInches();
    char buf[64];
    std::snprintf(buf, sizeof buf, "%g", double(inches));
    Log::info(std::string("Getting device inches: ") + buf);
    return inches;
}

}  // namespace bk
