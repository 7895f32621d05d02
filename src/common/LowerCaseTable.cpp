#include "common/LowerCaseTable.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "engine/utf8_codec.h"

namespace bk {
namespace {

// Code points first..last, every stride-th, lower-case to themselves plus delta.
struct LowerRun {
    char32_t first;
    char32_t last;
    std::uint8_t stride;
    std::int32_t delta;
};
#include "common/LowerCaseRuns.inc"

}  // namespace

char32_t LowerCodePoint(char32_t cp) {
    auto it = std::upper_bound(std::begin(kLowerRuns), std::end(kLowerRuns), cp,
                               [](char32_t x, const LowerRun& r) { return x < r.first; });
    if (it == std::begin(kLowerRuns)) return cp;
    const LowerRun& run = *std::prev(it);
    if (cp > run.last || (cp - run.first) % run.stride != 0) return cp;
    return char32_t(std::int64_t(cp) + run.delta);
}

std::string LowerByTable(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (char32_t cp : DecodeUtf8(utf8)) {
        if (cp == 0x0130) {  // İ lowers to i and a combining dot above
            AppendUtf8(out, U'i');
            AppendUtf8(out, 0x0307);
            continue;
        }
        AppendUtf8(out, LowerCodePoint(cp));
    }
    return out;
}

}  // namespace bk
