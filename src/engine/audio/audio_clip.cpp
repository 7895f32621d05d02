#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <cstring>

#include "engine/audio/sound_file.h"
#include "engine/log.h"
#include "engine/platform.h"

namespace bk {

std::shared_ptr<AudioClip> AudioClip::fromFile(const std::filesystem::path& file, std::string name) {
    std::string error;
    auto sound = SoundFile::open(file, error);
    if (!sound) {
        Log::error("Recording " + name + " cannot be read (" + file.string() + "): " + error);
        return nullptr;
    }
    const SoundFileInfo& info = sound->info();
    std::shared_ptr<AudioClip> clip(new AudioClip(std::move(name), info.frames, info.channels, info.frequency));
    clip->file_ = file;
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::fromResource(const Resources& resources, std::string_view resourcePath,
                                                   std::string name) {
    if (name.empty()) {
        auto slash = resourcePath.rfind('/');
        name = std::string(slash == std::string_view::npos ? resourcePath : resourcePath.substr(slash + 1));
    }
    return fromFile(resources.audioPath(resourcePath), std::move(name));
}

std::shared_ptr<AudioClip> AudioClip::create(std::string name, std::int64_t samples, int channels,
                                             int frequency) {
    samples = std::max<std::int64_t>(samples, 0);
    channels = std::max(channels, 1);
    return create(std::move(name), Samples(std::size_t(samples * channels), 0.0f), channels, frequency);
}

std::shared_ptr<AudioClip> AudioClip::create(std::string name, Samples data, int channels, int frequency) {
    channels = std::max(channels, 1);
    if (frequency <= 0) {
        Log::warning("Recording " + name + " made with frequency " + std::to_string(frequency) +
                     "; using 48000");
        frequency = 48000;
    }
    data.resize(data.size() - data.size() % std::size_t(channels));
    std::int64_t samples = std::int64_t(data.size() / std::size_t(channels));
    std::shared_ptr<AudioClip> clip(new AudioClip(std::move(name), samples, channels, frequency));
    clip->data_ = std::make_shared<Samples>(std::move(data));
    return clip;
}

bool AudioClip::loadAudioData() {
    if (data_) return true;
    auto data = std::make_shared<Samples>(std::size_t(samples_ * channels_));
    if (!getData(*data, 0)) return false;
    data_ = std::move(data);
    return true;
}

void AudioClip::unloadAudioData() {
    if (!file_.empty()) data_.reset();
}

bool AudioClip::rangeFits(std::size_t values, std::int64_t offset, const char* what) const {
    std::int64_t total = samples_ * channels_;
    if (offset < 0 || offset > samples_ || std::int64_t(values) > total - offset * channels_) {
        Log::error(std::string(what) + " of recording " + name_ + ": " + std::to_string(values) +
                   " values from sample " + std::to_string(offset) + " do not fit in " +
                   std::to_string(total));
        return false;
    }
    return true;
}

bool AudioClip::getData(std::span<float> out, std::int64_t offset) const {
    if (!rangeFits(out.size(), offset, "Reading")) {
        std::fill(out.begin(), out.end(), 0.0f);
        return false;
    }
    if (data_) {
        // An empty clip has no buffer: memcpy must not see its null pointer, even for 0 bytes.
        if (!out.empty()) std::memcpy(out.data(), data_->data() + offset * channels_, out.size() * sizeof(float));
        return true;
    }
    std::string error;
    auto sound = SoundFile::open(file_, error);
    std::int64_t frames = std::int64_t(out.size() / std::size_t(channels_));
    std::int64_t got = sound ? sound->read(out, offset) : 0;
    if (got < frames) {
        std::fill(out.begin() + got * channels_, out.end(), 0.0f);
        Log::error("Recording " + name_ + " could not be decoded (" + file_.string() + "): " +
                   (sound ? "file ended after " + std::to_string(offset + got) + " samples" : error));
        return false;
    }
    return true;
}

bool AudioClip::setData(std::span<const float> in, std::int64_t offset) {
    if (!rangeFits(in.size(), offset, "Writing") || !loadAudioData()) return false;
    // A player may be mixing these samples on the sound thread: give the clip its own copy.
    if (data_.use_count() > 1) data_ = std::make_shared<Samples>(*data_);
    std::memcpy(data_->data() + offset * channels_, in.data(), in.size() * sizeof(float));
    return true;
}

void AudioClip::describe(Inspector& in) {
    in.field("name", name_);
    in.computed("samples", [this] { return Json(samples_); });
    in.computed("channels", [this] { return Json(channels_); });
    in.computed("frequency", [this] { return Json(frequency_); });
    in.computed("length", [this] { return Json(detail::floatAsShortestDouble(length())); });
    in.computed("loaded", [this] { return Json(loaded()); });
}

}  // namespace bk
