/*
 * Compares texts in Croatian order by one of three routes fixed at construction: ICU's collator,
 * the built-in table when ICU is compiled out, or plain bytes when ICU is present but cannot
 * supply a collator.
 */
#include "audio/CroatianCollation.h"

#include "audio/CroatianOrderTable.h"
#include "engine/log.h"

#ifndef BAJKOLIN_WITHOUT_ICU
#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/stringpiece.h>
#endif

namespace bk {

#ifdef BAJKOLIN_WITHOUT_ICU

struct CroatianCollation::Icu {};

// With icu_ null and bytesOnly_ false, compare falls through to the table.
CroatianCollation::CroatianCollation() = default;

#else

struct CroatianCollation::Icu {
    std::unique_ptr<icu::Collator> collator;
};

CroatianCollation::CroatianCollation() {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Collator> collator(icu::Collator::createInstance(icu::Locale("hr"), status));
    if (U_FAILURE(status) || !collator) {
        Log::error(std::string("Croatian collation unavailable (") + u_errorName(status) +
                   "); word lists sorted by character codes");
        bytesOnly_ = true;
        return;
    }
    // A fallback to the root order would sort č with c and lj as l + j: say so.
    if (status == U_USING_DEFAULT_WARNING) {
        Log::warning("Croatian collation data missing; ICU's root order is used");
    }
    icu_ = std::make_unique<Icu>(Icu{std::move(collator)});
}

#endif

// Defined here because unique_ptr needs the complete Icu type to delete it, and the header only
// declares it.
CroatianCollation::~CroatianCollation() = default;

int CroatianCollation::compare(const std::string& a, const std::string& b) const {
    if (bytesOnly_) return a.compare(b);
#ifndef BAJKOLIN_WITHOUT_ICU
    if (icu_) {
        UErrorCode status = U_ZERO_ERROR;
        UCollationResult r = icu_->collator->compareUTF8(icu::StringPiece(a), icu::StringPiece(b), status);
        // A failure for one pair falls back to bytes for that pair only.
        if (U_FAILURE(status)) return a.compare(b);
        return r == UCOL_LESS ? -1 : (r == UCOL_GREATER ? 1 : 0);
    }
#endif
    return CompareCroatianByTable(a, b);
}

}  // namespace bk
