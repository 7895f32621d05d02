// The command line: --backup and --restore of the real program, their statuses, and a restore
// killed at each of its file steps, which leaves the folder as before or as after.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include "backup/family_folder.h"
#include "storage/BackupManifest.h"
#include "storage/MultiFileCommit.h"

namespace fs = std::filesystem;
using namespace bk;
using namespace bk::test;

namespace {

struct Outcome {
    int status;  // the exit status, or 128 + the signal
    std::string out, err;
};

// Runs the program to its end and collects its status and both outputs. `env` is a shell
// assignment put before the command, so it reaches this one run only. The output files are named
// by this process's id alone, so calls must follow one another, never overlap.
Outcome run(const std::string& args, const std::string& env = "") {
    fs::path base = fs::temp_directory_path() / ("backup_cmd_" + std::to_string(::getpid()));
    std::string cmd = env + " exec " + std::string(BAJKOLIN_BINARY) + " --content " + BAJKOLIN_TEST_PACK + " " +
                      args + " </dev/null >" + base.string() + ".out 2>" + base.string() + ".err";
    // The command sits inside single quotes, so `args` and `env` can't contain one, and paths with
    // spaces would be split. Each exec replaces its shell, so a killed program shows up as a
    // signal: SIGKILL becomes 128 + 9 = 137.
    int status = std::system(("exec sh -c '" + cmd + "'").c_str());
    Outcome r{WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status),
          Files::readFile(base.string() + ".out").value_or(""), Files::readFile(base.string() + ".err").value_or("")};
    fs::remove(base.string() + ".out");
    fs::remove(base.string() + ".err");
    return r;
}

// Keeps only the paths that belong in a backup, so other files in the folder can't make two states
// look different.
FolderBytes storesOf(const fs::path& dir) {
    FolderBytes all = folderBytes(dir), kept;
    for (auto& [path, sum] : all)
        if (isBackupPath(path)) kept[path] = sum;
    return kept;
}

// Folder `a` is the family restored into, `b` the one backed up, and `file` the backup of `b`. The
// paths are built from `root`, so it must stay declared first.
struct BackupCommand : ::testing::Test {
    fs::path root = fs::temp_directory_path() / ("backup_command_" + std::to_string(::getpid()));
    fs::path a = root / "a", b = root / "b", file = root / "b.bajkolin";
    void SetUp() override {
        fs::remove_all(root);
        writeFamily(a);
        fs::remove(a / "bajkolin.lock");
        // Another family: one child, one recording, no places.
        writeFile(b / "profilesList.xml", kXmlStart + profileRecord(0, 68, 3) + "</data-set>\n");
        writeFile(b / "recordings/r5.opus", realOpus().substr(0, 5000));
        writeFile(b / "recordings/index.json", recordingindex::serialize({recording("r5", "Djed pjeva")}));
    }
    void TearDown() override { fs::remove_all(root); }
};

TEST_F(BackupCommand, BackupAndRestoreSayWhatTheyDidAndEndWithTheirStatus) {
    Outcome made = run("--data " + b.string() + " --backup " + file.string());
    ASSERT_EQ(made.status, 0) << made.err;
    EXPECT_NE(made.out.find("Sigurnosna kopija spremljena"), std::string::npos) << made.out;

    // With no restore mode the program only describes the backup, here b's child and recording,
    // and ends with 2.
    Outcome unasked = run("--data " + a.string() + " --restore " + file.string());
    EXPECT_EQ(unasked.status, 2);
    EXPECT_NE(unasked.out.find("djeca: 1 (Marko)"), std::string::npos) << unasked.out;
    EXPECT_NE(unasked.out.find("naše snimke: 1"), std::string::npos) << unasked.out;

    writeFile(root / "not.bajkolin", "no");
    Outcome refused = run("--data " + a.string() + " --restore " + (root / "not.bajkolin").string() + " --restore-mode=merge");
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("nije sigurnosna kopija"), std::string::npos) << refused.err;

    // Merging keeps a's own recordings and adds r5 from the backup.
    Outcome joined = run("--data " + a.string() + " --restore " + file.string() + " --restore-mode=merge");
    EXPECT_EQ(joined.status, 0) << joined.err;
    EXPECT_EQ(storesOf(a).size(), 11u);  // three recordings now
}

TEST_F(BackupCommand, ARestoreKilledAtAnyFileStepLeavesTheFolderAsBeforeOrAsAfter) {
    ASSERT_EQ(run("--data " + b.string() + " --backup " + file.string()).status, 0);
    fs::path work = root / "work";
    // An uninterrupted restore into a copy gives the expected end state, while `a` itself stays
    // untouched as the starting state.
    fs::copy(a, root / "after", fs::copy_options::recursive);
    ASSERT_EQ(run("--data " + (root / "after").string() + " --restore " + file.string() + " --restore-mode=replace").status, 0);
    const FolderBytes before = storesOf(a), after = storesOf(root / "after");
    // If the two states were equal, the check in the loop could not tell a finished restore from
    // one that never began.
    ASSERT_NE(before, after);
    int befores = 0, afters = 0;
    // Each round kills the restore one file call later than the last, until the number passes the
    // restore's final call and the program ends with 0.
    for (int killAt = 1;; ++killAt) {
        ASSERT_LT(killAt, 500) << "the restore never ran through";
        // Every round starts from a fresh copy; otherwise it would begin with what the previous
        // kill left behind.
        fs::remove_all(work);
        fs::copy(a, work, fs::copy_options::recursive);
        Outcome r = run("--data " + work.string() + " --restore " + file.string() + " --restore-mode=replace",
                    "BAJKOLIN_KILL_AT_FILE_CALL=" + std::to_string(killAt));
        // Recovery has to come before the comparison, because a kill in the middle may leave files
        // of both states side by side.
        MultiFileCommit::recover(work);  // what the next start does first
        FolderBytes now = storesOf(work);
        ASSERT_TRUE(now == before || now == after) << "killed at file call " << killAt;
        (now == before ? befores : afters) += 1;
        if (r.status == 0) break;
        // A run that fails in any other way stops the test instead of passing for a kill.
        ASSERT_EQ(r.status, 128 + SIGKILL) << r.err;
    }
    // Both outcomes must occur, so the rounds are known to fall on both sides of the point where
    // the restore takes effect.
    EXPECT_GT(befores, 0);
    EXPECT_GT(afters, 0);
}

}  // namespace
