#pragma once
// SHA-256 over bytes that come in pieces (nettle), as the backup's manifest lists them.

#include <nettle/sha2.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace bk {

class Sha256 {
public:
    Sha256() { sha256_init(&ctx_); }
    void update(std::string_view bytes);
    // Lower-case hex; the state starts again afterwards.
    std::string hexDigest();

    static std::string of(std::string_view bytes);
    // Null when the file cannot be read; `size` gets its length.
    static std::optional<std::string> ofFile(const std::filesystem::path& path, std::uint64_t& size);

private:
    sha256_ctx ctx_;
};

}  // namespace bk
