// In the page the folders are the page's own: the data folder is kept in the browser's
// storage (mounted at /bajkolin), the cache only lives as long as the tab.
#include "app/user_folders.h"

namespace bk {

std::filesystem::path userDataFolder() { return "/bajkolin/data"; }
std::filesystem::path userConfigFolder() { return "/bajkolin/config"; }
std::filesystem::path userCacheFolder() { return "/tmp/bajkolin-cache"; }

}  // namespace bk
