// Every fuzz corpus file and every input that once crashed a reader, run through the fuzz
// targets in the normal build: a regression fails here without a fuzzer.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/bounded_input.h"
#include "targets.h"

using namespace bk;
namespace fs = std::filesystem;

namespace {

std::vector<fs::path> filesIn(const fs::path& dir) {
    std::vector<fs::path> out;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_regular_file()) out.push_back(it->path());
    }
    std::sort(out.begin(), out.end());
    return out;
}

void replay(const fuzz::Target& target, const std::string& input) {
    target.run(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
}

}  // namespace

TEST(FuzzReplay, EveryCorpusAndCrashFileRunsCleanly) {
    for (const fuzz::Target& target : fuzz::targets()) {
        std::size_t count = 0;
        for (const char* kind : {"corpus", "crashes"}) {
            for (const fs::path& file : filesIn(fs::path(BAJKOLIN_FUZZ_DIR) / kind / target.name)) {
                std::string error;
                auto bytes = readFileWithin(file, 64u << 20, error);
                ASSERT_TRUE(bytes) << file << ": " << error;
                SCOPED_TRACE(file.string());
                replay(target, *bytes);
                ++count;
            }
        }
        EXPECT_GT(count, 0u) << "no corpus for " << target.name;
    }
}

// The inputs of the original reports, too large to keep as files: deep nesting (50,000 and
// 400,000 levels of XML, 100,000 of JSON) and a 50 MB favourites file.
TEST(FuzzReplay, GeneratedHostileInputsRunCleanly) {
    for (const fuzz::Target& target : fuzz::targets()) {
        for (const std::string& input : fuzz::generatedInputs(target.name)) replay(target, input);
    }
}
