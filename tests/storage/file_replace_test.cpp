// State files are written only when their bytes change, always by atomic replace.

#include <gtest/gtest.h>

#include "engine/platform.h"
#include "storage/FileReplace.h"
#include "support/test_engine.h"

using namespace bk;
namespace fs = std::filesystem;

TEST(ReplaceIfChanged, SameBytesLeaveTheFileAloneOtherBytesReplaceIt) {
    fs::path dir = test::freshTempDir("replace");
    fs::path file = dir / "classicStoriesXml.xml";
    fs::path link = dir / "link";
    ASSERT_TRUE(statefiles::replaceIfChanged(file, "one"));  // missing: written
    EXPECT_EQ(Files::readFile(file), "one");
    fs::create_hard_link(file, link);
    EXPECT_TRUE(statefiles::replaceIfChanged(file, "one"));
    EXPECT_TRUE(fs::equivalent(file, link));  // not touched
    EXPECT_TRUE(statefiles::replaceIfChanged(file, "two"));
    EXPECT_FALSE(fs::equivalent(file, link));  // a new file renamed over the old one
    EXPECT_EQ(Files::readFile(file), "two");
    EXPECT_EQ(Files::readFile(link), "one");
    // Changed behind the app's back: the next save puts its bytes back.
    Files::writeFileAtomic(file, "edited");
    EXPECT_TRUE(statefiles::replaceIfChanged(file, "two"));
    EXPECT_EQ(Files::readFile(file), "two");
    fs::remove_all(dir);
}
