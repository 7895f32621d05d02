#pragma once
// The platform services the app talks to. Each has a desktop and a headless form; the
// difference is set up by the backend (which link opener, where folders are).

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/inspect.h"
#include "engine/media_session.h"

namespace bk {

struct Screen {
    int width = 1080, height = 1920;  // pixels
    float dpi = 420;
    std::optional<int> sleepTimeoutSeconds = 30;  // empty: never sleep
    void setSleepNever() { sleepTimeoutSeconds.reset(); }
};

// Takes the whole-file replaces of one change that spans several files, so that they reach
// the disk in one commit (storage's multi-file commit); reads see what it holds.
class WriteCollector {
public:
    virtual ~WriteCollector() = default;
    // False when the path is not one it commits (outside the data folder): written at once.
    virtual bool collect(const std::filesystem::path& path, std::string_view bytes) = 0;
    virtual const std::string* pending(const std::filesystem::path& path) const = 0;
};

// The app's private data folder and its cache folder.
class Files {
public:
    // Clears temporary files that a killed run left in the data folder.
    Files(std::filesystem::path dataDir, std::filesystem::path cacheDir);
    const std::filesystem::path& dataDir() const { return dataDir_; }
    const std::filesystem::path& cacheDir() const { return cacheDir_; }

    // Names are relative to the data folder; a leading "/" is allowed ("/profilesList.xml").
    std::filesystem::path pathOf(std::string_view name) const;
    // Anything in the file's place (a directory or a dangling link too): it must then be read
    // or moved aside, never silently written over.
    bool exists(std::string_view name) const;
    // The whole file, at most maxBytes; null with the reason in `error` otherwise.
    std::optional<std::string> read(std::string_view name, std::string& error,
                                    std::size_t maxBytes = kStateFileBytes) const;
    std::optional<std::string> read(std::string_view name) const;
    // Whole-file write that replaces atomically: temp file beside it, flush, rename, flush the
    // folder. Refused for a file that could not be moved aside in this run.
    bool write(std::string_view name, std::string_view bytes) const;
    // Moves an unreadable file (or whatever is in its place) aside as NAME.bad, replacing an
    // older one. When that fails the file stays as it is and is not written again in this run.
    bool moveAside(std::string_view name) const;
    // Keeps a copy of the file as NAME.bad (for a file read in part: its next save drops the
    // rest). When that fails the file is not written again in this run.
    bool copyAside(std::string_view name) const;
    bool isHeld(std::string_view name) const;
    // A store that depends on one that could not be read is not written in this run, so that
    // nothing is "corrected" from missing data (logged once, with the reason).
    void holdReadOnly(std::string_view name, const std::string& because) const;

    static constexpr std::size_t kStateFileBytes = 4u << 20;
    // The file as it is on disk, and its atomic replace, past any collector.
    static std::optional<std::string> readFile(const std::filesystem::path& path);
    static bool writeFileAtomic(const std::filesystem::path& path, std::string_view bytes);
    // The same through this folder's collector: what it holds is read, what it takes is
    // written with the rest of its change.
    std::optional<std::string> readPath(const std::filesystem::path& path) const;
    [[nodiscard]] bool writePath(const std::filesystem::path& path, std::string_view bytes) const;
    // While a collector is installed, the writes above hand it the bytes (null: write at once).
    void collectWritesInto(WriteCollector* collector) const { collector_ = collector; }
    WriteCollector* collector() const { return collector_; }
    // NAME.PID.tmp: two processes never share a temporary, even on one folder.
    static std::filesystem::path temporaryPathFor(const std::filesystem::path& path);
    // Creates the file (never through a link or over an existing one), writes it whole and
    // flushes it; on failure nothing is left and `error` says why.
    [[nodiscard]] static bool writeNewFileSynced(const std::filesystem::path& path, std::string_view bytes, std::string& error);
    static bool syncFolder(const std::filesystem::path& dir);
    // The rename half of moveAside, for files outside the data folder's names.
    static bool moveAsidePath(const std::filesystem::path& path, std::string& error);
    // Removes NAME.tmp files (and links) of killed runs from a folder.
    static void clearStaleTemporaries(const std::filesystem::path& dir);

private:
    std::filesystem::path dataDir_, cacheDir_;
    mutable std::map<std::string, std::string> held_;  // names not written in this run, and why
    mutable WriteCollector* collector_ = nullptr;  // the open store transaction's, if any
};

// String keys, 32-bit integer values; every write reaches the disk at once.
class PreferenceStore {
public:
    // Writes go through `files` (and so join an open store transaction) when given.
    explicit PreferenceStore(std::filesystem::path file, const Files* files = nullptr);
    bool hasKey(const std::string& key) const;
    std::int32_t getInt(const std::string& key, std::int32_t fallback = 0) const;
    static constexpr std::size_t kMaxBytes = 1u << 20;
    // The values of a preferences file; null (with `error`) when it is no JSON object within
    // the limits. Entries that are not 32-bit whole numbers are logged and left out, and
    // `dropped` says so.
    static std::optional<std::map<std::string, std::int32_t>> parseValues(std::string_view text, bool& dropped,
                                                                          std::string& error);
    void setInt(const std::string& key, std::int32_t value);
    // Several keys in one write of the file: after a crash either all of them are stored or
    // none is.
    void setInts(const std::vector<std::pair<std::string, std::int32_t>>& values);
    void deleteKey(const std::string& key);
    const std::map<std::string, std::int32_t>& all() const { return values_; }

private:
    void load();
    void flush() const;
    std::filesystem::path file_;
    const Files* files_ = nullptr;
    bool held_ = false;  // an unreadable file could not be moved aside: never written over
    mutable bool unsaved_ = false;  // the last flush failed: what memory holds is not on disk
    std::map<std::string, std::int32_t> values_;
};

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

// Where the content pack's resources are.
class Resources {
public:
    explicit Resources(std::filesystem::path packDir) : packDir_(std::move(packDir)) {}
    const std::filesystem::path& packDir() const { return packDir_; }
    std::filesystem::path picturePath(std::string_view resource) const;
    std::filesystem::path audioPath(std::string_view resource) const;
    std::filesystem::path cataloguePath(std::string_view file) const;
    std::filesystem::path layoutPath(std::string_view scene) const;
    // A catalogue JSON file of the pack, parsed; null JSON (and an error line) on failure.
    Json readCatalogue(std::string_view file) const;

private:
    std::filesystem::path packDir_;
};

// The system clipboard: SDL's while there is a window, else a text kept here.
struct Clipboard {
    std::function<std::string()> get;
    std::function<void(const std::string&)> set;
    std::string text() const { return get ? get() : held; }
    // Nothing copied leaves what was there.
    void put(const std::string& text) {
        if (text.empty()) return;
        if (set) set(text);
        else held = text;
    }
    std::string held;
};

struct Platform {
    Platform(std::filesystem::path dataDir, std::filesystem::path cacheDir,
             std::filesystem::path packDir);
    Screen screen;
    Files files;
    PreferenceStore prefs;
    Services services;
    Resources resources;
    Clipboard clipboard;
    // Whether the screen takes fingers (the window asks SDL for a touch device).
    bool touchScreen = true;
    // The deployment settings (addresses, links, identifiers), loaded by the app at start.
    Json settings = Json::object();
    // The desktop's media controls (recorded only, until a window backend finds a bus).
    std::unique_ptr<MediaSession> media = std::make_unique<RecordingMediaSession>();
    std::uint64_t seed = 0;
    bool seeded = false;
    // The wall clock when the app started (seconds since the epoch); the frame clock moves
    // it on (calendar.h), so that headless runs can be set at any moment and step through it.
    std::int64_t wallClockStart = 0;
    bool headless = true;
    std::uint64_t framesPainted = 0;  // by the window; headless paints nothing
    // Files dropped onto the window, oldest first, until the app takes them.
    std::vector<std::string> droppedFiles;
    std::vector<std::string> takeDroppedFiles() { return std::exchange(droppedFiles, {}); }
    // The window as the desktop portals name it (window_handle.h); empty headless.
    std::string portalWindow;
};

}  // namespace bk
