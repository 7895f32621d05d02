#pragma once
// The automation driver: one command per line, one line of output per query.

#include <istream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace bk {

class App;
class Element;
class Ref;

class Driver {
public:
    Driver(App& app, std::ostream& out) : app_(app), out_(out) {}
    // Runs every line of the stream; returns the exit status (1 when any error was printed).
    int run(std::istream& in, const std::string& sourceName);
    // The same for a pipe (standard input) in the window build: while no whole line is there
    // yet, frames go on on the real clock, so the window stays alive and takes its input.
    int runPipe(int fd, const std::string& sourceName);
    // Runs one line; false when it printed an error.
    bool execute(const std::string& line);
    bool quitSeen() const { return quit_; }

private:
    bool runLine(const std::string& line, int number, const std::string& sourceName);

public:

private:
    bool dispatch(const std::vector<std::string>& words);
    bool fail(const std::string& message);
    void print(const std::string& line);

    bool cmdFrames(const std::vector<std::string>& w);
    bool cmdWait(const std::vector<std::string>& w);
    bool cmdRest(const std::vector<std::string>& w);
    bool cmdCall(const std::vector<std::string>& w);
    bool cmdTap(const std::vector<std::string>& w);
    bool cmdText(const std::vector<std::string>& w);
    bool cmdSlide(const std::vector<std::string>& w);
    bool cmdTouch(const std::vector<std::string>& w);
    bool cmdMouse(const std::vector<std::string>& w);
    bool cmdState(const std::vector<std::string>& w);
    bool cmdSet(const std::vector<std::string>& w);
    bool cmdElement(const std::vector<std::string>& w);
    bool cmdLog(const std::vector<std::string>& w);
    bool cmdScreenshot(const std::vector<std::string>& w);
    bool cmdNotify(const std::vector<std::string>& w);
    bool cmdKey(const std::vector<std::string>& w);
    bool cmdType(const std::vector<std::string>& w);
    bool cmdWheel(const std::vector<std::string>& w);
    bool cmdClipboard(const std::vector<std::string>& w);

    Element* resolveElement(const std::string& written, std::string& error);
    std::unique_ptr<Ref> resolveState(const std::string& path, std::string& error);

    App& app_;
    std::ostream& out_;
    std::string where_;
    bool quit_ = false;
};

// Splits a command line into words; "quoted strings" keep their spaces (\" and \\ escape).
// A quoted word keeps its quotes so that callers can tell texts from other words.
std::vector<std::string> splitCommandLine(const std::string& line, std::string& error);

}  // namespace bk
