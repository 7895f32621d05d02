/*
 * Opens the desktop portal's file dialog over D-Bus and collects the user's choice later, without
 * blocking while the dialog is up. open() subscribes to the request's Response signal and then
 * makes the call. The signal is delivered only when poll() runs the default main context, and
 * onResponse then stores the paths in State. Because that handler holds a raw pointer to State,
 * the subscription has to end before State goes.
 */
#include "engine/file_chooser.h"

#include <gio/gio.h>

#include <utility>

#include "engine/log.h"

namespace bk {

struct FileChooser::State {
    GDBusConnection* bus = nullptr;
    guint subscription = 0;
    bool waiting = false;
    // Unset means no answer to hand out; an empty list is an answer too, for a cancelled dialog or
    // one with no local files.
    std::optional<std::vector<std::string>> chosen;
};

namespace {

void onResponse(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*, GVariant* parameters,
                gpointer data) {
    auto* state = static_cast<FileChooser::State*>(data);
    guint32 response = 2;
    GVariant* results = nullptr;
    g_variant_get(parameters, "(u@a{sv})", &response, &results);
    std::vector<std::string> paths;
    const gchar** uris = nullptr;
    if (response == 0 && results && g_variant_lookup(results, "uris", "^a&s", &uris)) {
        for (const gchar** u = uris; u && *u; ++u) {
            // Only local files: a portal may also hand out other kinds of address.
            if (gchar* path = g_filename_from_uri(*u, nullptr, nullptr)) {
                paths.emplace_back(path);
                g_free(path);
            }
        }
        // The lookup allocates only the array; its strings belong to results, so results is
        // released after the loop.
        g_free(uris);
    }
    if (results) g_variant_unref(results);
    state->chosen = std::move(paths);
    state->waiting = false;
}

// Keeps a single subscription: the previous one is dropped first, so a late answer on an older
// path cannot reach State.
void listen(FileChooser::State& state, const std::string& request) {
    if (state.subscription) g_dbus_connection_signal_unsubscribe(state.bus, state.subscription);
    state.subscription = g_dbus_connection_signal_subscribe(
        state.bus, "org.freedesktop.portal.Desktop", "org.freedesktop.portal.Request", "Response", request.c_str(),
        nullptr, G_DBUS_SIGNAL_FLAGS_NO_MATCH_RULE, onResponse, &state, nullptr);
}

}  // namespace

FileChooser::FileChooser() : state_(std::make_unique<State>()) {}

FileChooser::~FileChooser() {
    if (state_->bus && state_->subscription) g_dbus_connection_signal_unsubscribe(state_->bus, state_->subscription);
    if (state_->bus) g_object_unref(state_->bus);
}

bool FileChooser::waiting() const { return state_->waiting; }

// While a dialog is pending, this reports success without opening a second one, and the new title
// and parent are ignored.
bool FileChooser::open(const std::string& title, const std::string& parent) {
    if (state_->waiting) return true;
    GError* error = nullptr;
    if (!state_->bus) state_->bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
    if (!state_->bus) {
        Log::warning(std::string("File chooser: no session bus: ") + (error ? error->message : "unknown"));
        g_clear_error(&error);
        return false;
    }
    // The request's path is known before the call, so no response can be missed.
    std::string sender = g_dbus_connection_get_unique_name(state_->bus) + 1;
    // The portal builds request paths from the caller's bus name: ":1.42" loses its colon above
    // and becomes "1_42" here.
    for (char& c : sender) {
        if (c == '.') c = '_';
    }
    const std::string token = "bajkolin_import";
    std::string path = "/org/freedesktop/portal/desktop/request/" + sender + "/" + token;
    listen(*state_, path);

    GVariantBuilder options;
    g_variant_builder_init(&options, G_VARIANT_TYPE("a{sv}"));
    g_variant_builder_add(&options, "{sv}", "handle_token", g_variant_new_string(token.c_str()));
    g_variant_builder_add(&options, "{sv}", "multiple", g_variant_new_boolean(TRUE));
    GVariantBuilder filters;
    g_variant_builder_init(&filters, G_VARIANT_TYPE("a(sa(us))"));
    GVariantBuilder patterns;
    g_variant_builder_init(&patterns, G_VARIANT_TYPE("a(us)"));
    // Glob patterns match case-sensitively, and cameras and phones name files in capitals.
    for (const char* p : {"*.wav", "*.flac", "*.ogg", "*.oga", "*.opus", "*.mp3"}) {
        g_variant_builder_add(&patterns, "(us)", 0u, p);
        // "*.wav" also goes in as "*.WAV"; a mixed form such as "*.Wav" matches neither.
        gchar* upper = g_ascii_strup(p, -1);
        g_variant_builder_add(&patterns, "(us)", 0u, upper);
        g_free(upper);
    }
    // The format string takes the patterns builder itself and ends it, while "{sv}" below needs a
    // finished value, hence the explicit end there.
    g_variant_builder_add(&filters, "(sa(us))", "Snimke", &patterns);
    g_variant_builder_add(&options, "{sv}", "filters", g_variant_builder_end(&filters));
    // The five-second limit covers only the portal's reply with a request handle, not the time the
    // user takes to choose.
    GVariant* reply = g_dbus_connection_call_sync(
        state_->bus, "org.freedesktop.portal.Desktop", "/org/freedesktop/portal/desktop",
        "org.freedesktop.portal.FileChooser", "OpenFile",
        g_variant_new("(ssa{sv})", parent.c_str(), title.c_str(), &options),
        G_VARIANT_TYPE("(o)"), G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, &error);
    if (!reply) {
        Log::warning(std::string("File chooser: the desktop portal did not answer: ") +
                     (error ? error->message : "unknown"));
        g_clear_error(&error);
        return false;
    }
    const gchar* request = nullptr;
    // The handle is borrowed from reply, so reply is released only after the comparison and
    // listen() are done with it.
    g_variant_get(reply, "(&o)", &request);
    // A portal older than the handle_token rule names its own request.
    if (request && path != request) listen(*state_, request);
    g_variant_unref(reply);
    // Drops an earlier choice that was never polled. This request's answer cannot be lost here,
    // since it is dispatched only from poll().
    state_->chosen.reset();
    state_->waiting = true;
    return true;
}

std::optional<std::vector<std::string>> FileChooser::poll() {
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
    if (state_->waiting || !state_->chosen) return std::nullopt;
    // The exchange empties the slot, so a choice is handed out once and the next poll gives null.
    return std::exchange(state_->chosen, std::nullopt);
}

}  // namespace bk
