/*
 * Loads deployment settings from a pack file and a user file in a temporary folder, and checks
 * that the user's keys win one by one, that an absent user file changes nothing, and that a broken
 * one is skipped with a log line.
 */
#include <gtest/gtest.h>

#include "app/DeploymentSettings.h"
#include "engine/log.h"
#include "engine/platform.h"
#include "support/test_engine.h"

using namespace bk;

TEST(DeploymentSettings, UserFileOverridesThePackKeyByKeyAndBadFilesAreSkipped) {
    auto dir = test::freshTempDir("settings");
    Files::writeFileAtomic(dir / "pack.json", R"({"contactEmail": "a@example.com", "packageIdentifier": "com.example.x"})");
    Files::writeFileAtomic(dir / "user.json", R"({"contactEmail": "b@example.org"})");
    Files::writeFileAtomic(dir / "bad.json", R"({"contactEmail": )");

    Json s = loadDeploymentSettings(dir / "pack.json", dir / "user.json");
    EXPECT_EQ(s["contactEmail"], "b@example.org");
    EXPECT_EQ(s["packageIdentifier"], "com.example.x");

    EXPECT_EQ(loadDeploymentSettings(dir / "pack.json", dir / "absent.json")["contactEmail"], "a@example.com");

    // Empties the recent log first, so the line checked below can only come from the load that
    // meets the cut-off JSON.
    Log::takeRecent();
    Json kept = loadDeploymentSettings(dir / "pack.json", dir / "bad.json");
    EXPECT_EQ(kept["contactEmail"], "a@example.com");
    auto lines = Log::takeRecent();
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().text.find("bad.json"), std::string::npos);
    std::filesystem::remove_all(dir);
}
