/*
 * Fills a buffer with samples from memory, from a file or from several readers joined end to end,
 * and pads with zeros whatever could not be had. The file reader seeks only when the wanted frame
 * is not where its last read ended. The joined reader splits a request at the part boundaries,
 * scales the values and takes over its parts' problem lines.
 */
#include "engine/audio/frame_reader.h"

#include <algorithm>
#include <cstring>

namespace bk {

void FrameReader::adoptProblems(FrameReader& part) {
    for (std::string& line : part.takeProblems()) problem(std::move(line));
}

void MemoryReader::read(std::int64_t frame, std::span<float> out) {
    const std::size_t from = std::size_t(frame) * std::size_t(channels_);
    // A null buffer or a start past the end leaves nothing to copy, so the whole output becomes
    // silence.
    const std::size_t have = data_ && from < data_->size() ? data_->size() - from : 0;
    const std::size_t n = std::min(out.size(), have);
    if (n) std::memcpy(out.data(), data_->data() + from, n * sizeof(float));
    std::fill(out.begin() + std::ptrdiff_t(n), out.end(), 0.0f);
}

void FileReader::failed(std::int64_t at, const std::string& why) {
    // Forgotten even when the line is not reported again, so that an open file must seek before it
    // decodes more.
    next_ = -1;
    report(at, why);
}

void FileReader::report(std::int64_t at, const std::string& why) {
    if (reported_) return;
    reported_ = true;
    problem("Recording " + name_ + " could not be decoded (" + file_.string() + ") at sample " +
            std::to_string(at) + ": " + why + "; it plays as silence there");
}

bool FileReader::ready(std::int64_t frame) {
    if (!sound_) {
        std::string error;
        sound_ = SoundFile::open(file_, error);
        if (!sound_) {
            failed(frame, error);
            return false;
        }
        next_ = 0;
    }
    // A read that follows on needs no seek; nor does a first read at 0, where a newly opened file
    // stands.
    if (frame == next_) return true;
    if (sound_->seek(frame)) {
        next_ = frame;
        return true;
    }
    failed(frame, sound_->error());
    return false;
}

void FileReader::read(std::int64_t frame, std::span<float> out) {
    const std::int64_t want = std::int64_t(out.size()) / channels_;
    std::int64_t got = ready(frame) ? sound_->read(out.first(std::size_t(want * channels_))) : 0;
    if (got > 0) next_ = frame + got;
    // Asked even after a full read, since a decoder may have filled a gap with silence and gone
    // on.
    if (sound_) {
        if (std::string damage = sound_->takeDamage(); !damage.empty()) report(frame, damage);
    }
    if (got < want) {
        std::fill(out.begin() + std::ptrdiff_t(got * channels_), out.end(), 0.0f);
        if (sound_) failed(frame + got, sound_->error().empty() ? "the file ends early" : sound_->error());
    }
}

PartsReader::PartsReader(std::vector<Part> parts) : parts_(std::move(parts)) {
    std::int64_t at = 0;
    for (const Part& p : parts_) {
        starts_.push_back(at);
        at += p.values;
    }
}

// Finds the last part that starts at or before the value: with starts 0, 100, 100, 250, value 100
// gives part 2 and passes over the empty part 1. Needs at least one part and a value of 0 or more.
std::size_t PartsReader::partAt(std::int64_t value) const {
    auto it = std::upper_bound(starts_.begin(), starts_.end(), value);
    return std::size_t(it - starts_.begin()) - 1;
}

void PartsReader::readPart(std::size_t index, std::int64_t offset, std::span<float> out) {
    Part& part = parts_[index];
    if (part.channels == 1) {
        part.reader->read(offset, out);
    } else {
        // Values of a part with several channels, taken as they are stored.
        const std::int64_t first = offset / part.channels;
        // With 2 channels, offset 5 and 4 values wanted, first is 2, skip is 1 and frames is (1 +
        // 4 + 1) / 2 = 3: six values are decoded and four copied, from the second on.
        const std::int64_t skip = offset % part.channels;
        const std::int64_t frames = (skip + std::int64_t(out.size()) + part.channels - 1) / part.channels;
        scratch_.resize(std::size_t(frames * part.channels));
        part.reader->read(first, scratch_);
        std::memcpy(out.data(), scratch_.data() + skip, out.size() * sizeof(float));
    }
    if (part.factor != 1.0f) {
        for (float& v : out) v *= part.factor;
    }
    adoptProblems(*part.reader);
}

void PartsReader::read(std::int64_t frame, std::span<float> out) {
    std::int64_t value = frame;
    std::size_t done = 0;
    if (parts_.empty()) {
        std::fill(out.begin(), out.end(), 0.0f);
        return;
    }
    for (std::size_t i = partAt(value); done < out.size() && i < parts_.size(); ++i) {
        const std::int64_t offset = value - starts_[i];
        const std::int64_t left = std::min<std::int64_t>(parts_[i].values - offset, std::int64_t(out.size() - done));
        // An empty part, or a start past the last part's end, adds nothing.
        if (left <= 0) continue;
        const std::size_t n = std::size_t(left);
        readPart(i, offset, out.subspan(done, n));
        done += n;
        value += std::int64_t(n);
    }
    std::fill(out.begin() + std::ptrdiff_t(done), out.end(), 0.0f);
}

}  // namespace bk
