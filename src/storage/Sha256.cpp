/*
 * Computes SHA-256 digests as lower-case hex, for bytes in memory or for a file read in pieces of
 * 64 KiB.
 */
#include "storage/Sha256.h"

#include <fstream>
#include <vector>

namespace bk {

void Sha256::update(std::string_view bytes) {
    sha256_update(&ctx_, bytes.size(), reinterpret_cast<const std::uint8_t*>(bytes.data()));
}

// Two digits per byte, high half first: 0xAF gives "af", 64 characters in all.
std::string Sha256::hexDigest() {
    std::uint8_t digest[SHA256_DIGEST_SIZE];
    sha256_digest(&ctx_, sizeof digest, digest);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(2 * sizeof digest);
    for (std::uint8_t b : digest) {
        out += kHex[b >> 4];
        out += kHex[b & 15];
    }
    return out;
}

std::string Sha256::of(std::string_view bytes) {
    Sha256 h;
    h.update(bytes);
    return h.hexDigest();
}

std::optional<std::string> Sha256::ofFile(const std::filesystem::path& path, std::uint64_t& size) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    Sha256 h;
    std::vector<char> buf(1 << 16);
    size = 0;
    while (in) {
        in.read(buf.data(), std::streamsize(buf.size()));
        // The last read usually comes up short and ends the loop, but its bytes still have to be
        // hashed.
        std::size_t got = std::size_t(in.gcount());
        h.update(std::string_view(buf.data(), got));
        size += got;
    }
    // Reaching the end is normal; only a real read error voids the digest.
    if (in.bad()) return std::nullopt;
    return h.hexDigest();
}

}  // namespace bk
