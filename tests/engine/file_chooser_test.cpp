// The file chooser against a stand-in for the desktop portal on a private session bus (a real
// dbus-daemon): what the app asks for, and what it takes from the answer.
#include <gio/gio.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <future>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/file_chooser.h"

using namespace bk;

namespace {

// GDBus checks each incoming call against this description before calling onCall, so answer() can
// unpack "(ssa{sv})" without testing the types itself. The Response signal is not listed: it
// belongs to the Request interface, and emitting a signal needs no registered object.
constexpr const char* kInterface = R"(<node><interface name="org.freedesktop.portal.FileChooser">
  <method name="OpenFile"><arg type="s" direction="in"/><arg type="s" direction="in"/>
    <arg type="a{sv}" direction="in"/><arg type="o" direction="out"/></method>
</interface></node>)";

// What the portal will say to the next calls. The cases below use 0 for a choice made and 1 for a
// dialog cancelled, and a cancelled answer may still carry uris.
struct Answer {
    guint32 response = 0;
    std::vector<std::string> uris;
    bool ownRequestPath = false;  // as portals did before handle_token
};

// The arguments of the latest OpenFile call, overwritten by each new one. token is empty when the
// options had no handle_token, and patterns holds those of all filters in one flat list.
struct Asked {
    std::string parent, title, token;
    bool multiple = false;
    std::vector<std::string> patterns;
};

// Owns org.freedesktop.portal.Desktop on its own connection and thread, answers OpenFile with
// the request's path and then sends Response to the caller alone, as the desktop's portal does.
class StandInPortal {
public:
    StandInPortal() {
        std::promise<bool> ready;
        auto started = ready.get_future();
        // The thread starts in the constructor's body, when every member has its initial value,
        // and borrows ready by reference. The wait for the result below keeps that local alive
        // until it is set, and makes context_ and loop_ visible to this thread.
        thread_ = std::thread([this, &ready] { run(ready); });
        ok_ = started.get();
    }
    ~StandInPortal() {
        // The portal's thread owns context_ while it serves, so the quit is queued there and runs
        // inside g_main_loop_run. A direct quit made before the loop had started would be
        // forgotten, and the join would never end.
        g_main_context_invoke(context_, [](gpointer loop) { g_main_loop_quit(static_cast<GMainLoop*>(loop)); return FALSE; },
                              loop_);
        thread_.join();
    }
    bool ok() const { return ok_; }
    // Runs on the test's thread while answer() reads on the portal's, hence the lock. The answer
    // stays in force until replaced, so set it before the chooser opens.
    void setAnswer(Answer answer) {
        std::lock_guard lock(mutex_);
        answer_ = std::move(answer);
    }
    Asked asked() {
        std::lock_guard lock(mutex_);
        return asked_;
    }

private:
    void run(std::promise<bool>& ready) {
        context_ = g_main_context_new();
        // GDBus delivers method calls to the context that is the thread's default when the object
        // is registered. Without this push before serve(), onCall would be queued for a context
        // that this thread does not run.
        g_main_context_push_thread_default(context_);
        loop_ = g_main_loop_new(context_, FALSE);
        // Not the shared session connection: the app's own must stay apart from the portal's.
        const gchar* address = g_getenv("DBUS_SESSION_BUS_ADDRESS");
        // The message bus flag makes GDBus greet the bus and get a unique name, which it needs
        // before it can request a well-known one. With no address set, own stays null and the
        // constructor reports failure through ok().
        GDBusConnection* own = address ? g_dbus_connection_new_for_address_sync(
                                             address,
                                             GDBusConnectionFlags(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                                                  G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
                                             nullptr, nullptr, nullptr)
                                       : nullptr;
        bool ok = own && serve(own);
        // Reached on failure too, since the constructor blocks until a value is set.
        ready.set_value(ok);
        if (ok) g_main_loop_run(loop_);
        if (own) {
            // Closing the connection makes the bus drop the portal's name, so a later portal can
            // become its owner.
            g_dbus_connection_close_sync(own, nullptr, nullptr);
            g_object_unref(own);
        }
        g_main_loop_unref(loop_);
        g_main_context_pop_thread_default(context_);
        g_main_context_unref(context_);
    }

    bool serve(GDBusConnection* own) {
        GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(kInterface, nullptr);
        static const GDBusInterfaceVTable vtable{&StandInPortal::onCall, nullptr, nullptr, {}};
        // The object is registered before the name is requested, so a caller who finds the name
        // also finds the object.
        guint id = g_dbus_connection_register_object(own, "/org/freedesktop/portal/desktop", node->interfaces[0],
                                                     &vtable, this, nullptr, nullptr);
        // The registration holds its own reference to the interface description.
        g_dbus_node_info_unref(node);
        GVariant* reply = g_dbus_connection_call_sync(
            own, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "RequestName",
            g_variant_new("(su)", "org.freedesktop.portal.Desktop", 4u), G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE,
            5000, nullptr, nullptr);
        // Stays 0 when the request fails, which then counts as not being the owner.
        guint32 owner = 0;
        if (reply) {
            g_variant_get(reply, "(u)", &owner);
            g_variant_unref(reply);
        }
        return id != 0 && owner == 1;  // the primary owner
    }

    // Holds one reference to the connection and one to the parameters, because a delayed answer
    // outlives the call that made it. respond() releases both and deletes the struct.
    struct Response {
        GDBusConnection* connection;
        std::string to, path;
        GVariant* parameters;
    };
    static gboolean respond(gpointer data) {
        auto* r = static_cast<Response*>(data);
        g_dbus_connection_emit_signal(r->connection, r->to.c_str(), r->path.c_str(), "org.freedesktop.portal.Request",
                                      "Response", r->parameters, nullptr);
        g_variant_unref(r->parameters);
        g_object_unref(r->connection);
        delete r;
        // Makes the timer fire once; a second run would use the deleted struct. The direct call
        // from answer() ignores the value.
        return G_SOURCE_REMOVE;
    }

    static void onCall(GDBusConnection* connection, const gchar* sender, const gchar*, const gchar*, const gchar*,
                       GVariant* parameters, GDBusMethodInvocation* invocation, gpointer self) {
        static_cast<StandInPortal*>(self)->answer(connection, sender, parameters, invocation);
    }

    void answer(GDBusConnection* connection, const gchar* sender, GVariant* parameters,
                GDBusMethodInvocation* invocation) {
        const gchar *parent = nullptr, *title = nullptr, *token = nullptr;
        GVariant* options = nullptr;
        // "&s" borrows the text from parameters, while "@a{sv}" hands over a new reference to
        // options. token is borrowed from options in turn, so options is released only at the end.
        g_variant_get(parameters, "(&s&s@a{sv})", &parent, &title, &options);
        gboolean multiple = FALSE;
        g_variant_lookup(options, "handle_token", "&s", &token);
        g_variant_lookup(options, "multiple", "b", &multiple);
        std::vector<std::string> patterns;
        if (GVariant* filters = g_variant_lookup_value(options, "filters", G_VARIANT_TYPE("a(sa(us))"))) {
            GVariantIter* each = nullptr;
            const gchar* name = nullptr;
            GVariantIter outer;
            g_variant_iter_init(&outer, filters);
            // g_variant_iter_next allocates a new inner iterator for each filter and leaves it to
            // the caller, so it is freed on every turn.
            while (g_variant_iter_next(&outer, "(&sa(us))", &name, &each)) {
                guint32 kind = 0;
                const gchar* pattern = nullptr;
                while (g_variant_iter_next(each, "(u&s)", &kind, &pattern)) patterns.emplace_back(pattern);
                g_variant_iter_free(each);
            }
            g_variant_unref(filters);
        }
        Answer answer;
        {
            // The request is recorded before the reply goes out, so a test that has received its
            // files reads the request of that same call.
            std::lock_guard lock(mutex_);
            asked_ = {parent, title, token ? token : "", multiple == TRUE, patterns};
            answer = answer_;
        }
        // The unique name loses its colon and its dots become underscores: ":1.42" with the token
        // "t" gives ".../request/1_42/t". The app can work out the same path and listen before it
        // calls.
        std::string caller = sender + 1;
        for (char& c : caller) {
            if (c == '.') c = '_';
        }
        std::string path = "/org/freedesktop/portal/desktop/request/" + caller + "/" +
                           (answer.ownRequestPath || !token ? std::string("portal_7") : std::string(token));
        g_dbus_method_invocation_return_value(invocation, g_variant_new("(o)", path.c_str()));
        GVariantBuilder results;
        g_variant_builder_init(&results, G_VARIANT_TYPE("a{sv}"));
        std::vector<const char*> uris;
        for (const auto& u : answer.uris) uris.push_back(u.c_str());
        // The length -1 below makes GLib count up to this null.
        uris.push_back(nullptr);
        g_variant_builder_add(&results, "{sv}", "uris", g_variant_new_strv(uris.data(), -1));
        // A new GVariant is floating; sinking it makes the reference Response's own, so emitting
        // the signal does not consume it.
        auto* response = new Response{g_object_ref(connection), sender, path,
                                      g_variant_ref_sink(g_variant_new("(ua{sv})", answer.response, &results))};
        // A portal that names its own request can only be heard once its path is known: the
        // user's choosing takes that long. Otherwise the answer follows the reply at once.
        if (answer.ownRequestPath) {
            GSource* later = g_timeout_source_new(200);
            g_source_set_callback(later, &StandInPortal::respond, response, nullptr);
            // g_timeout_add would attach to the global default context, which the portal's thread
            // does not run.
            g_source_attach(later, g_main_context_get_thread_default());
            g_source_unref(later);
        } else {
            respond(response);
        }
        g_variant_unref(options);
    }

    // answer_ and asked_ are shared between two threads and touched only under mutex_.
    Answer answer_;
    std::thread thread_;
    GMainContext* context_ = nullptr;
    GMainLoop* loop_ = nullptr;
    std::mutex mutex_;
    Asked asked_;
    bool ok_ = false;
};

// Gives each test a bus of its own. g_test_dbus_up sets DBUS_SESSION_BUS_ADDRESS, which
// StandInPortal reads, so the portal has to be made in the test's body.
class PortalFileChooser : public ::testing::Test {
protected:
    void SetUp() override {
        gchar* daemon = g_find_program_in_path("dbus-daemon");
        if (!daemon) GTEST_SKIP() << "no dbus-daemon";
        g_free(daemon);
        bus_ = g_test_dbus_new(G_TEST_DBUS_NONE);
        g_test_dbus_up(bus_);
    }
    void TearDown() override {
        // TearDown runs after a skipped SetUp as well, and then there is no bus.
        if (!bus_) return;
        g_test_dbus_down(bus_);
        g_object_unref(bus_);
    }
    // What the chooser hands over, polled as the frames would; null if nothing came.
    static std::optional<std::vector<std::string>> chosen(FileChooser& chooser) {
        // At least five seconds of polling, well beyond the 200 ms of the delayed answer. An empty
        // list is returned as an answer too, so a cancelled dialog differs from silence.
        for (int k = 0; k < 5000; ++k) {
            if (auto files = chooser.poll()) return files;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return std::nullopt;
    }

    GTestDBus* bus_ = nullptr;
};

}  // namespace

TEST_F(PortalFileChooser, TakesTheLocalFilesOfTheAnswerAndNamesItsWindow) {
    struct Case {
        const char* what;
        Answer answer;
        // The first case expects "%20" decoded to a space and the https entry dropped with the
        // order kept. The second sends a file along with the cancel, so a chooser that ignored the
        // response code would fail.
        std::vector<std::string> expected;
    } cases[] = {
        {"chosen, one of them not a local file",
         {0, {"file:///home/baka/Snimke/Crvenkapica%20baka.wav", "https://example.com/story.mp3", "file:///tmp/b.mp3"}},
         {"/home/baka/Snimke/Crvenkapica baka.wav", "/tmp/b.mp3"}},
        {"cancelled in the dialog", {1, {"file:///tmp/b.mp3"}}, {}},
        {"a portal that names its own request", {0, {"file:///tmp/c.ogg"}, true}, {"/tmp/c.ogg"}},
    };
    StandInPortal portal;
    ASSERT_TRUE(portal.ok());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        portal.setAnswer(c.answer);
        // A new chooser for each case, against one portal, so no case can pass on a request left
        // over from the one before.
        FileChooser chooser;
        ASSERT_TRUE(chooser.open("Dodaj snimku", "x11:3a00007"));
        EXPECT_TRUE(chooser.waiting());
        auto files = chosen(chooser);
        ASSERT_TRUE(files.has_value());
        EXPECT_EQ(*files, c.expected);
        EXPECT_FALSE(chooser.waiting());
        Asked asked = portal.asked();
        EXPECT_EQ(asked.parent, "x11:3a00007");
        EXPECT_EQ(asked.title, "Dodaj snimku");
        EXPECT_TRUE(asked.multiple);
        EXPECT_FALSE(asked.token.empty());
        for (const char* pattern : {"*.wav", "*.WAV", "*.flac", "*.FLAC", "*.ogg", "*.opus", "*.OPUS", "*.mp3", "*.MP3"}) {
            EXPECT_NE(std::find(asked.patterns.begin(), asked.patterns.end(), pattern), asked.patterns.end()) << pattern;
        }
    }
}

// The bus is running but nobody owns the portal's name. open() itself has to report that, with no
// polling, and must not leave the chooser waiting.
TEST_F(PortalFileChooser, NoPortalOnTheBusIsSaidAtOnce) {
    FileChooser chooser;
    EXPECT_FALSE(chooser.open("Dodaj snimku"));
    EXPECT_FALSE(chooser.waiting());
}
