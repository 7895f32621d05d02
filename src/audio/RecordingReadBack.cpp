/*
 * Decodes a stored file to its end, averages its channels to mono block by block and feeds one
 * LoudnessMeter, then returns length, integrated loudness and header gain together. A result comes
 * back only when the decoded frames reach the count the file states and the loudness is finite.
 */
#include "audio/RecordingReadBack.h"

#include <cmath>
#include <vector>

#include "audio/LoudnessMeter.h"
#include "audio/RecordingSource.h"
#include "engine/audio/sound_file.h"

namespace bk {

std::optional<StoredSound> measureStoredRecording(const std::filesystem::path& file, std::string& why) {
    auto sound = SoundFile::open(file, why);
    if (!sound) return std::nullopt;
    const int channels = sound->info().channels;
    if (sound->info().frequency != RecordingSource::kRate || channels <= 0) {
        why = "not a recording stored by this app";
        return std::nullopt;
    }
    LoudnessMeter meter;
    std::vector<float> block(RecordingSource::kBlockFrames * std::size_t(channels));
    std::vector<float> mono(RecordingSource::kBlockFrames);
    std::int64_t frames = 0;
    for (std::int64_t got; (got = sound->read(block)) > 0;) {
        for (std::int64_t f = 0; f < got; ++f) {
            float sum = 0;
            for (int c = 0; c < channels; ++c) sum += block[std::size_t(f * channels + c)];
            mono[std::size_t(f)] = sum / float(channels);
        }
        meter.add({mono.data(), std::size_t(got)});
        frames += got;
    }
    // The read loop ends the same way at the true end and at a broken spot, so the frame count
    // tells them apart.
    if (frames < sound->info().frames) {
        why = sound->error().empty() ? "cut short" : sound->error();
        return std::nullopt;
    }
    StoredSound out{double(frames) / RecordingSource::kRate, meter.integrated(), opusHeaderGainDb(file)};
    // Callers can calculate with lufs unchecked, since a non-finite value never leaves here.
    if (!std::isfinite(out.lufs)) {
        why = "no sound in it";
        return std::nullopt;
    }
    return out;
}

}  // namespace bk
