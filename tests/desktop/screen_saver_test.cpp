// The desktop's screen saver is held off only while a story goes on (playing, the favourites
// run, the closing countdown), under the app's name and a Croatian reason, and let go on
// pause, at the end and in the main menu: against a stand-in org.freedesktop.ScreenSaver on a
// private session bus (a real dbus-daemon).
#include <gio/gio.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <gtest/gtest.h>

#include <functional>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/screen_saver.h"
#include "player/player_rig.h"

using namespace bk;
using bk::test::PlayerRig;

namespace {

// GDBus checks incoming arguments against these signatures before it calls the handler, so onCall
// can unpack them without checking types. The signatures here and the format strings there must
// change together.
constexpr const char* kInterface = R"(<node><interface name="org.freedesktop.ScreenSaver">
  <method name="Inhibit"><arg type="s" direction="in"/><arg type="s" direction="in"/>
    <arg type="u" direction="out"/></method>
  <method name="UnInhibit"><arg type="u" direction="in"/></method>
</interface></node>)";

// One Inhibit call still in force. The cookie is what the caller must hand back to end it.
struct Hold {
    std::string app, reason;
    guint32 cookie = 0;
};

// Owns org.freedesktop.ScreenSaver on its own connection and thread, as a desktop's does.
class StandInScreenSaver {
public:
    // Waits until the thread has reported, so the local promise outlives its use there, and
    // context_ and loop_ are already set when the constructor returns.
    StandInScreenSaver() {
        std::promise<bool> ready;
        auto started = ready.get_future();
        thread_ = std::thread([this, &ready] { run(ready); });
        ok_ = started.get();
    }
    ~StandInScreenSaver() {
        g_main_context_invoke(context_, [](gpointer loop) { g_main_loop_quit(static_cast<GMainLoop*>(loop)); return FALSE; },
                              loop_);
        thread_.join();
    }
    bool ok() const { return ok_; }
    // Returns a copy made under the lock, because the bus thread may change the list while the
    // test reads it.
    std::vector<Hold> holds() {
        std::lock_guard lock(mutex_);
        return holds_;
    }
    int released() {
        std::lock_guard lock(mutex_);
        return released_;
    }

private:
    void run(std::promise<bool>& ready) {
        context_ = g_main_context_new();
        // GDBus delivers an object's calls to the context that was the thread's default when the
        // object was registered. This must therefore come before serve(), or onCall would not run
        // on this thread's loop.
        g_main_context_push_thread_default(context_);
        loop_ = g_main_loop_new(context_, FALSE);
        const gchar* address = g_getenv("DBUS_SESSION_BUS_ADDRESS");
        // A private connection, not the process's shared one, so the app's calls really travel
        // through the bus daemon as they would between two programs.
        GDBusConnection* own = address ? g_dbus_connection_new_for_address_sync(
                                             address,
                                             GDBusConnectionFlags(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                                                  G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
                                             nullptr, nullptr, nullptr)
                                       : nullptr;
        bool ok = own && serve(own);
        // Reported before the loop starts, since g_main_loop_run does not return until the loop is
        // quit. A call that arrives in between waits in the context until the loop runs.
        ready.set_value(ok);
        if (ok) g_main_loop_run(loop_);
        if (own) {
            g_dbus_connection_close_sync(own, nullptr, nullptr);
            g_object_unref(own);
        }
        g_main_loop_unref(loop_);
        g_main_context_pop_thread_default(context_);
        g_main_context_unref(context_);
    }

    bool serve(GDBusConnection* own) {
        GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(kInterface, nullptr);
        static const GDBusInterfaceVTable vtable{&StandInScreenSaver::onCall, nullptr, nullptr, {}};
        // The object is registered before the name is requested, so a caller that can see the name
        // also finds the object behind it.
        guint id = g_dbus_connection_register_object(own, "/org/freedesktop/ScreenSaver", node->interfaces[0], &vtable,
                                                     this, nullptr, nullptr);
        g_dbus_node_info_unref(node);
        GVariant* reply = g_dbus_connection_call_sync(
            own, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "RequestName",
            g_variant_new("(su)", "org.freedesktop.ScreenSaver", 4u), G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE,
            5000, nullptr, nullptr);
        // Stays 0 when the request gets no reply, so a failed call also makes the result false.
        guint32 owner = 0;
        if (reply) {
            g_variant_get(reply, "(u)", &owner);
            g_variant_unref(reply);
        }
        return id != 0 && owner == 1;
    }

    static void onCall(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* method,
                       GVariant* parameters, GDBusMethodInvocation* invocation, gpointer self) {
        auto& saver = *static_cast<StandInScreenSaver*>(self);
        std::lock_guard lock(saver.mutex_);
        if (std::string(method) == "Inhibit") {
            const gchar *app = nullptr, *reason = nullptr;
            // "&s" lends pointers into the parameters without copying. The strings in Hold make
            // the copies that outlast this call.
            g_variant_get(parameters, "(&s&s)", &app, &reason);
            // The cookie is raised before it is stored, so the first hold gets 41, and the reply
            // below sends that same number.
            saver.holds_.push_back({app, reason, ++saver.lastCookie_});
            g_dbus_method_invocation_return_value(invocation, g_variant_new("(u)", saver.lastCookie_));
            return;
        }
        // The interface has just two methods, so a call that is not Inhibit is UnInhibit.
        guint32 cookie = 0;
        g_variant_get(parameters, "(u)", &cookie);
        // A cookie that matches no hold removes nothing but is still counted as a release, so the
        // test looks at the remaining holds as well as at the count.
        std::erase_if(saver.holds_, [&](const Hold& h) { return h.cookie == cookie; });
        ++saver.released_;
        g_dbus_method_invocation_return_value(invocation, nullptr);
    }

    std::thread thread_;
    GMainContext* context_ = nullptr;
    GMainLoop* loop_ = nullptr;
    std::mutex mutex_;
    std::vector<Hold> holds_;
    guint32 lastCookie_ = 40;
    int released_ = 0;
    bool ok_ = false;
};

// A session bus of its own: a dbus-daemon started with exec alone (GTestDBus forks a watcher
// that runs this process's exit handlers, which hang once the mixer's thread has run).
class ScreenSaverHold : public ::testing::Test {
protected:
    void SetUp() override {
        gchar* daemon = g_find_program_in_path("dbus-daemon");
        if (!daemon) GTEST_SKIP() << "no dbus-daemon";
        g_free(daemon);
        // With --nofork the daemon stays in the process that was started, so pid_ is the bus
        // itself. The address goes to descriptor 1, its standard output, which the pipe below
        // captures.
        const gchar* argv[] = {"dbus-daemon", "--session", "--nofork", "--print-address=1", nullptr};
        gint out = -1;
        ASSERT_TRUE(g_spawn_async_with_pipes(nullptr, const_cast<gchar**>(argv), nullptr, G_SPAWN_SEARCH_PATH,
                                             nullptr, nullptr, &pid_, nullptr, &out, nullptr, nullptr));
        // Reading up to the line's end blocks until the daemon has printed its address, so the bus
        // is ready for connections before the test goes on.
        std::string address;
        char c = 0;
        while (::read(out, &c, 1) == 1 && c != '\n') address += c;
        ::close(out);
        ASSERT_FALSE(address.empty());
        // An unset variable and an empty one are different, so a flag is kept beside the text and
        // TearDown knows whether to restore the value or remove it.
        const char* kept = g_getenv("DBUS_SESSION_BUS_ADDRESS");
        saved_ = kept ? kept : "";
        hadAddress_ = kept != nullptr;
        g_setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), TRUE);
    }
    void TearDown() override {
        // pid_ is still 0 when SetUp skipped for want of a daemon. No process was started then and
        // the environment was not changed.
        if (!pid_) return;
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
        g_spawn_close_pid(pid_);
        if (hadAddress_) g_setenv("DBUS_SESSION_BUS_ADDRESS", saved_.c_str(), TRUE);
        else g_unsetenv("DBUS_SESSION_BUS_ADDRESS");
    }
    GPid pid_ = 0;
    std::string saved_;
    bool hadAddress_ = false;
};

constexpr auto Classic = StoryTypesEnum::ClassicStories;

}  // namespace

TEST_F(ScreenSaverHold, HeldOnlyWhileAStoryGoesOnAndLetGoOtherwise) {
    StandInScreenSaver saver;
    ASSERT_TRUE(saver.ok());
    PlayerRig rig;
    DataManager& dm = rig.dm();
    // Two favourites are needed for the run to have a moment between stories.
    dm.AddStoryTrackToFavorites(*dm.storyTracksClassicStories[0]);
    dm.AddStoryTrackToFavorites(*dm.storyTracksClassicStories[1]);
    ScreenSaverInhibitor inhibitor;
    // The window backend does this every frame.
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            rig.frames(1);
            inhibitor.follow(rig.app().platform().screen.keepAwake);
        }
    };
    // The steps share one rig and run in order, each from the state the last one left: the second
    // Space resumes only because the first one paused.
    struct Step {
        const char* what;
        std::function<void()> act;
        bool held;
    } steps[] = {
        {"the main menu", [] {}, false},
        {"a story playing", [&] { rig.openAndPlay(Classic, 0); }, true},
        {"paused", [&] { rig.cmd("key Space"); }, false},
        {"playing again", [&] { rig.cmd("key Space"); }, true},
        {"ended, no autoplay", [&] {
             // With autoplay on, the end of this story could lead into another, and the hold would
             // rightly stay.
             dm.isAutoplayingOn = false;
             ASSERT_TRUE(rig.runToEndOfClip());
         }, false},
        {"back in the main menu", [&] { rig.panelElement().setActive(false); }, false},
        {"the favourites run", [&] {
             dm.isPlayAllFavorites = true;
             rig.open(StoryTypesEnum::FavoriteStories, 0);
             rig.panel().OnClickNoLul();
         }, true},
        {"between two favourites", [&] { ASSERT_TRUE(rig.runToEndOfClip()); }, true},
        {"the closing countdown", [&] {
             ASSERT_TRUE(rig.runUntil([&] { return rig.panel().isQuitAppStarted; }, 40));
         }, true},
        {"the countdown cancelled by a tap", [&] {
             rig.cmd("touch down 0 500 900");
             rig.frames(1);
             rig.cmd("touch up 0");
         }, false},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        frames(2);
        std::vector<Hold> holds = saver.holds();
        // follow() runs again on each frame with the same wish, so exactly one hold also shows
        // that repeated calls do not pile up holds.
        ASSERT_EQ(holds.size(), step.held ? 1u : 0u);
        EXPECT_EQ(inhibitor.inhibiting(), step.held);
        if (step.held) {
            EXPECT_EQ(holds[0].app, "Bajkolin");
            EXPECT_EQ(holds[0].reason, "Priča se reproducira");
        }
    }
    // The steps let go three times: at the pause, at the end without autoplay and when the
    // countdown is cancelled. The favourites run, the gap between its stories and the countdown
    // are all held steps.
    EXPECT_GE(saver.released(), 3) << "every hold is given back with its own cookie";
}

TEST_F(ScreenSaverHold, WithoutTheServiceTheStorySimplyPlays) {
    ScreenSaverInhibitor inhibitor;
    inhibitor.follow(true);
    EXPECT_FALSE(inhibitor.inhibiting());
    inhibitor.follow(false);
    inhibitor.follow(true);
    EXPECT_FALSE(inhibitor.inhibiting());
}
