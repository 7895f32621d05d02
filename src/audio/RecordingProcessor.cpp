/*
 * Turns a source file into a stored Opus recording in a single pass. Blocks come from a prefetcher
 * and are encoded unchanged while another thread measures them; only afterwards are the gain and
 * the range to keep decided and handed to the writer's finish(). Each step reports failure by
 * replacing the whole result with one that holds the problem and no file, so nothing may use
 * r.file after a step has returned false.
 */
#include "audio/RecordingProcessor.h"

#include <algorithm>
#include <cmath>

#include "audio/LoudnessMeter.h"
#include "audio/MeasuringThread.h"
#include "audio/RecordingSource.h"
#include "audio/SilenceBounds.h"
#include "audio/SourcePrefetcher.h"

namespace bk {

namespace fs = std::filesystem;

namespace {

constexpr auto kRate = RecordingSource::kRate;
constexpr double kMaxStoredGainDb = 127.0;  // what the Opus header's gain field holds

ProcessedRecording failed(ImportProblem problem, std::string detail) {
    ProcessedRecording r;
    r.problem = problem;
    r.detail = std::move(detail);
    return r;
}

std::unique_ptr<SourcePrefetcher> openSource(const fs::path& path, ProcessedRecording& r) {
    std::string error;
    auto source = RecordingSource::open(path, error);
    if (!source) {
        // The error code overload keeps exists() from throwing; a path that cannot be examined
        // counts as not found.
        std::error_code ec;
        r = failed(fs::exists(path, ec) ? ImportProblem::NotAudio : ImportProblem::NotFound, error);
        return nullptr;
    }
    // Refuses an overlong file before any encoding, with one second of tolerance. A source that
    // states no length gets past this and is caught by the frame count during the pass.
    if (source->info().frames > 0 && source->statedSeconds() > RecordingLimits::kMaxSeconds + 1) {
        r = failed(ImportProblem::TooLong, "it lasts " + std::to_string(int(source->statedSeconds())) + " s");
        return nullptr;
    }
    return std::make_unique<SourcePrefetcher>(std::move(source));
}

double passFraction(const SourcePrefetcher& source) {
    // An unknown length counts as 1 frame, which avoids a division by zero; the fraction then
    // reaches 1 with the first frame read.
    std::int64_t total = std::max<std::int64_t>(source.source().info().frames, 1);
    return std::min(1.0, double(source.framesRead()) / double(total));
}

bool writeFailed(ProcessedRecording& r) {
    // Both arguments are taken from the writer before the assignment destroys it. Always returns
    // false so that callers can return it directly.
    r = failed(r.file->noSpace() ? ImportProblem::DiskFull : ImportProblem::WriteFailed, r.file->error());
    return false;
}

// The one pass: every block is encoded as it is (on this thread) and measured (on the
// measuring thread): loudness, true peak and the bounds of the sound.
bool encodeAndMeasure(const fs::path& path, ProcessedRecording& r, LoudnessMeter& meter, SilenceBounds& bounds,
                      ImportProgress& progress) {
    auto source = openSource(path, r);
    if (!source) return false;
    if (!meter.ok()) {
        r = failed(ImportProblem::WriteFailed, "cannot start the loudness meter");
        return false;
    }
    if (!r.file->open(r.titleTag)) return writeFailed(r);
    constexpr auto kMaxFrames = std::int64_t((RecordingLimits::kMaxSeconds + 1) * kRate);
    MeasuringThread measuring(meter, bounds);
    std::int64_t frames = 0;
    std::string error;
    for (auto block = source->next(error); !block.empty(); block = source->next(error)) {
        // Cancelling is noticed between blocks, so it takes effect after at most the block in
        // hand.
        if (progress.cancel) {
            r = failed(ImportProblem::Cancelled, "cancelled");
            return false;
        }
        measuring.add(block);
        if (!r.file->write(block)) return writeFailed(r);
        frames += std::int64_t(block.size());
        if (frames > kMaxFrames) {
            r = failed(ImportProblem::TooLong, "longer than 3 hours");
            return false;
        }
        // The pass fills the bar to 0.95 and leaves the rest for finishing the file: half the
        // frames read shows 0.475. Only a stored recording reaches 1.
        progress.fraction = float(0.95 * passFraction(*source));
    }
    // An empty block ends the loop both at the end of the source and on a read error; only the
    // error text tells them apart.
    if (!error.empty()) {
        r = failed(ImportProblem::Damaged, error);
        return false;
    }
    return true;
}

// What the pass found decides the gain and what is kept; false (with the problem) when the
// recording is not one to store.
bool decide(ProcessedRecording& r, const LoudnessMeter& meter, const SilenceBounds& bounds, OggOpusTrim& trim) {
    // Tests the whole length first, so a very short file is reported as too short even when it is
    // also silent.
    if (double(bounds.frames()) < RecordingLimits::kMinSeconds * kRate) {
        r = failed(ImportProblem::TooShort, "it lasts " + std::to_string(double(bounds.frames()) / kRate) + " s");
        return false;
    }
    r.measuredLufs = meter.integrated();
    r.truePeakDbtp = meter.truePeak();
    // Digital silence has no finite loudness, and no gain can be worked out from such a value.
    if (!std::isfinite(r.measuredLufs) || !std::isfinite(r.truePeakDbtp)) {
        r = failed(ImportProblem::Silent, "no sound above the silence level");
        return false;
    }
    r.gainDb = LoudnessGain::decibels(r.measuredLufs, r.truePeakDbtp);
    if (std::abs(r.gainDb) > kMaxStoredGainDb) {
        // The header would clamp it: the stored file would not play at the level reported.
        r = failed(ImportProblem::Damaged, "it would need a gain of " + std::to_string(int(r.gainDb)) + " dB");
        return false;
    }
    // Decibels add up: -24 LUFS measured with a gain of +6 dB plays at -18 LUFS. The kept range
    // depends on the gain as well, so the gain has to be settled first.
    r.appliedLufs = r.measuredLufs + r.gainDb;
    SilenceBounds::Range keep = bounds.keep(r.gainDb);
    if (keep.end <= keep.begin) {
        r = failed(ImportProblem::Silent, "no sound above the silence level");
        return false;
    }
    r.seconds = double(keep.end - keep.begin) / kRate;
    // The second length test counts only the sound that is kept: a long file with a brief noise in
    // it passes the first test and fails here. The end is exclusive, so 1000 to 5000 keeps 4000
    // frames.
    if (r.seconds < RecordingLimits::kMinSeconds) {
        r = failed(ImportProblem::TooShort, "its sound lasts " + std::to_string(r.seconds) + " s");
        return false;
    }
    trim = {r.gainDb, keep.begin, keep.end};
    return true;
}

}  // namespace

ProcessedRecording processRecording(const fs::path& source, const fs::path& destination, ImportProgress& progress) {
    ProcessedRecording r;
    LoudnessMeter meter;
    SilenceBounds bounds;
    r.titleTag = readTitleTag(source).value_or("");
    r.file = std::make_unique<OpusStoryWriter>(destination);
    OggOpusTrim trim;
    // The order matters: decide() needs the measurements of the complete pass, and finish() needs
    // the trim that decide() fills in. On success the finished writer stays in r.file and goes to
    // the caller with the result.
    bool stored = encodeAndMeasure(source, r, meter, bounds, progress) && decide(r, meter, bounds, trim) &&
                  (r.file->finish(trim) || writeFailed(r));
    if (!stored) {
        // r was replaced by the failure, which holds no file: the writer's temporaries went with it.
        if (r.file) r.file->discard();
        r.file.reset();
        return r;
    }
    progress.fraction = 1.0f;
    return r;
}

std::string describeProblem(ImportProblem problem) {
    switch (problem) {
        case ImportProblem::None: return "stored";
        case ImportProblem::NotFound: return "file not found";
        case ImportProblem::NotAudio: return "not an audio file this app reads";
        case ImportProblem::Damaged: return "the file is damaged";
        case ImportProblem::TooShort: return "shorter than 1 second";
        case ImportProblem::TooLong: return "longer than 3 hours";
        case ImportProblem::Silent: return "there is no sound in it";
        case ImportProblem::DiskFull: return "the disk is full";
        case ImportProblem::WriteFailed: return "it could not be stored";
        case ImportProblem::Cancelled: return "cancelled";
    }
    // Reached only by a value outside the enumeration.
    return "unknown problem";
}

}  // namespace bk
