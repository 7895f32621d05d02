#include "audio/RecordingProcessor.h"

#include <algorithm>
#include <cmath>

#include "audio/LoudnessMeter.h"
#include "audio/RecordingSource.h"
#include "audio/SilenceBounds.h"
#include "audio/SourcePrefetcher.h"

namespace bk {

namespace fs = std::filesystem;

namespace {

constexpr auto kRate = RecordingSource::kRate;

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
        std::error_code ec;
        r = failed(fs::exists(path, ec) ? ImportProblem::NotAudio : ImportProblem::NotFound, error);
        return nullptr;
    }
    if (source->info().frames > 0 && source->statedSeconds() > RecordingLimits::kMaxSeconds + 1) {
        r = failed(ImportProblem::TooLong, "it lasts " + std::to_string(int(source->statedSeconds())) + " s");
        return nullptr;
    }
    return std::make_unique<SourcePrefetcher>(std::move(source));
}

double passFraction(const SourcePrefetcher& source) {
    std::int64_t total = std::max<std::int64_t>(source.source().info().frames, 1);
    return std::min(1.0, double(source.framesRead()) / double(total));
}

// The first pass: loudness, true peak and the bounds of the sound.
bool measure(const fs::path& path, ProcessedRecording& r, LoudnessMeter& meter, SilenceBounds& bounds,
             ImportProgress& progress) {
    auto source = openSource(path, r);
    if (!source) return false;
    if (!meter.ok()) {
        r = failed(ImportProblem::WriteFailed, "cannot start the loudness meter");
        return false;
    }
    constexpr auto kMaxFrames = std::int64_t((RecordingLimits::kMaxSeconds + 1) * kRate);
    std::string error;
    for (auto block = source->next(error); !block.empty(); block = source->next(error)) {
        if (progress.cancel) {
            r = failed(ImportProblem::Cancelled, "cancelled");
            return false;
        }
        meter.add(block);
        bounds.add(block);
        if (bounds.frames() > kMaxFrames) {
            r = failed(ImportProblem::TooLong, "longer than 3 hours");
            return false;
        }
        progress.fraction = float(0.5 * passFraction(*source));
    }
    if (!error.empty()) {
        r = failed(ImportProblem::Damaged, error);
        return false;
    }
    return true;
}

// The second pass: gain, trim, encode.
bool encode(const fs::path& path, ProcessedRecording& r, SilenceBounds::Range keep, ImportProgress& progress) {
    auto source = openSource(path, r);
    if (!source) return false;
    if (!r.file->open(r.titleTag)) {
        r = failed(r.file->noSpace() ? ImportProblem::DiskFull : ImportProblem::WriteFailed, r.file->error());
        return false;
    }
    const float gain = float(std::pow(10.0, r.gainDb / 20.0));
    std::vector<float> scaled;
    std::int64_t at = 0;
    std::string error;
    for (auto block = source->next(error); !block.empty() && at < keep.end; block = source->next(error)) {
        if (progress.cancel) {
            r = failed(ImportProblem::Cancelled, "cancelled");
            return false;
        }
        std::int64_t from = std::clamp<std::int64_t>(keep.begin - at, 0, std::int64_t(block.size()));
        std::int64_t to = std::clamp<std::int64_t>(keep.end - at, 0, std::int64_t(block.size()));
        at += std::int64_t(block.size());
        scaled.assign(block.begin() + from, block.begin() + to);
        for (float& s : scaled) s *= gain;
        if (!r.file->write(scaled)) {
            r = failed(r.file->noSpace() ? ImportProblem::DiskFull : ImportProblem::WriteFailed, r.file->error());
            return false;
        }
        progress.fraction = float(0.5 + 0.5 * passFraction(*source));
    }
    if (!error.empty()) {
        r = failed(ImportProblem::Damaged, error);
        return false;
    }
    if (!r.file->finish()) {
        r = failed(r.file->noSpace() ? ImportProblem::DiskFull : ImportProblem::WriteFailed, r.file->error());
        return false;
    }
    return true;
}

}  // namespace

ProcessedRecording processRecording(const fs::path& source, const fs::path& destination, ImportProgress& progress) {
    ProcessedRecording r;
    LoudnessMeter meter;
    SilenceBounds bounds;
    if (!measure(source, r, meter, bounds, progress)) return r;
    if (double(bounds.frames()) < RecordingLimits::kMinSeconds * kRate) {
        return failed(ImportProblem::TooShort, "it lasts " + std::to_string(double(bounds.frames()) / kRate) + " s");
    }
    r.measuredLufs = meter.integrated();
    r.truePeakDbtp = meter.truePeak();
    if (!std::isfinite(r.measuredLufs) || !std::isfinite(r.truePeakDbtp)) {
        return failed(ImportProblem::Silent, "no sound above the silence level");
    }
    r.gainDb = LoudnessGain::decibels(r.measuredLufs, r.truePeakDbtp);
    r.appliedLufs = r.measuredLufs + r.gainDb;
    SilenceBounds::Range keep = bounds.keep(r.gainDb);
    if (keep.end <= keep.begin) return failed(ImportProblem::Silent, "no sound above the silence level");
    r.seconds = double(keep.end - keep.begin) / kRate;
    if (r.seconds < RecordingLimits::kMinSeconds) {
        return failed(ImportProblem::TooShort, "its sound lasts " + std::to_string(r.seconds) + " s");
    }
    r.titleTag = readTitleTag(source).value_or("");
    r.file = std::make_unique<OpusStoryWriter>(destination);
    if (!encode(source, r, keep, progress)) {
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
    return "unknown problem";
}

}  // namespace bk
