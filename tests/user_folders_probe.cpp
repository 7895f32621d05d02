// Prints the user's folders as the app resolves them, one a line, and creates none: the
// folder tests run it under many environments, which GLib reads once per process.
#include <iostream>

#include "app/user_folders.h"

int main() {
    std::cout << bk::userDataFolder().string() << "\n"
              << bk::userConfigFolder().string() << "\n"
              << bk::userCacheFolder().string() << "\n";
}
