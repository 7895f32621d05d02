/*
 * Holds a recording as samples in memory, as a file to decode, or as a chain of other clips, and
 * hands out readers and playback feeds over whichever it has. loadAudioData() decodes the whole
 * clip, or for streamed clips just the opening second, and openFeed() then plays from that. data_
 * takes precedence everywhere once it is set. Offsets and sample counts are per channel, while
 * buffers hold interleaved values, hence the many multiplications by channels_.
 */
#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <cstring>

#include "engine/audio/clip_stream.h"
#include "engine/audio/sound_file.h"
#include "engine/audio/stream_feeder.h"
#include "engine/log.h"
#include "engine/platform.h"

namespace bk {

namespace {

// A ring of this many seconds is what a playing stream holds.
constexpr double kRingSeconds = 1.0;

// Reads through `reader`; its lines go to the log. True when everything decoded.
bool readLogged(FrameReader& reader, std::int64_t offset, std::span<float> out) {
    // Decoding trouble ends up as log lines and a false result, so callers need not look at the
    // reader themselves.
    reader.read(offset, out);
    bool clean = !reader.hasProblems();
    for (const std::string& line : reader.takeProblems()) Log::error(line);
    return clean;
}

}  // namespace

// The file is opened here only for its length and format. Decoding waits for a later read or load,
// which opens it again through reader().
std::shared_ptr<AudioClip> AudioClip::fromFile(const std::filesystem::path& file, std::string name, Holding holding) {
    std::string error;
    auto sound = SoundFile::open(file, error);
    if (!sound) {
        Log::error("Recording " + name + " cannot be read (" + file.string() + "): " + error);
        return nullptr;
    }
    const SoundFileInfo& info = sound->info();
    std::shared_ptr<AudioClip> clip(new AudioClip(std::move(name), info.frames, info.channels, info.frequency));
    clip->file_ = file;
    const double streamAbove = info.costly ? kOpusStreamAboveSeconds : kStreamAboveSeconds;
    // Compares frames with frames: a limit of 2 seconds at 48000 Hz would be 96000, and a clip of
    // exactly that length is not long.
    const bool isLong = double(info.frames) > streamAbove * info.frequency;
    // Streamed is obeyed whatever the length, ByKind goes by the limit, and any other holding
    // keeps the clip out of streaming.
    clip->streamedFile_ = holding == Holding::Streamed || (holding == Holding::ByKind && isLong);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::fromResource(const Resources& resources, std::string_view resourcePath,
                                                   std::string name) {
    // Without a given name the last path segment serves: "a/b/c" gives "c".
    if (name.empty()) {
        auto slash = resourcePath.rfind('/');
        name = std::string(slash == std::string_view::npos ? resourcePath : resourcePath.substr(slash + 1));
    }
    // The pack keeps speech and music as Ogg Opus, effects as FLAC.
    std::filesystem::path file = resources.audioPath(resourcePath);
    std::filesystem::path opus = file;
    opus.replace_extension(".opus");
    std::error_code ec;
    // The error_code overloads make a failed lookup count as absent instead of throwing. The first
    // path wins if it exists, and stays when neither does, so the error line names it.
    if (!std::filesystem::exists(file, ec) && std::filesystem::exists(opus, ec)) file = opus;
    return fromFile(file, std::move(name));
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
    // Cuts an incomplete last frame: 7 values in stereo become 6, which is 3 samples.
    data.resize(data.size() - data.size() % std::size_t(channels));
    std::int64_t samples = std::int64_t(data.size() / std::size_t(channels));
    std::shared_ptr<AudioClip> clip(new AudioClip(std::move(name), samples, channels, frequency));
    clip->data_ = std::make_shared<Samples>(std::move(data));
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::sequence(std::string name, std::vector<AudioClipPtr> parts) {
    // Has to come first, since the sum below and reader() use each part without a null check.
    std::erase(parts, nullptr);
    std::int64_t total = 0;
    // Counts values, not frames: a stereo part of 1000 samples adds 2000 to the mono total.
    for (const AudioClipPtr& part : parts) total += part->samples() * part->channels();
    std::shared_ptr<AudioClip> clip(new AudioClip(std::move(name), total, 1, 48000));
    clip->parts_ = std::move(parts);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::scaled(std::string name, std::shared_ptr<AudioClip> source, float factor) {
    if (!source) return nullptr;
    auto clip = sequence(std::move(name), {std::move(source)});
    // The samples are not touched here; reader() passes the factor along with the part. The source
    // stays alive as long as this clip refers to it.
    clip->factor_ = factor;
    return clip;
}

std::int64_t AudioClip::headFrames() const {
    // A clip shorter than the ring is all head: half a second at 48000 Hz gives 24000 frames.
    return std::min<std::int64_t>(samples_, std::int64_t(kRingSeconds * frequency_));
}

std::unique_ptr<FrameReader> AudioClip::reader() const {
    // The order matters: a file or chain that has been loaded is read from memory. Parts are asked
    // for their own readers, so chains can be nested.
    if (data_) return std::make_unique<MemoryReader>(data_, channels_);
    if (!parts_.empty()) {
        std::vector<PartsReader::Part> parts;
        for (const AudioClipPtr& part : parts_) {
            parts.push_back({part->reader(), part->channels(), part->samples() * part->channels(), factor_});
        }
        return std::make_unique<PartsReader>(std::move(parts));
    }
    return std::make_unique<FileReader>(file_, name_, channels_);
}

bool AudioClip::loadAudioData() {
    if (loaded()) return true;
    if (streamed()) {
        auto head = std::make_shared<Samples>(std::size_t(headFrames() * channels_));
        auto headReader = reader();
        // Head and reader are stored only after a good read, so a failed load leaves the clip as
        // it was. The reader is kept because it already stands where the head ends.
        if (!readLogged(*headReader, 0, *head)) return false;
        head_ = std::move(head);
        headReader_ = std::move(headReader);
        return true;
    }
    auto data = std::make_shared<Samples>(std::size_t(samples_ * channels_));
    // data_ is still null here, so this decodes through reader().
    if (!getData(*data, 0)) return false;
    data_ = std::move(data);
    return true;
}

void AudioClip::unloadAudioData() {
    // Samples that did not come from disk could not be read back, so they are kept.
    if (!fromDisk()) return;
    data_.reset();
    head_.reset();
    headReader_.reset();
}

bool AudioClip::rangeFits(std::size_t values, std::int64_t offset, const char* what) const {
    std::int64_t total = samples_ * channels_;
    // Checking the offset against samples_ first keeps the product within the clip's total. In a
    // stereo clip of 100 samples, offset 90 leaves 200 - 180 = 20 values.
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
        // The caller gets silence rather than whatever the buffer held.
        std::fill(out.begin(), out.end(), 0.0f);
        return false;
    }
    if (data_) {
        // An empty clip has no buffer: memcpy must not see its null pointer, even for 0 bytes.
        if (!out.empty()) std::memcpy(out.data(), data_->data() + offset * channels_, out.size() * sizeof(float));
        return true;
    }
    if (out.empty()) return true;
    // Nothing is kept from this read: each call on an unloaded clip makes a new reader and leaves
    // the clip unloaded.
    return readLogged(*reader(), offset, out);
}

bool AudioClip::setData(std::span<const float> in, std::int64_t offset) {
    if (!rangeFits(in.size(), offset, "Writing")) return false;
    if (!data_) {
        // A write may cover only part of the clip, so the rest is read first; if that fails, the
        // clip is unchanged.
        auto whole = std::make_shared<Samples>(std::size_t(samples_ * channels_));
        if (!getData(*whole, 0)) return false;
        // Written samples have no file to come back from: the clip is held in memory now.
        data_ = std::move(whole);
        // The head and its reader go too, or a feed could still play the old opening.
        head_.reset();
        headReader_.reset();
        file_.clear();
        parts_.clear();
        streamedFile_ = false;
    }
    // A player may be mixing these samples on the sound thread: give the clip its own copy.
    if (data_.use_count() > 1) data_ = std::make_shared<Samples>(*data_);
    std::memcpy(data_->data() + offset * channels_, in.data(), in.size() * sizeof(float));
    return true;
}

FrameSourcePtr AudioClip::openFeed(std::int64_t start, bool loop, StreamFeeder& feeder) {
    // start and loop are not passed on here; only the stream below takes them.
    if (data_) return std::make_shared<MemoryFrames>(data_, channels_);
    // A clip meant for memory has to be loaded before it can play; until then there is no feed.
    if (!streamed()) return nullptr;
    // The ring holds at least one frame, even if the rounded size is 0.
    ClipStream::Shape shape{samples_, channels_, std::max<std::int64_t>(1, std::int64_t(kRingSeconds * frequency_))};
    const bool fromHead = start == 0 && head_;
    // The kept reader can go to one stream only. The next feed from the start makes a new one but
    // is still seeded from head_, which stays.
    std::unique_ptr<FrameReader> decoder = fromHead && headReader_ ? std::move(headReader_) : reader();
    auto stream = std::make_shared<ClipStream>(std::move(decoder), shape, start, loop, feeder.signal());
    // Seeded before the feeder learns of the stream, so that the head is in place before any
    // filling starts.
    if (fromHead) stream->seed(*head_);
    feeder.add(stream);
    return stream;
}

void AudioClip::describe(Inspector& in) {
    in.field("name", name_);
    // Computed on each query, so the values follow loading, unloading and writing.
    in.computed("samples", [this] { return Json(samples_); });
    in.computed("channels", [this] { return Json(channels_); });
    in.computed("frequency", [this] { return Json(frequency_); });
    in.computed("length", [this] { return Json(detail::floatAsShortestDouble(length())); });
    in.computed("loaded", [this] { return Json(loaded()); });
}

}  // namespace bk
