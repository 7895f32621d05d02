#pragma once
// Links, sharing, analytics and push notifications, recorded for the driver.

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace bk {

// Links, share sheet, analytics and push notifications. Everything is recorded so the
// driver can read it; the desktop form also acts.
class Services {
public:
    struct Share {
        std::string file, subject, text;
    };
    struct AnalyticsEvent {
        std::string name;
        std::vector<std::pair<std::string, std::string>> params;
    };

    // Opens (desktop) and records http, https and mailto links; anything else is refused
    // with a warning.
    void openLink(const std::string& url);
    static bool isOpenableLink(std::string_view url);
    void share(const Share& share);
    // Set by the window backend: hands a share to the desktop (no share sheet there).
    std::function<void(const Share&)> shareOnDesktop;
    void logEvent(const AnalyticsEvent& event);
    std::string packageIdentifier;  // from the deployment settings

    // Push notifications: the app subscribes; the platform (or the driver) raises them.
    std::function<void(const std::string& token)> onTokenReceived;
    std::function<void(const std::string& from, const std::string& body)> onMessageReceived;

    // The desktop opens links with xdg-open (never through a shell); headless only records.
    bool actOnDesktop = false;

    const std::vector<std::string>& links() const { return links_; }
    const std::vector<Share>& shares() const { return shares_; }
    const std::vector<AnalyticsEvent>& analytics() const { return analytics_; }

    Services() = default;
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;
    ~Services();

private:
    void startOpener(const std::string& url);
    void reapOpeners();

    std::vector<std::string> links_;
    std::vector<int> openers_;  // xdg-open processes not yet reaped
    std::vector<Share> shares_;
    std::vector<AnalyticsEvent> analytics_;
};

}  // namespace bk
