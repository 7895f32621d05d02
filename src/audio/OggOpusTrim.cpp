#include "audio/OggOpusTrim.h"

#include <ogg/ogg.h>
#include <opus/opus.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "engine/streamed_file.h"

namespace bk {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kHeadGainAt = 16, kHeadPreSkipAt = 10, kHeadMinBytes = 19;
// Decoded before the first sample kept and then skipped, so the decoder has settled when the
// kept sound begins (the 80 ms Ogg Opus asks of a stream cut at its start).
constexpr std::int64_t kPreRoll = 3840;

struct Packet {
    std::vector<unsigned char> bytes;
    std::int64_t samples = 0;
};

// Packets of one logical stream, in order.
class OggPacketReader {
public:
    explicit OggPacketReader(const fs::path& path) : file_(std::fopen(path.c_str(), "rb"), &std::fclose) {
        ogg_sync_init(&sync_);
    }
    ~OggPacketReader() {
        ogg_sync_clear(&sync_);
        if (started_) ogg_stream_clear(&stream_);
    }
    bool ok() const { return file_ != nullptr; }
    int serial() const { return serial_; }
    // False at the end of the stream.
    bool next(std::vector<unsigned char>& bytes) {
        ogg_packet packet;
        while (!started_ || ogg_stream_packetout(&stream_, &packet) != 1) {
            if (!nextPage()) return false;
        }
        bytes.assign(packet.packet, packet.packet + packet.bytes);
        return true;
    }

private:
    bool nextPage() {
        ogg_page page;
        while (ogg_sync_pageout(&sync_, &page) != 1) {
            char* buffer = ogg_sync_buffer(&sync_, 65536);
            std::size_t got = std::fread(buffer, 1, 65536, file_.get());
            if (got == 0) return false;
            ogg_sync_wrote(&sync_, long(got));
        }
        if (!started_) {
            serial_ = ogg_page_serialno(&page);
            ogg_stream_init(&stream_, serial_);
            started_ = true;
        }
        // A page of another stream of the file is not ours: left out.
        ogg_stream_pagein(&stream_, &page);
        return true;
    }

    std::unique_ptr<FILE, int (*)(FILE*)> file_;
    ogg_sync_state sync_{};
    ogg_stream_state stream_{};
    bool started_ = false;
    int serial_ = 0;
};

class OggPacketWriter {
public:
    OggPacketWriter(StreamedFile& out, int serial) : out_(out) { ogg_stream_init(&stream_, serial); }
    ~OggPacketWriter() { ogg_stream_clear(&stream_); }
    bool put(std::vector<unsigned char>& bytes, std::int64_t granule, bool flush, bool last) {
        ogg_packet p{};
        p.packet = bytes.data();
        p.bytes = long(bytes.size());
        p.b_o_s = number_ == 0;
        p.e_o_s = last;
        p.granulepos = granule;
        p.packetno = number_++;
        ogg_stream_packetin(&stream_, &p);
        ogg_page page;
        auto take = [&] { return flush || last ? ogg_stream_flush(&stream_, &page) : ogg_stream_pageout(&stream_, &page); };
        while (take() != 0) {
            if (!out_.write({reinterpret_cast<const char*>(page.header), std::size_t(page.header_len)}) ||
                !out_.write({reinterpret_cast<const char*>(page.body), std::size_t(page.body_len)}))
                return false;
        }
        return true;
    }

private:
    StreamedFile& out_;
    ogg_stream_state stream_{};
    std::int64_t number_ = 0;
};

void putLe16(std::vector<unsigned char>& b, std::size_t at, int v) {
    b[at] = static_cast<unsigned char>(v & 0xFF);
    b[at + 1] = static_cast<unsigned char>((v >> 8) & 0xFF);
}

int le16(const std::vector<unsigned char>& b, std::size_t at) { return b[at] | (b[at + 1] << 8); }

}  // namespace

bool copyTrimmedOggOpus(const fs::path& in, StreamedFile& out, const OggOpusTrim& trim, std::string& error) {
    OggPacketReader reader(in);
    std::vector<unsigned char> head, tags;
    if (!reader.ok() || !reader.next(head) || !reader.next(tags) || head.size() < kHeadMinBytes) {
        error = "the encoded stream cannot be read back";
        return false;
    }
    const std::int64_t preSkip = le16(head, kHeadPreSkipAt);
    // Packet k covers [at, at + samples) of the stream, whose first pre-skip samples are the
    // encoder's delay. The first packet kept starts at least the pre-roll before `begin`, or
    // is the stream's first.
    const std::int64_t from = trim.begin + preSkip, to = trim.end + preSkip;
    OggPacketWriter writer(out, reader.serial());
    std::int64_t at = 0, keptFrom = -1, granule = 0;
    Packet pending;
    bool havePending = false;
    auto writeHeaders = [&](std::int64_t newPreSkip) {
        putLe16(head, kHeadPreSkipAt, int(newPreSkip));
        long gain = std::lround(std::clamp(trim.gainDb, -127.0, 127.0) * 256.0);
        putLe16(head, kHeadGainAt, int(gain) & 0xFFFF);
        return writer.put(head, 0, true, false) && writer.put(tags, 0, true, false);
    };
    std::vector<unsigned char> bytes;
    while (at < to && reader.next(bytes)) {
        int n = opus_packet_get_nb_samples(bytes.data(), opus_int32(bytes.size()), 48000);
        if (n <= 0) {
            error = "the encoded stream has a damaged packet";
            return false;
        }
        bool starts = at + n > from - kPreRoll;
        at += n;
        if (!starts) continue;
        if (keptFrom < 0) {
            keptFrom = at - n;
            if (!writeHeaders(from - keptFrom)) break;
        }
        if (havePending) {
            granule += pending.samples;
            if (!writer.put(pending.bytes, granule, false, false)) break;
        }
        pending = {bytes, n};
        havePending = true;
    }
    if (keptFrom < 0 || !havePending) {
        error = "nothing to keep of the encoded stream";
        return false;
    }
    // The last page's granule position ends the stream at `end`; the decoder drops the rest.
    if (!writer.put(pending.bytes, (from - keptFrom) + (trim.end - trim.begin), true, true)) {
        error = out.error();
        return false;
    }
    if (!out.error().empty()) {
        error = out.error();
        return false;
    }
    return true;
}

}  // namespace bk
