// The command line as a user types it: both value forms, the switches that answer and exit,
// and the refusals with their exit status.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "engine/platform.h"
#include "command_line/run_command.h"

namespace bk {
namespace {

namespace fs = std::filesystem;

// Builds the argument array a program gets from its shell, with the program's name in front. The
// name goes in before the pointers are taken, because inserting moves the strings. The pointers
// lead into this function's own copy of the words, which lives until the call has returned.
AppOptions parse(std::vector<std::string> args) {
    args.insert(args.begin(), "bajkolin");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    return parseOptions(int(argv.size()), argv.data());
}

TEST(CommandLine, ValuesAfterEqualsOrAsTheNextWord) {
    // A value starts after the first equals sign, so --data=/a=b gives the folder /a=b. An option
    // is not taken as the value of --import, so --import --data=/d has no files and is refused.
    struct Case {
        std::vector<std::string> args;
        std::string error;  // empty: read
        fs::path data;      // expected when read
    } cases[] = {
        {{"--data=/d"}, "", "/d"},
        {{"--data", "/d"}, "", "/d"},
        {{"--headless", "--data=/a=b", "--seed=3"}, "", "/a=b"},
        {{"--data="}, "--data wants a folder", ""},
        {{"--data"}, "--data needs a value (DIR)", ""},
        {{"--headless=yes"}, "--headless takes no value", ""},
        {{"--bogus"}, "unknown option '--bogus'", ""},
        {{"--bogus=1"}, "unknown option '--bogus=1'", ""},
        {{"-x"}, "unknown option '-x'", ""},
        {{"story.ogg"}, "unexpected argument 'story.ogg'", ""},
        {{"--", "--data"}, "unexpected argument '--data'", ""},
        {{"--seed=-1"}, "--seed wants a whole number", ""},
        {{"--seed", "99999999999999999999"}, "--seed wants a whole number below 2^64", ""},
        {{"--screen=1x2@3", "--script="}, "--script wants a file, or - for standard input", ""},
        {{"--import"}, "--import needs at least one file", ""},
        {{"--clock", "yesterday"}, "--clock wants a local time YYYY-MM-DDTHH:MM[:SS], e.g. 2027-01-02T19:30", ""},
        {{"--import", "--data=/d"}, "--import needs at least one file", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[0]);
        AppOptions o = parse(c.args);
        EXPECT_EQ(o.error, c.error);
        // The folders are compared only for lines that were read; for a refused one just the
        // message counts, and it must match exactly.
        if (c.error.empty()) {
            EXPECT_EQ(o.dataDir, c.data);
            EXPECT_TRUE(o.cacheDir.empty()) << "a data folder of its own keeps its cache inside";
        }
    }
    // Both value forms and the short switches in one line. -h and -V do not end the reading:
    // --clock comes after them and is still taken.
    AppOptions o = parse({"--screen=1280x800@149.4", "--script", "-", "-h", "-V", "--clock=2027-01-02T19:30"});
    EXPECT_TRUE(o.clock.has_value());
    EXPECT_EQ(o.screenW, 1280);
    EXPECT_FLOAT_EQ(o.screenDpi, 149.4f);
    EXPECT_EQ(o.script, "-");
    EXPECT_TRUE(o.help);
    EXPECT_TRUE(o.version);
    EXPECT_FALSE(parse({}).cacheDir.empty()) << "the user's cache folder by default";
    // --import takes every following word up to the next option, and a second --import adds to the
    // same list, with e.wav joining c.flac. ./--b.mp3 begins with a dot and so is read as a file.
    // The order typed is kept.
    o = parse({"--import", "a.ogg", "./--b.mp3", "--data", "/d", "--import=c.flac", "e.wav"});
    EXPECT_EQ(o.error, "");
    EXPECT_EQ(o.imports, (std::vector<std::string>{"a.ogg", "./--b.mp3", "c.flac", "e.wav"}));
    EXPECT_EQ(o.dataDir, "/d");
}

TEST(CommandLine, HelpNamesEveryOptionAndFitsATerminal) {
    test::CommandRun run = test::runCommand(std::string(BAJKOLIN_BINARY) + " --help");
    EXPECT_EQ(run.status, 0);
    for (const CommandLineOption& option : commandLineOptions()) {
        // Rebuilds the way the help must show each option: --data with the value name DIR becomes
        // --data=DIR, an option taking several values gets a space and three dots, and a plain
        // switch stands alone. An option added to the table without a line in the help fails here.
        std::string shown = "--" + std::string(option.name);
        if (option.several) shown += " " + std::string(option.valueName) + "...";
        else if (!option.valueName.empty()) shown += "=" + std::string(option.valueName);
        EXPECT_NE(run.out.find(shown), std::string::npos) << shown;
    }
    EXPECT_NE(run.out.find("README"), std::string::npos) << "names where the script commands are described";
    std::istringstream lines(run.out);
    // The length is counted in bytes without the line feed, so a letter outside ASCII uses up more
    // than one of the 80.
    for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 80u) << line;
}

TEST(CommandLine, AnswersAndRefusalsWithTheirExitStatus) {
    const std::string binary = BAJKOLIN_BINARY;
    // The process id in the name keeps test runs going on at the same time out of each other's
    // folder.
    auto dir = fs::temp_directory_path() / ("bajkolin-cli-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // The two headless cases ask the running app where its folders are. The second leaves out
    // --script and still has its command read from standard input; its cache is expected inside
    // the data folder, as e/cache.
    struct Case {
        std::string args;
        int status;
        std::string out;  // a part of what is printed (standard error to standard output)
    } cases[] = {
        {"--version", 0, std::string("bajkolin ") + BAJKOLIN_VERSION_SEEN + "\n"},
        {"-V", 0, "MIT"},
        {"--bogus", 2, "bajkolin: unknown option '--bogus'\nTry 'bajkolin --help' for more information.\n"},
        {"--data", 2, "--data needs a value"},
        {"extra", 2, "unexpected argument 'extra'"},
        {"--headless --content=" + std::string(BAJKOLIN_TEST_PACK) + " --data=" + (dir / "d").string() +
             " --script=- <<< 'state Platform.dataDir'",
         0, "\"" + (dir / "d").string() + "\""},
        {"--headless --content " + std::string(BAJKOLIN_TEST_PACK) + " --data " + (dir / "e").string() +
             " <<< 'state Platform.cacheDir'",
         0, "\"" + (dir / "e" / "cache").string() + "\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        // bash is named because <<< is not part of the plain shell that popen starts. The
        // arguments stand inside double quotes, so a case may use single quotes but no double
        // ones. Standard error is joined in, which lets the refusals be found in the same text.
        test::CommandRun run = test::runCommand("bash -c \"" + binary + " " + c.args + "\" 2>&1");
        EXPECT_EQ(run.status, c.status) << run.out;
        EXPECT_NE(run.out.find(c.out), std::string::npos) << run.out;
    }
    fs::remove_all(dir);
}

// As Debian's programs do: an answer that could not be written is no success, every complaint
// goes to standard error, and nothing is made in the data folder before the options are good.
TEST(CommandLine, GnuConventions) {
    const std::string binary = BAJKOLIN_BINARY;
    auto dir = fs::temp_directory_path() / ("bajkolin-gnu-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path data = dir / "data", err = dir / "stderr";
    // A real recording whose name looks like an option.
    ASSERT_EQ(std::system(("sox -n -r 8000 -c 1 '" + (dir / "--tone.wav").string() + "' synth 2 sine 440").c_str()), 0);
    struct Case {
        std::string args;
        int status;
        std::string out, error;  // a part of each; empty: nothing at all
        // Whether the data folder must exist afterwards. Answers and refusals leave it unmade;
        // only the two imports create it.
        bool dataMade = false;
    } cases[] = {
        {"--help >/dev/full", 1, "", "bajkolin: write error: No space left on device"},
        {"--version >/dev/full", 1, "", "bajkolin: write error"},
        {"--version", 0, "Copyright (C) 2026 The Bajkolin developers", ""},
        {"--help", 0, "Report problems to", ""},
        {"--data=" + data.string() + " --script=/nonexistent", 2, "", "bajkolin: cannot read script /nonexistent"},
        {"--headless --data=" + data.string() + " --content=/nonexistent", 2, "", "bajkolin: "},
        {"--bogus --data=" + data.string(), 2, "", "unknown option '--bogus'"},
        {"--data=" + data.string() + " --import -- --tone.wav", 0, "--tone.wav", "", true},
        {"--import ./--tone.wav --data=" + data.string() + " -- --tone.wav", 0, "--tone.wav", "", true},
        {"--data=" + data.string() + " -- --tone.wav", 2, "", "unexpected argument '--tone.wav'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        // Each case starts without the data folder. Otherwise the one made by the imports would
        // still be there for the last case, which expects none.
        fs::remove_all(data);
        // Running inside the folder lets --tone.wav be given as a bare name that starts with
        // dashes. It is taken as a file only after -- and with --import on the line. Standard
        // error goes to a file of its own, so a complaint printed to the wrong stream is noticed.
        test::CommandRun run =
            test::runCommand("cd '" + dir.string() + "' && " + binary + " " + c.args + " 2>'" + err.string() + "'");
        std::string said = Files::readFile(err).value_or("");
        EXPECT_EQ(run.status, c.status) << run.out << said;
        // An empty expectation means that standard output has to be completely empty.
        if (c.out.empty()) EXPECT_EQ(run.out, "");
        else EXPECT_NE(run.out.find(c.out), std::string::npos) << run.out;
        // Less strict than for standard output: with no error expected, other lines may appear on
        // standard error, but none containing the program's own prefix.
        if (c.error.empty()) EXPECT_EQ(said.find("bajkolin:"), std::string::npos) << said;
        else EXPECT_NE(said.find(c.error), std::string::npos) << said;
        EXPECT_EQ(fs::exists(data), c.dataMade);
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace bk
