// The desktop's media controls through MPRIS on the session bus (GDBus). The bus name is
// owned only while the player is shown; requests are handled on the app's thread when the
// frame loop pumps GLib's default context. Seeks and stop go to the player as requests; the
// volume is the mixer's, within the parent's ceiling.
#include <gio/gio.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/log.h"
#include "engine/audio/output_gain.h"
#include "engine/media_session.h"

namespace bk {

namespace {

constexpr const char* kBusName = "org.mpris.MediaPlayer2.bajkolin";
constexpr const char* kObjectPath = "/org/mpris/MediaPlayer2";
// Each story shown gets a track id of its own, so a SetPosition meant for the one before is
// recognised as stale.
constexpr const char* kTrackIdPrefix = "/hr/bajkolin/Bajkolin/story/";
constexpr const char* kPlayerInterface = "org.mpris.MediaPlayer2.Player";
constexpr double kMicroseconds = 1e6;

// GDBus checks a call's arguments against this description before it reaches onMethod, so command
// can unpack them without a check of its own. registerObjects takes the two interfaces by their
// order here, and a property added here needs a branch in property() too.
constexpr const char* kIntrospection = R"(
<node>
  <interface name="org.mpris.MediaPlayer2">
    <method name="Raise"/>
    <method name="Quit"/>
    <property name="CanQuit" type="b" access="read"/>
    <property name="CanRaise" type="b" access="read"/>
    <property name="HasTrackList" type="b" access="read"/>
    <property name="Identity" type="s" access="read"/>
    <property name="DesktopEntry" type="s" access="read"/>
    <property name="SupportedUriSchemes" type="as" access="read"/>
    <property name="SupportedMimeTypes" type="as" access="read"/>
  </interface>
  <interface name="org.mpris.MediaPlayer2.Player">
    <method name="Next"/>
    <method name="Previous"/>
    <method name="Pause"/>
    <method name="PlayPause"/>
    <method name="Stop"/>
    <method name="Play"/>
    <method name="Seek"><arg direction="in" name="Offset" type="x"/></method>
    <method name="SetPosition">
      <arg direction="in" name="TrackId" type="o"/><arg direction="in" name="Position" type="x"/>
    </method>
    <method name="OpenUri"><arg direction="in" name="Uri" type="s"/></method>
    <signal name="Seeked"><arg name="Position" type="x"/></signal>
    <property name="PlaybackStatus" type="s" access="read"/>
    <property name="Rate" type="d" access="readwrite"/>
    <property name="Metadata" type="a{sv}" access="read"/>
    <property name="Volume" type="d" access="readwrite"/>
    <property name="Position" type="x" access="read"/>
    <property name="MinimumRate" type="d" access="read"/>
    <property name="MaximumRate" type="d" access="read"/>
    <property name="CanGoNext" type="b" access="read"/>
    <property name="CanGoPrevious" type="b" access="read"/>
    <property name="CanPlay" type="b" access="read"/>
    <property name="CanPause" type="b" access="read"/>
    <property name="CanSeek" type="b" access="read"/>
    <property name="CanControl" type="b" access="read"/>
  </interface>
</node>)";

std::string fileUri(const std::string& path) {
    if (path.empty()) return {};
    gchar* uri = g_filename_to_uri(path.c_str(), nullptr, nullptr);
    std::string out = uri ? uri : "";
    g_free(uri);
    return out;
}

// Holding busName_ is what counts as being shown: publish brings the objects and the name up,
// withdraw takes them down, and this can be repeated on the same connection. Calls from the
// desktop arrive in the static callbacks while pump runs. They find the session through the plain
// pointer given at registration, so the objects have to be unregistered before it dies.
class MprisSession final : public MediaSession {
public:
    // Takes over the caller's references to bus and node, which the destructor gives back; gain is
    // only borrowed and must outlive the session.
    MprisSession(GDBusConnection* bus, GDBusNodeInfo* node, OutputGain& gain) : bus_(bus), node_(node), gain_(gain) {}
    ~MprisSession() override {
        // Must come first, as withdraw still sends over bus_.
        withdraw();
        g_dbus_node_info_unref(node_);
        g_object_unref(bus_);
    }

    void publish(const MediaMetadata& metadata) override {
        // Compared before the copy, since afterwards the two would be equal. Publishing the same
        // metadata again keeps the track id and sends nothing.
        bool changed = !(metadata == metadata_);
        metadata_ = metadata;
        if (changed) ++track_;
        if (!registered()) {
            if (!gaveUp_) registerObjects();
            return;
        }
        if (changed) propertiesChanged("Metadata", metadataVariant());
    }

    void setState(PlaybackState state) override {
        if (state == state_) return;
        state_ = state;
        // The state is kept even while nothing is registered, so a later registration answers with
        // the right one.
        if (registered()) propertiesChanged("PlaybackStatus", statusVariant());
    }

    void seeked(double seconds) override {
        MediaSession::seeked(seconds);
        if (!registered()) return;
        // MPRIS sends no change signal for Position; clients reckon it themselves from the last
        // known place, and this is how they learn of a jump.
        g_dbus_connection_emit_signal(bus_, nullptr, kObjectPath, kPlayerInterface, "Seeked",
                                      g_variant_new("(x)", microseconds(seconds)), nullptr);
    }

    // Also undoes a registration that failed halfway, so each part copes with being absent: no
    // name, or an id still 0. The name goes before the objects, so that no client finds it with
    // nothing behind it. metadata_, track_ and gaveUp_ stay as they are.
    void withdraw() override {
        dropRequests();
        if (!busName_.empty()) releaseName();
        busName_.clear();
        for (guint& id : objectIds_) {
            if (id) g_dbus_connection_unregister_object(bus_, id);
            id = 0;
        }
        g_dbus_connection_flush_sync(bus_, nullptr, nullptr);
    }

    void pump() override {
        // FALSE means do not wait: each turn handles what is ready, and the loop ends when nothing
        // is. The context is GLib's default one, so other sources attached to it run here too.
        while (g_main_context_iteration(nullptr, FALSE)) {
        }
        // A changed ceiling changes what the volume reads.
        double volume = gain_.volume();
        // Checked after the requests, so a volume set by a client in this pump is announced in the
        // same one, as the value the mixer really took.
        if (registered() && volume != shownVolume_) propertiesChanged("Volume", g_variant_new_double(volume));
        shownVolume_ = volume;
    }

private:
    bool registered() const { return !busName_.empty(); }

    // Objects first, name last: a client that sees the name appear can call at once. A failure
    // sets gaveUp_ and undoes the rest through withdraw, and as nothing clears the flag, this
    // session does not try again.
    void registerObjects() {
        static const GDBusInterfaceVTable vtable = {&MprisSession::onMethod, &MprisSession::onProperty,
                                                    &MprisSession::onSetProperty, {}};
        for (int i = 0; i < 2; ++i) {
            GError* error = nullptr;
            objectIds_[i] = g_dbus_connection_register_object(bus_, kObjectPath, node_->interfaces[i], &vtable, this,
                                                              nullptr, &error);
            if (!objectIds_[i]) {
                Log::warning(std::string("Media controls unavailable: ") + (error ? error->message : "?"));
                g_clear_error(&error);
                gaveUp_ = true;
                withdraw();
                return;
            }
        }
        // A second app on another data folder shows up beside the first, as the interface
        // has it, rather than waiting in the queue for the plain name.
        std::string instance = std::string(kBusName) + ".instance" + std::to_string(::getpid());
        // With process id 4321 the second choice is org.mpris.MediaPlayer2.bajkolin.instance4321.
        // The word before the number is needed, as a part of a bus name may not begin with a
        // digit.
        for (const std::string& name : {std::string(kBusName), instance}) {
            if (requestName(name)) {
                busName_ = name;
                return;
            }
        }
        Log::warning("Media controls unavailable: no bus name could be had");
        gaveUp_ = true;
        withdraw();
    }

    // The name, at once and without queueing; false when somebody else has it.
    bool requestName(const std::string& name) {
        constexpr guint32 kDoNotQueue = 4, kPrimaryOwner = 1;
        GError* error = nullptr;
        // Blocks the app's thread for up to 5000 ms. The call takes over the floating argument
        // tuple, so only the reply or the error has to be released.
        GVariant* reply = g_dbus_connection_call_sync(
            bus_, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "RequestName",
            g_variant_new("(su)", name.c_str(), kDoNotQueue), G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, 5000,
            nullptr, &error);
        if (!reply) {
            Log::warning(std::string("Media controls: cannot ask for ") + name + ": " + (error ? error->message : "?"));
            g_clear_error(&error);
            return false;
        }
        guint32 result = 0;
        g_variant_get(reply, "(u)", &result);
        g_variant_unref(reply);
        // An answer alone is not success: the bus also replies, with another number, when the name
        // is taken.
        return result == kPrimaryOwner;
    }

    void releaseName() {
        GVariant* reply = g_dbus_connection_call_sync(
            bus_, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "ReleaseName",
            g_variant_new("(s)", busName_.c_str()), G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, 5000, nullptr,
            nullptr);
        if (reply) g_variant_unref(reply);
    }

    GVariant* statusVariant() const {
        switch (state_) {
            case PlaybackState::Playing: return g_variant_new_string("Playing");
            case PlaybackState::Paused: return g_variant_new_string("Paused");
            case PlaybackState::Stopped: break;
        }
        return g_variant_new_string("Stopped");
    }

    GVariant* metadataVariant() const {
        GVariantBuilder b;
        g_variant_builder_init(&b, G_VARIANT_TYPE("a{sv}"));
        g_variant_builder_add(&b, "{sv}", "mpris:trackid", g_variant_new_object_path(trackId().c_str()));
        g_variant_builder_add(&b, "{sv}", "xesam:title", g_variant_new_string(metadata_.title.c_str()));
        g_variant_builder_add(&b, "{sv}", "mpris:length",
                              g_variant_new_int64(microseconds(metadata_.lengthSeconds)));
        std::string art = fileUri(metadata_.artPath);
        if (!art.empty()) g_variant_builder_add(&b, "{sv}", "mpris:artUrl", g_variant_new_string(art.c_str()));
        return g_variant_builder_end(&b);
    }

    // Whole microseconds for the bus: 12.5 s gives 12500000, -3 s gives 0, and so do NaN and
    // infinity, which llround has no result for.
    static gint64 microseconds(double seconds) {
        return std::isfinite(seconds) ? std::llround(std::max(seconds, 0.0) * kMicroseconds) : 0;
    }

    // With track_ at 3 the id ends in story/3.
    std::string trackId() const { return kTrackIdPrefix + std::to_string(track_); }

    // For properties of the player interface only. A floating value is taken over by the builder,
    // so callers pass a fresh one. The nullptr in the signal is the empty list of invalidated
    // names, as the new value travels along.
    void propertiesChanged(const char* name, GVariant* value) {
        GVariantBuilder changed;
        g_variant_builder_init(&changed, G_VARIANT_TYPE("a{sv}"));
        g_variant_builder_add(&changed, "{sv}", name, value);
        g_dbus_connection_emit_signal(bus_, nullptr, kObjectPath, "org.freedesktop.DBus.Properties",
                                      "PropertiesChanged",
                                      g_variant_new("(sa{sv}as)", kPlayerInterface, &changed, nullptr), nullptr);
    }

    // Gives a new value, or nullptr for a name not known here, which onProperty turns into an
    // error. Both interfaces share this list, as their property names do not clash.
    GVariant* property(const std::string& name) const {
        if (name == "CanQuit" || name == "CanRaise" || name == "HasTrackList") return g_variant_new_boolean(FALSE);
        if (name == "CanGoNext" || name == "CanGoPrevious" || name == "CanPlay" || name == "CanPause" ||
            name == "CanSeek" || name == "CanControl")
            return g_variant_new_boolean(TRUE);
        if (name == "Identity") return g_variant_new_string("Bajkolin");
        if (name == "DesktopEntry") return g_variant_new_string(BAJKOLIN_DESKTOP_ENTRY);
        if (name == "SupportedUriSchemes" || name == "SupportedMimeTypes") return g_variant_new_strv(nullptr, 0);
        if (name == "PlaybackStatus") return statusVariant();
        if (name == "Metadata") return metadataVariant();
        if (name == "Rate" || name == "MinimumRate" || name == "MaximumRate") return g_variant_new_double(1.0);
        if (name == "Volume") return g_variant_new_double(gain_.volume());
        if (name == "Position") return g_variant_new_int64(microseconds(position()));
        return nullptr;
    }

    // Seeks and Stop become requests; the other buttons go out as app keys and are dropped while
    // onCommand is unset. A method with no branch, such as Raise, has no effect.
    void command(const std::string& method, GVariant* parameters) {
        if (method == "Seek") {
            gint64 offset = 0;
            g_variant_get(parameters, "(x)", &offset);
            // The offset is signed: -10000000 asks for ten seconds back.
            request({MediaRequest::Kind::SeekBy, double(offset) / kMicroseconds});
        } else if (method == "SetPosition") {
            const gchar* track = nullptr;
            gint64 at = 0;
            // The & borrows the string from parameters, so track is not freed. In a story of 120
            // s, 90000000 becomes a seek to 90.0 s and 130000000 is dropped.
            g_variant_get(parameters, "(&ox)", &track, &at);
            // A stale track id or a place outside the story is ignored, as the interface says.
            if (trackId() == track && at >= 0 && double(at) <= metadata_.lengthSeconds * kMicroseconds)
                request({MediaRequest::Kind::SeekTo, double(at) / kMicroseconds});
        } else if (method == "Stop") {
            request({MediaRequest::Kind::Stop});
        } else if (onCommand) {
            if (method == "PlayPause") onCommand(AppKey::PlayPause);
            else if (method == "Play") onCommand(AppKey::Play);
            else if (method == "Pause") onCommand(AppKey::Pause);
            else if (method == "Next") onCommand(AppKey::Next);
            else if (method == "Previous") onCommand(AppKey::Previous);
        }
    }

    static void onMethod(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* method,
                         GVariant* parameters, GDBusMethodInvocation* invocation, gpointer self) {
        static_cast<MprisSession*>(self)->command(method, parameters);
        // Answers even a call that command ignored, so the caller does not wait until it times
        // out. An empty reply fits, as no method in the description returns anything.
        g_dbus_method_invocation_return_value(invocation, nullptr);
    }

    static gboolean onSetProperty(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* name,
                                  GVariant* value, GError** error, gpointer self) {
        auto& session = *static_cast<MprisSession*>(self);
        // Stories play at their own pace: a rate is taken and only 1.0 is ever kept.
        if (std::string(name) == "Rate" && g_variant_is_of_type(value, G_VARIANT_TYPE_DOUBLE)) return TRUE;
        if (std::string(name) != "Volume" || !g_variant_is_of_type(value, G_VARIANT_TYPE_DOUBLE)) {
            g_set_error(error, G_DBUS_ERROR, G_DBUS_ERROR_PROPERTY_READ_ONLY, "%s cannot be set", name);
            return FALSE;
        }
        session.gain_.setVolume(float(g_variant_get_double(value)));
        return TRUE;
    }

    static GVariant* onProperty(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* name,
                                GError** error, gpointer self) {
        GVariant* value = static_cast<MprisSession*>(self)->property(name);
        // GDBus needs either a value, which it takes over, or an error to send to the caller.
        if (!value) g_set_error(error, G_DBUS_ERROR, G_DBUS_ERROR_UNKNOWN_PROPERTY, "No property %s", name);
        return value;
    }

    GDBusConnection* bus_;
    GDBusNodeInfo* node_;
    std::string busName_;  // the name held while the player is shown; empty otherwise
    bool gaveUp_ = false;  // no name to be had: not asked again every frame
    guint objectIds_[2] = {0, 0};
    OutputGain& gain_;
    MediaMetadata metadata_;
    // Goes up with each changed metadata and is not reset by withdraw, so a later story does not
    // get an earlier one's id.
    std::uint64_t track_ = 0;
    PlaybackState state_ = PlaybackState::Stopped;
    double shownVolume_ = -1;
};

}  // namespace

// Gives nullptr when there is no session bus or the description cannot be parsed, so the caller
// has to check before using it.
std::unique_ptr<MediaSession> makeDesktopMediaSession(OutputGain& gain) {
    GError* error = nullptr;
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
    if (!bus) {
        Log::info("No session bus; the desktop's media controls are off");
        g_clear_error(&error);
        return nullptr;
    }
    // GLib ends the whole process when the shared bus connection closes, unless told otherwise;
    // losing the bus must not stop the app.
    g_dbus_connection_set_exit_on_close(bus, FALSE);
    GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(kIntrospection, &error);
    if (!node) {
        Log::error(std::string("Media controls: ") + (error ? error->message : "bad interface"));
        g_clear_error(&error);
        g_object_unref(bus);
        return nullptr;
    }
    return std::make_unique<MprisSession>(bus, node, gain);
}

}  // namespace bk
