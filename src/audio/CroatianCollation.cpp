#include "audio/CroatianCollation.h"

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/stringpiece.h>

#include "engine/log.h"

namespace bk {

struct CroatianCollation::Collator {
    std::unique_ptr<icu::Collator> icu;
};

CroatianCollation::CroatianCollation() {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Collator> collator(icu::Collator::createInstance(icu::Locale("hr"), status));
    if (U_FAILURE(status) || !collator) {
        Log::error(std::string("Croatian collation unavailable (") + u_errorName(status) +
                   "); word lists sorted by character codes");
        return;
    }
    // A fallback to the root order would sort č with c and lj as l + j: say so.
    if (status == U_USING_DEFAULT_WARNING) {
        Log::warning("Croatian collation data missing; ICU's root order is used");
    }
    collator_ = std::make_unique<Collator>(Collator{std::move(collator)});
}

CroatianCollation::~CroatianCollation() = default;

int CroatianCollation::compare(const std::string& a, const std::string& b) const {
    if (!collator_) return a.compare(b);
    UErrorCode status = U_ZERO_ERROR;
    UCollationResult r = collator_->icu->compareUTF8(icu::StringPiece(a), icu::StringPiece(b), status);
    if (U_FAILURE(status)) return a.compare(b);
    return r == UCOL_LESS ? -1 : (r == UCOL_GREATER ? 1 : 0);
}

}  // namespace bk
