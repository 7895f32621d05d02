#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace bk {

enum class LogLevel { Info, Warning, Error };

// One line per event, from any thread. Lines go to stderr, and the latest 2000 are kept for
// the driver's `log` command.
class Log {
public:
    static void info(std::string_view message);
    static void warning(std::string_view message);
    static void error(std::string_view message);
    static void write(LogLevel level, std::string_view message);

    struct Line {
        LogLevel level;
        std::string text;
    };
    // Lines since the last call, oldest first; a first line says how many were not kept.
    static std::vector<Line> takeRecent();
    static void setEcho(bool toStderr);
};

}  // namespace bk
