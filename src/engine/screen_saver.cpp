/*
 * Asks the screen saver service for a hold when the wanted state turns on, and gives it back when
 * that turns off or the object goes. The cookie from the service stands for the hold: nonzero
 * means held, and release() hands it back. After one failed attempt to get a hold, no more are
 * made for the life of the object.
 */
#include "engine/screen_saver.h"

#include <gio/gio.h>

#include "engine/log.h"

namespace bk {

namespace {
constexpr const char* kService = "org.freedesktop.ScreenSaver";
constexpr const char* kPath = "/org/freedesktop/ScreenSaver";
// The calls block their thread, so this bounds how long a silent service can stall it.
constexpr int kTimeoutMs = 2000;
}  // namespace

struct ScreenSaverInhibitor::Bus {
    GDBusConnection* connection = nullptr;
    ~Bus() {
        if (connection) g_object_unref(connection);
    }
};

ScreenSaverInhibitor::ScreenSaverInhibitor() : bus_(std::make_unique<Bus>()) {}

// Defined here because deleting Bus needs its full type. The hold is given back before the
// connection is dropped.
ScreenSaverInhibitor::~ScreenSaverInhibitor() { release(); }

void ScreenSaverInhibitor::follow(bool keepAwake) {
    if (keepAwake == wanted_) return;
    // Stored before the call, so a failed request is not repeated every frame.
    wanted_ = keepAwake;
    if (keepAwake) inhibit();
    else release();
}

void ScreenSaverInhibitor::inhibit() {
    if (unavailable_ || cookie_) return;
    GError* error = nullptr;
    // Connected on first need and kept for later calls. On failure the call below is skipped and
    // the error explains why.
    if (!bus_->connection) bus_->connection = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
    GVariant* reply = bus_->connection ? g_dbus_connection_call_sync(
                                             bus_->connection, kService, kPath, kService, "Inhibit",
                                             g_variant_new("(ss)", kAppName, kReason), G_VARIANT_TYPE("(u)"),
                                             G_DBUS_CALL_FLAGS_NONE, kTimeoutMs, nullptr, &error)
                                       : nullptr;
    if (!reply) {
        Log::info(std::string("The screen saver cannot be held off while a story plays: ") +
                  (error ? error->message : "no session bus"));
        g_clear_error(&error);
        unavailable_ = true;
        return;
    }
    g_variant_get(reply, "(u)", &cookie_);
    g_variant_unref(reply);
    Log::info("Screen saver held off while the story plays");
}

void ScreenSaverInhibitor::release() {
    if (!cookie_ || !bus_->connection) return;
    GError* error = nullptr;
    GVariant* reply = g_dbus_connection_call_sync(bus_->connection, kService, kPath, kService, "UnInhibit",
                                                  g_variant_new("(u)", cookie_), nullptr, G_DBUS_CALL_FLAGS_NONE,
                                                  kTimeoutMs, nullptr, &error);
    // Cleared even if the call failed: a cookie left behind would make inhibit() return early the
    // next time a hold is wanted.
    cookie_ = 0;
    if (!reply) {
        Log::warning(std::string("The screen saver's hold could not be released: ") +
                     (error ? error->message : "unknown"));
        g_clear_error(&error);
        return;
    }
    g_variant_unref(reply);
}

}  // namespace bk
