#pragma once
// Copies an Ogg Opus stream with a new output gain and without its leading and trailing
// silence, packet by packet: nothing is decoded or encoded again. The gain goes into the
// header, which every decoder applies; the start is cut at a packet boundary and the
// header's pre-skip drops the rest, the end is cut by the last page's granule position.

#include <cstdint>
#include <filesystem>
#include <string>

namespace bk {

class StreamedFile;

struct OggOpusTrim {
    double gainDb = 0;
    // Samples (48 kHz, as given to the encoder) to keep: [begin, end).
    std::int64_t begin = 0, end = 0;
};

// Writes into `out` (opened, not finished). False with the reason in `error`.
bool copyTrimmedOggOpus(const std::filesystem::path& in, StreamedFile& out, const OggOpusTrim& trim,
                        std::string& error);

}  // namespace bk
