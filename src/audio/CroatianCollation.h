#pragma once
// Croatian alphabetical order (č, ć after c; dž, đ after d; lj after l; nj after n ...),
// through ICU's collator for "hr". Used only for sorting the word catalogues: the process
// locale is never touched.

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

    // <0, 0, >0 like strcmp, on UTF-8 texts. Without a collator it falls back to bytes (logged
    // once when made).
    int compare(const std::string& a, const std::string& b) const;
    bool less(const std::string& a, const std::string& b) const { return compare(a, b) < 0; }
    bool usesIcu() const { return collator_ != nullptr; }

    // Stable sort of records by a text member (equal texts keep their stored order).
    template <class T>
    void sortBy(std::vector<T>& items, std::string T::*text) const {
        std::stable_sort(items.begin(), items.end(),
                         [&](const T& a, const T& b) { return less(a.*text, b.*text); });
    }

private:
    struct Collator;
    std::unique_ptr<Collator> collator_;
};

}  // namespace bk
