#pragma once
// What each fuzz target does with one input. The libFuzzer programs call these, and the
// replay test runs every corpus and crash file through them in the normal build.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace bk::fuzz {

// First byte chooses the reader: story state (with and without the favourite line),
// profiles, favourites; the rest is the file.
void stateXml(const std::uint8_t* data, std::size_t size);
// First byte chooses the reader: preferences, achievements, settings, layout, personalised
// script, story / profile / achievement / book catalogue, word slot table.
void jsonReaders(const std::uint8_t* data, std::size_t size);
// One driver command line: split into words, every word read as each kind of number.
void driverCommand(const std::uint8_t* data, std::size_t size);
// A picture file: its header's size check, then the PNG or JPEG decoder when it passes.
void picture(const std::uint8_t* data, std::size_t size);
// A recording file: Ogg Opus or FLAC (by its first bytes), decoded through and sought.
void sound(const std::uint8_t* data, std::size_t size);

struct Target {
    const char* name;  // the corpus folder's name
    void (*run)(const std::uint8_t*, std::size_t);
};
const std::vector<Target>& targets();

// Inputs too large to keep as files (deep nesting, huge records), made on demand for a
// target: each is a whole fuzz input, selector byte included.
std::vector<std::string> generatedInputs(const std::string& target);

}  // namespace bk::fuzz
