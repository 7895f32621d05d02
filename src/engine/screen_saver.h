#pragma once
// Holds the desktop's screen saver off while the app asks for it (a story playing, the
// closing countdown), through org.freedesktop.ScreenSaver on the session bus, under the
// app's own name and a reason the desktop shows. Released as soon as it is not asked for.

#include <cstdint>
#include <memory>
#include <string>

namespace bk {

class ScreenSaverInhibitor {
public:
    static constexpr const char* kAppName = "Bajkolin";
    static constexpr const char* kReason = "Priča se reproducira";

    ScreenSaverInhibitor();
    ~ScreenSaverInhibitor();
    ScreenSaverInhibitor(const ScreenSaverInhibitor&) = delete;
    ScreenSaverInhibitor& operator=(const ScreenSaverInhibitor&) = delete;

    // Called every frame with what the app wants; the bus is only spoken to on a change.
    void follow(bool keepAwake);
    bool inhibiting() const { return cookie_ != 0; }

private:
    void inhibit();
    void release();

    struct Bus;
    std::unique_ptr<Bus> bus_;
    std::uint32_t cookie_ = 0;
    bool wanted_ = false;
    bool unavailable_ = false;  // no service: said once, not asked again
};

}  // namespace bk
