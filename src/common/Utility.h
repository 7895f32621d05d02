#pragma once
#include <string>

namespace bk {

// Small helpers shared by the player screens.
struct Utility {
    // "mm:ss": whole minutes, then the whole seconds left over, each at least two digits.
    static std::string FormatTime(float seconds);
    // The screen diagonal, logged.
    static float DeviceDiagonalSizeInInches();
};

}  // namespace bk
