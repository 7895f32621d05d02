/*
 * Hooks the platform's push callbacks up to two handlers that each write one log line. start()
 * installs lambdas that hold this object and the destructor takes them out again, so the services
 * must outlive it.
 */
#include "services/FirebaseNotificationManager.h"

#include "engine/scene/engine.h"
#include "engine/log.h"
#include "engine/platform.h"

namespace bk {

namespace {
// The sender comes from outside: control characters could forge further log lines.
std::string Printable(const std::string& text) {
    std::string out = text;
    for (char& c : out) {
        // Where char is signed, bytes from 0x80 up would compare as negative and UTF-8 letters
        // would turn into '?'. With this step only control characters change: "a\nb" becomes
        // "a?b".
        unsigned char u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) c = '?';
    }
    return out;
}
}  // namespace

void FirebaseNotificationManager::describe(Inspector& in) {
    in.op("OnTokenReceived", &FirebaseNotificationManager::OnTokenReceived);
    in.op("OnMessageReceived", &FirebaseNotificationManager::OnMessageReceived);
}

void FirebaseNotificationManager::start() {
    services_ = &engine().platform().services;
    services_->onTokenReceived = [this](const std::string& token) { OnTokenReceived(token); };
    services_->onMessageReceived = [this](const std::string& from, const std::string&) { OnMessageReceived(from); };
}

FirebaseNotificationManager::~FirebaseNotificationManager() {
    // Null as long as start() has not run; then there is nothing to unhook.
    if (!services_) return;
    services_->onTokenReceived = nullptr;
    services_->onMessageReceived = nullptr;
}

void FirebaseNotificationManager::OnTokenReceived(const std::string&) {
    Log::info("Received Registration Token: ");
}

void FirebaseNotificationManager::OnMessageReceived(const std::string& sender) {
    Log::info("Received a new message from: " + Printable(sender));
}

}  // namespace bk
