// The pack's decoders under fuzzing: the picture header check with the PNG and JPEG
// decoders behind it, and the Opus and FLAC decoders (chosen by the file's first bytes).

#include <SDL.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/sound_file.h"
#include "engine/render/picture_file.h"
#include "targets.h"

namespace bk::fuzz {

void picture(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto stated = pictureSizeFromHeader(bytes, error);
    // Pictures within the bound but large take seconds each to decode: the decoders are
    // fuzzed on small ones, the bound itself by the header check above.
    if (!stated || std::int64_t(stated->width) * stated->height > (1 << 20)) return;
    if (SDL_Surface* s = decodePicture(bytes, error)) SDL_FreeSurface(s);
}

// The decoders read from a file: the input becomes one in memory.
void sound(const std::uint8_t* data, std::size_t size) {
    int fd = ::memfd_create("bajkolin-fuzz-sound", MFD_CLOEXEC);
    if (fd < 0) return;
    if (::write(fd, data, size) == ssize_t(size)) {
        std::string error;
        if (auto file = SoundFile::open("/proc/self/fd/" + std::to_string(fd), error)) {
            // At most a minute of samples, read through and once more from the middle.
            const std::int64_t frames = std::min<std::int64_t>(file->info().frames, 48000 * 60);
            std::vector<float> buffer(4096 * std::size_t(std::clamp(file->info().channels, 1, 8)));
            std::int64_t at = 0;
            while (at < frames) {
                std::int64_t got = file->read(buffer, at);
                if (got <= 0) break;
                at += got;
            }
            (void)file->read(buffer, frames / 2);
            (void)file->takeDamage();
        }
    }
    ::close(fd);
}

}  // namespace bk::fuzz
