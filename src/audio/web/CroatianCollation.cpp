// The browser build has no ICU: until the Croatian order table is in, the word lists are
// sorted by character codes, as the desktop does when ICU is missing.
#include "audio/CroatianCollation.h"

#include "engine/log.h"

namespace bk {

struct CroatianCollation::Collator {};

CroatianCollation::CroatianCollation() {
    Log::warning("Croatian collation unavailable in the browser; word lists sorted by character codes");
}

CroatianCollation::~CroatianCollation() = default;

int CroatianCollation::compare(const std::string& a, const std::string& b) const { return a.compare(b); }

}  // namespace bk
