#pragma once
// The words of a driver command: numbers, literals and their bounds. Every number is checked
// before it is converted, so that no command wraps a value or runs without end.

#include <optional>
#include <string>

#include "engine/inspect.h"

namespace bk::driverwords {

// A simulated day, and ten million frames (about four simulated days at 30 per second).
inline constexpr double kMaxWaitSeconds = 86400;
inline constexpr long long kMaxFrames = 10'000'000;
// Touch coordinates and ids far beyond any screen.
inline constexpr double kMaxCoordinate = 1e6;
inline constexpr long long kMaxTouchId = 1'000'000;
// Wheel notches in one command: far more than any list needs.
inline constexpr double kMaxWheelSteps = 10'000;

bool isQuoted(const std::string& w);
std::string unquote(const std::string& w);
// A finite decimal number (strtod syntax), else nothing.
std::optional<double> parseNumber(const std::string& w);
// A literal word as JSON: a whole number that fits 64 bits as an integer, another number as a
// real, true/false/null or "text"; nothing for other words.
std::optional<Json> literal(const std::string& w);

// `frames N`: a whole number 0..kMaxFrames; else nothing and the reason in `error`.
std::optional<long long> frameCount(const std::string& w, std::string& error);
// `wait SECONDS`: 0..kMaxWaitSeconds.
std::optional<double> waitSeconds(const std::string& w, std::string& error);
std::optional<int> touchId(const std::string& w);
std::optional<float> coordinate(const std::string& w);

}  // namespace bk::driverwords
