#pragma once
// Croatian alphabetical order (č, ć after c; dž, đ after d; lj after l; nj after n ...),
// through ICU's collator for "hr", or where ICU is not built in (the web build) through the
// table of CroatianOrderTable, which gives the same order. Used only for sorting the word
// catalogues: the process locale is never touched.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace bk {

class CroatianCollation {
public:
    CroatianCollation();
    ~CroatianCollation();
    CroatianCollation(const CroatianCollation&) = delete;
    CroatianCollation& operator=(const CroatianCollation&) = delete;

    // <0, 0, >0 like strcmp, on UTF-8 texts. When ICU has no collator it falls back to bytes
    // (logged once when made).
    int compare(const std::string& a, const std::string& b) const;
    bool less(const std::string& a, const std::string& b) const { return compare(a, b) < 0; }
    bool usesIcu() const { return icu_ != nullptr; }

    // Stable sort of records by a text member (equal texts keep their stored order).
    template <class T>
    void sortBy(std::vector<T>& items, std::string T::*text) const {
        std::stable_sort(items.begin(), items.end(),
                         [&](const T& a, const T& b) { return less(a.*text, b.*text); });
    }

private:
    struct Icu;
    std::unique_ptr<Icu> icu_;
    bool bytesOnly_ = false;
};

}  // namespace bk
