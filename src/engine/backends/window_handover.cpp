/*
 * Lets a second start on the same data folder bring the running window forward over the D-Bus
 * session bus. The running app registers an object and asks for a bus name derived from the
 * folder; a later start derives the same name and calls Show on it. That call is dispatched only
 * while the running app pumps, so its frame loop must keep calling pump for the caller to get an
 * answer.
 */
#include "engine/backends/window_handover.h"

#include <gio/gio.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/log.h"

namespace bk {

namespace {

constexpr const char* kObjectPath = "/org/bajkolin/Window";
constexpr const char* kInterface = "org.bajkolin.Window";
constexpr const char* kIntrospection = R"(
<node>
  <interface name="org.bajkolin.Window">
    <method name="Show"/>
  </interface>
</node>)";

// One name per data folder: two folders may each have their app running.
std::string busNameFor(const std::filesystem::path& dataDir) {
    std::error_code ec;
    // Different spellings of one folder, such as through a symlink, must reach the same name, so
    // the path is resolved first.
    std::string path = std::filesystem::weakly_canonical(dataDir, ec).string();
    if (ec) path = dataDir.string();
    std::uint64_t h = 1469598103934665603ull;
    // Both processes must compute the same value, which std::hash does not promise between runs.
    for (unsigned char c : path) h = (h ^ c) * 1099511628211ull;
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
    // Part of a bus name may not begin with a digit, and the hex may, hence the "d" before it.
    return std::string("org.bajkolin.Window.d") + hex;
}

class BusHandOver final : public WindowHandOver {
public:
    BusHandOver(GDBusConnection* bus, GDBusNodeInfo* node, std::function<void()> show)
        : bus_(bus), node_(node), show_(std::move(show)) {}
    ~BusHandOver() override {
        // The ids stay 0 for steps that start did not reach. Unregistering comes before the bus is
        // released, since the registration holds a plain pointer to this object.
        if (ownerId_) g_bus_unown_name(ownerId_);
        if (objectId_) g_dbus_connection_unregister_object(bus_, objectId_);
        g_dbus_node_info_unref(node_);
        g_object_unref(bus_);
    }
    void pump() override {
        // FALSE keeps each iteration from blocking, so the loop ends once nothing is ready.
        while (g_main_context_iteration(nullptr, FALSE)) {
        }
    }
    bool start(const std::string& name) {
        static const GDBusInterfaceVTable vtable = {&BusHandOver::onMethod, nullptr, nullptr, {}};
        GError* error = nullptr;
        objectId_ = g_dbus_connection_register_object(bus_, kObjectPath, node_->interfaces[0], &vtable, this, nullptr,
                                                      &error);
        if (!objectId_) {
            Log::warning(std::string("A second start cannot hand over: ") + (error ? error->message : "?"));
            g_clear_error(&error);
            return false;
        }
        // Asked for after the object is registered, so whoever finds the name finds Show behind
        // it. Ownership is settled later; true does not mean the name is held yet.
        ownerId_ = g_bus_own_name_on_connection(bus_, name.c_str(), G_BUS_NAME_OWNER_FLAGS_NONE, nullptr, nullptr,
                                                nullptr, nullptr);
        return true;
    }

private:
    // Runs on the app's thread when the frame loop pumps GLib's default context.
    static void onMethod(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*, GVariant*,
                         GDBusMethodInvocation* invocation, gpointer self) {
        Log::info("Another start on this data folder handed over; the window comes to the front");
        if (auto& show = static_cast<BusHandOver*>(self)->show_) show();
        // The caller blocks until this reply, so it is sent even when show is empty.
        g_dbus_method_invocation_return_value(invocation, nullptr);
    }

    GDBusConnection* bus_;
    GDBusNodeInfo* node_;
    std::function<void()> show_;
    guint ownerId_ = 0, objectId_ = 0;
};

}  // namespace

std::unique_ptr<WindowHandOver> WindowHandOver::serve(const std::filesystem::path& dataDir,
                                                      std::function<void()> show) {
    GError* error = nullptr;
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
    if (!bus) {
        Log::info("No session bus; a second start cannot hand over to this window");
        g_clear_error(&error);
        return nullptr;
    }
    // GLib would otherwise end the process when the session bus connection closes.
    g_dbus_connection_set_exit_on_close(bus, FALSE);
    GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(kIntrospection, nullptr);
    auto handOver = std::make_unique<BusHandOver>(bus, node, std::move(show));
    if (!handOver->start(busNameFor(dataDir))) return nullptr;
    return handOver;
}

bool askRunningWindowToShow(const std::filesystem::path& dataDir) {
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
    if (!bus) return false;
    GError* error = nullptr;
    // With no owner of the name this fails instead of launching a service; an owner that does not
    // answer within 2000 ms also counts as none.
    GVariant* reply = g_dbus_connection_call_sync(bus, busNameFor(dataDir).c_str(), kObjectPath, kInterface, "Show",
                                                  nullptr, nullptr, G_DBUS_CALL_FLAGS_NO_AUTO_START, 2000, nullptr,
                                                  &error);
    g_clear_error(&error);
    g_object_unref(bus);
    if (!reply) return false;
    g_variant_unref(reply);
    return true;
}

}  // namespace bk
