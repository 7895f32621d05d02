/*
 * Escapes a message, prints it to stderr and queues it in one store shared by the whole process,
 * from which takeRecent hands the lines over and empties the queue. One mutex guards the queue,
 * the drop count and the echo switch. A full queue loses its oldest line and counts it, so that
 * the next takeRecent can open with a warning.
 */
#include "engine/log.h"

#include <cstdio>
#include <deque>
#include <mutex>

#include "engine/bounded_input.h"

namespace bk {
namespace {
// Lines wait here for the driver's `log` command; a window run that nobody asks keeps only
// the latest.
constexpr std::size_t kKeptLines = 2000;

struct Store {
    std::mutex mutex;
    std::deque<Log::Line> lines;
    std::size_t dropped = 0;
    bool echo = true;
};

Store& store() {
    // Built on first use, so logging works even from another file's static initialisers.
    static Store s;
    return s;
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
    Store& s = store();
    std::lock_guard held(s.mutex);
    // Printing under the lock keeps stderr in the same order as the queue.
    if (s.echo) std::fprintf(stderr, "%c %s\n", levelLetter(level), line.c_str());
    if (s.lines.size() == kKeptLines) {
        s.lines.pop_front();
        ++s.dropped;
    }
    s.lines.push_back({level, std::move(line)});
}

std::vector<Log::Line> Log::takeRecent() {
    Store& s = store();
    std::lock_guard held(s.mutex);
    std::vector<Line> out;
    out.reserve(s.lines.size() + 1);
    // After 2003 lines since the last call, dropped is 3 and 2001 entries go out: the notice and
    // the latest 2000.
    if (s.dropped > 0)
        out.push_back({LogLevel::Warning, std::to_string(s.dropped) + " earlier log lines were not kept"});
    for (Line& l : s.lines) out.push_back(std::move(l));
    s.lines.clear();
    s.dropped = 0;
    return out;
}

void Log::setEcho(bool toStderr) {
    Store& s = store();
    std::lock_guard held(s.mutex);
    s.echo = toStderr;
}

}  // namespace bk
