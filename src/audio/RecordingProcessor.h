#pragma once
// Turns a parent's recording into one of the catalogue's: two passes over the file in
// blocks (constant memory whatever its length). The first measures loudness, true peak and
// where the sound begins and ends; the second applies the one gain, trims the silence and
// encodes Ogg Opus into a temporary beside the destination. Nothing is in place until the
// caller commits it.

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>

#include "audio/OpusStoryWriter.h"

namespace bk {

enum class ImportProblem {
    None, NotFound, NotAudio, Damaged, TooShort, TooLong, Silent, DiskFull, WriteFailed, Cancelled
};

// Read by other threads while the work runs.
struct ImportProgress {
    std::atomic<float> fraction{0};  // 0..1 over both passes
    std::atomic<bool> cancel{false};
};

struct ProcessedRecording {
    ImportProblem problem = ImportProblem::None;
    std::string detail;  // what went wrong, for the log
    std::string titleTag;
    double seconds = 0;  // of the stored file
    double measuredLufs = 0, truePeakDbtp = 0, gainDb = 0, appliedLufs = 0;
    // The encoded file, finished but not yet in place (null unless problem is None).
    std::unique_ptr<OpusStoryWriter> file;
};

struct RecordingLimits {
    static constexpr double kMinSeconds = 1.0;
    static constexpr double kMaxSeconds = 3 * 3600.0;
};

ProcessedRecording processRecording(const std::filesystem::path& source, const std::filesystem::path& destination,
                                    ImportProgress& progress);

// English, for the log and the command line.
std::string describeProblem(ImportProblem problem);

}  // namespace bk
