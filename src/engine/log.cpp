/*
 * Makes one escaped line of each message, prints it to stderr while echo is on, and keeps it in a
 * list shared by the whole process until takeRecent empties that list.
 */
#include "engine/log.h"

#include <cstdio>

#include "engine/bounded_input.h"

namespace bk {
namespace {
// Built on first use, so a line logged from another static object's constructor finds a ready
// list.
std::vector<Log::Line>& recentLines() {
    static std::vector<Log::Line> lines;
    return lines;
}
bool& echo() {
    static bool on = true;
    return on;
}
char levelLetter(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return 'I';
        case LogLevel::Warning: return 'W';
        case LogLevel::Error: return 'E';
    }
    return '?';
}
}  // namespace

void Log::info(std::string_view m) { write(LogLevel::Info, m); }
void Log::warning(std::string_view m) { write(LogLevel::Warning, m); }
void Log::error(std::string_view m) { write(LogLevel::Error, m); }

void Log::write(LogLevel level, std::string_view message) {
    // Logged text often carries outside input (links, file contents): one event, one line.
    std::string line = escapeControls(message);
    if (echo()) std::fprintf(stderr, "%c %s\n", levelLetter(level), line.c_str());
    recentLines().push_back({level, std::move(line)});
}

std::vector<Log::Line> Log::takeRecent() {
    std::vector<Line> out;
    // The swap empties the shared list, so no line is returned twice.
    out.swap(recentLines());
    return out;
}

void Log::setEcho(bool toStderr) { echo() = toStderr; }

}  // namespace bk
