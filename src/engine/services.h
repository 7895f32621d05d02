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
    // True when the desktop took it (no share sheet there): the caller tells the parent
    // where the picture and the text went.
    bool share(const Share& share);
    // Set by the window backend: hands a share to the desktop; true when the text reached
    // the clipboard.
    std::function<bool(const Share&)> shareOnDesktop;
    // Whether the last share the desktop took reached the clipboard.
    bool lastShareCopied() const { return lastShareCopied_; }
    void logEvent(const AnalyticsEvent& event);
    std::string packageIdentifier;  // from the deployment settings

    // Push notifications: the app subscribes; the platform (or the driver) raises them.
    std::function<void(const std::string& token)> onTokenReceived;
    std::function<void(const std::string& from, const std::string& body)> onMessageReceived;

    // The desktop opens links with xdg-open (never through a shell); headless only records.
    bool actOnDesktop = false;

    // A link that did not open, for the screen to tell the parent: refused by the link
    // check, no xdg-open to start, or xdg-open gave up (no browser or mail program).
    struct OpenFailure {
        enum class Kind { Refused, NoOpener, OpenerFailed };
        Kind kind = Kind::Refused;
        bool mail = false;
        bool operator==(const OpenFailure&) const = default;
    };
    // The failures since the last call (the finished openers are looked at first).
    std::vector<OpenFailure> takeOpenFailures();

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
    struct Opener {
        int pid = 0;
        bool mail = false;
    };
    std::vector<Opener> openers_;  // xdg-open processes not yet reaped
    std::vector<OpenFailure> failures_;
    bool lastShareCopied_ = false;
    std::vector<Share> shares_;
    std::vector<AnalyticsEvent> analytics_;
};

}  // namespace bk
