/*
 * Reads files and parses JSON in stages, cheap checks first: the size, then the nesting depth,
 * then the parse, then the range of the reals. readJsonFileWithin joins readFileWithin and
 * parseJsonWithin, and each refusal returns nullopt with its reason in error. escapeControls
 * stands apart and prepares text for the log.
 */
#include "engine/bounded_input.h"

#include "engine/content_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <vector>

namespace bk {

std::optional<std::string> readFileWithin(const std::filesystem::path& path, std::size_t maxBytes,
                                          std::string& error) {
    // This object owns the descriptor and closes it on every return below; fd is only borrowed.
    std::optional<RegularFile> file = RegularFile::open(path, error);
    if (!file) return std::nullopt;
    const int fd = file->fd();
    std::string out;
    bool ok = true;
    if (file->size() > maxBytes) error = "larger than " + std::to_string(maxBytes) + " bytes", ok = false;
    // Read up to one byte past the limit: a file that grows while it is read is refused too.
    out.reserve(std::min(file->size(), maxBytes));
    // The size is tested before each append, so out never grows past maxBytes. With a limit of
    // 100000, a first read of 65536 bytes is kept, and a second of 40000 would make 105536 and is
    // refused.
    char buf[65536];
    while (ok) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        // A signal interrupted the read before it delivered anything, so the same read is tried
        // again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = std::strerror(errno);
            ok = false;
        } else if (n == 0) {
            break;
        } else if (out.size() + std::size_t(n) > maxBytes) {
            error = "larger than " + std::to_string(maxBytes) + " bytes";
            ok = false;
        } else {
            out.append(buf, std::size_t(n));
        }
    }
    if (!ok) return std::nullopt;
    return out;
}

// Brackets inside strings do not count, and an escaped quote does not end a string: [{"a":"]"}]
// has depth 2. A result above the limit only means too deep, as counting stops there. Unmatched
// closing brackets leave the depth at 0; judging the syntax is left to the parser.
int jsonNestingDepth(std::string_view text, int limit) {
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') inString = true;
        else if (c == '[' || c == '{') {
            if (++depth > deepest) deepest = depth;
            if (deepest > limit) return deepest;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return deepest;
}

namespace {

// Every real must fit the float fields that our readers fill: a larger one is refused here,
// not turned into infinity (or worse) where it lands. Walked with a stack, not recursion.
bool realsFitFloat(const Json& root) {
    // Holds pointers into root, which must stay unchanged during the walk.
    std::vector<const Json*> pending{&root};
    while (!pending.empty()) {
        const Json* j = pending.back();
        pending.pop_back();
        if (j->is_number_float()) {
            double v = j->get<double>();
            // The test is written as a negation so that NaN, which fails both comparisons, is
            // refused too. 1e39 fits a double but not a float, so it stops here.
            if (!(v >= -std::numeric_limits<float>::max() && v <= std::numeric_limits<float>::max())) return false;
        } else if (j->is_structured()) {
            for (const Json& child : *j) pending.push_back(&child);
        }
    }
    return true;
}

}  // namespace

std::optional<Json> parseJsonWithin(std::string_view text, const InputLimits& limits,
                                    std::string& error) {
    if (text.size() > limits.maxBytes) {
        error = "larger than " + std::to_string(limits.maxBytes) + " bytes";
        return std::nullopt;
    }
    // This has to come before the parse, so that the library is not given text deeper than the
    // limit. With a maxDepth of 64, 64 levels pass and 65 are refused.
    if (jsonNestingDepth(text, limits.maxDepth) > limits.maxDepth) {
        error = "nested deeper than " + std::to_string(limits.maxDepth) + " levels";
        return std::nullopt;
    }
    try {
        Json j = Json::parse(text);
        if (realsFitFloat(j)) return j;
        error = "a number is out of range";
    } catch (const std::exception& e) {
        // parse errors, numbers that do not fit (1e400), running out of memory
        error = std::string("not valid JSON: ") + e.what();
    }
    return std::nullopt;
}

std::optional<Json> readJsonFileWithin(const std::filesystem::path& path, const InputLimits& limits,
                                       std::string& error) {
    auto text = readFileWithin(path, limits.maxBytes, error);
    if (!text) return std::nullopt;
    return parseJsonWithin(*text, limits, error);
}

std::string escapeControls(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    static const char* hex = "0123456789abcdef";
    for (char ch : text) {
        // Without the cast, bytes from 0x80 up could be negative and count as controls; with it,
        // UTF-8 letters pass through unchanged.
        auto c = static_cast<unsigned char>(ch);
        if (c >= 0x20 && c != 0x7f) {
            out.push_back(ch);
            continue;
        }
        switch (c) {
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                // One hex digit for each half of the byte: 0x1b gives 1 and b, so \x1b.
                out += "\\x";
                out.push_back(hex[c >> 4]);
                out.push_back(hex[c & 15]);
        }
    }
    return out;
}

}  // namespace bk
