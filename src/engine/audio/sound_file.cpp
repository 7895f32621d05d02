/*
 * Opens recordings and picks their decoder by content, not by file name: a RegularFile is opened,
 * its first bytes are checked, and ownership moves into the chosen decoder. The path overloads
 * skip the check and go straight to one codec. writeFlac16 is the separate writing side.
 */
#include "engine/audio/sound_file.h"

#include <sndfile.h>

#include <cstring>
#include <unistd.h>

namespace bk {

namespace {

bool isOgg(const RegularFile& file) {
    char magic[4] = {};
    // pread leaves the descriptor's offset alone, so the decoder finds it where the open left it.
    // A file under four bytes counts as not Ogg.
    return ::pread(file.fd(), magic, 4, 0) == 4 && std::memcmp(magic, "OggS", 4) == 0;
}

}  // namespace

std::optional<SoundFile> SoundFile::open(const std::filesystem::path& path, std::string& error) {
    std::optional<RegularFile> file = RegularFile::open(path, error);
    if (!file) return std::nullopt;
    bool ogg = isOgg(*file);
    auto decoder = ogg ? openOpus(std::move(*file), error) : openSndfile(std::move(*file), error);
    if (!decoder) return std::nullopt;
    return SoundFile(std::move(decoder));
}

std::unique_ptr<SoundDecoder> openSndfile(const std::filesystem::path& path, std::string& error) {
    std::optional<RegularFile> file = RegularFile::open(path, error);
    return file ? openSndfile(std::move(*file), error) : nullptr;
}

std::unique_ptr<SoundDecoder> openOpus(const std::filesystem::path& path, std::string& error) {
    std::optional<RegularFile> file = RegularFile::open(path, error);
    return file ? openOpus(std::move(*file), error) : nullptr;
}

SoundFile::~SoundFile() = default;

std::int64_t SoundFile::read(std::span<float> out, std::int64_t startFrame) {
    // A failed seek reads as 0 frames, with the reason in error().
    if (!seek(startFrame)) return 0;
    return read(out);
}

bool writeFlac16(const std::filesystem::path& path, std::span<const float> samples, int channels,
                 int frequency, std::string& error) {
    SF_INFO sfinfo{};
    sfinfo.channels = channels;
    sfinfo.samplerate = frequency;
    sfinfo.format = SF_FORMAT_FLAC | SF_FORMAT_PCM_16;
    SNDFILE* handle = sf_open(path.c_str(), SFM_WRITE, &sfinfo);
    if (!handle) {
        error = sf_strerror(nullptr);
        return false;
    }
    // Without clipping, samples beyond full scale could wrap round in the 16-bit conversion.
    sf_command(handle, SFC_SET_CLIPPING, nullptr, SF_TRUE);
    sf_count_t frames = sf_count_t(samples.size() / std::size_t(channels));
    sf_count_t written = sf_writef_float(handle, samples.data(), frames);
    // The text must be fetched before sf_close frees the handle.
    if (written != frames) error = sf_strerror(handle);
    sf_close(handle);
    return written == frames;
}

}  // namespace bk
