#include "engine/private_folder.h"

#include <sys/stat.h>

#include <cerrno>

namespace bk {

namespace fs = std::filesystem;

int makePrivateFolders(const fs::path& dir) {
    fs::path made;
    for (const fs::path& part : dir) {
        made /= part;
        if (::mkdir(made.c_str(), 0700) == 0 || errno == EEXIST) continue;
        // mkdir says EACCES or EROFS before it looks whether the folder is there already.
        int err = errno;
        struct stat st {};
        if (::stat(made.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) continue;
        return err;
    }
    struct stat st {};
    if (::stat(dir.c_str(), &st) != 0) return errno;
    return S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
}

}  // namespace bk
