#pragma once
// Where the content pack is, found from the binary's own place so that an installed tree
// works wherever it is moved: BIN/../share/bajkolin (installed), BIN/../pack (the build
// folder), then each $XDG_DATA_DIRS entry + /bajkolin.

#include <filesystem>
#include <vector>

namespace bk {

// The folders tried, in order, for a binary at `executable`.
std::vector<std::filesystem::path> packCandidates(const std::filesystem::path& executable,
                                                  const char* xdgDataDirs);

// The first candidate that holds a pack; the first candidate when none does (so that the
// error names where it was expected).
std::filesystem::path findContentPack();

}  // namespace bk
