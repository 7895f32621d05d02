#include "app/user_folders.h"

#include <glib.h>
#include <pwd.h>
#include <unistd.h>

namespace bk {

namespace fs = std::filesystem;

namespace {
constexpr const char* kAppFolder = "bajkolin";

// GLib takes HOME as it is; an empty or relative one is as good as none, and then the
// passwd entry says where home is.
fs::path homeFolder() {
    const gchar* home = g_get_home_dir();
    if (home && g_path_is_absolute(home)) return home;
    const passwd* entry = getpwuid(getuid());
    if (entry && entry->pw_dir && g_path_is_absolute(entry->pw_dir)) return entry->pw_dir;
    return "/";
}

// GLib hands back $XDG_*_HOME as it is, relative or not; a relative one names no place the
// user chose, so the default below the home folder is used instead.
fs::path chosenOrDefault(const gchar* fromGlib, const char* belowHome) {
    if (fromGlib && g_path_is_absolute(fromGlib)) return fs::path(fromGlib) / kAppFolder;
    return homeFolder() / belowHome / kAppFolder;
}
}  // namespace

fs::path userDataFolder() { return chosenOrDefault(g_get_user_data_dir(), ".local/share"); }
fs::path userConfigFolder() { return chosenOrDefault(g_get_user_config_dir(), ".config"); }
fs::path userCacheFolder() { return chosenOrDefault(g_get_user_cache_dir(), ".cache"); }

}  // namespace bk
