// The built-in Croatian order (used where ICU is not built in) against ICU's "hr" collator:
// the same order on every catalogue text and on random texts of Croatian letters.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "audio/CroatianCollation.h"
#include "audio/CroatianOrderTable.h"
#include "support/catalogue_words.h"

namespace bk {
namespace {

int sign(int v) { return (v > 0) - (v < 0); }

TEST(CroatianOrderTable, SortsEveryCatalogueTextAsIcu) {
    CroatianCollation icu;
    ASSERT_TRUE(icu.usesIcu());
    std::vector<std::string> byIcu = test::CatalogueWordTexts();
    ASSERT_GT(byIcu.size(), 400u);
    std::vector<std::string> byTable = byIcu;
    std::stable_sort(byIcu.begin(), byIcu.end(), [&](auto& a, auto& b) { return icu.less(a, b); });
    std::stable_sort(byTable.begin(), byTable.end(),
                     [](auto& a, auto& b) { return CompareCroatianByTable(a, b) < 0; });
    EXPECT_EQ(byTable, byIcu);
    // Neighbours also agree on ties, so the two orders are the same relation.
    for (std::size_t i = 1; i < byIcu.size(); ++i) {
        EXPECT_EQ(sign(CompareCroatianByTable(byIcu[i - 1], byIcu[i])), sign(icu.compare(byIcu[i - 1], byIcu[i])))
            << byIcu[i - 1] << " / " << byIcu[i];
    }
}

// Short texts from few pieces, so that many pairs differ only in accents, case or a digraph.
TEST(CroatianOrderTable, ComparesRandomCroatianTextsAsIcu) {
    const std::vector<std::string> pieces = {
        "a", "A", "c", "C", "č", "Č", "ć", "Ć", "c\u030C", "C\u0301", "d", "D", "dž", "Dž", "DŽ",
        "dŽ", "d\u017E", "dz\u030C", "\u01C4", "\u01C5", "\u01C6", "đ", "Đ", "z", "Z", "ž", "Ž",
        "l", "L", "j", "J", "lj", "Lj", "LJ", "lJ", "\u01C7", "\u01C8", "\u01C9", "n", "nj", "Nj",
        "NJ", "\u01CA", "\u01CB", "\u01CC", "s", "š", "Š", "e", "é", "è", "ë", "É", "o", "ö", "ô",
        "ñ", "å", "q", "w", "x", "y", "0", "1", "9", " ", "-", ".", "'", "\u0301", "\u030C"};
    CroatianCollation icu;
    std::mt19937 random(37);
    std::uniform_int_distribution<std::size_t> piece(0, pieces.size() - 1), length(1, 5);
    auto text = [&] {
        std::string t;
        for (std::size_t n = length(random); n > 0; --n) t += pieces[piece(random)];
        return t;
    };
    int mismatches = 0;
    for (int i = 0; i < 40000 && mismatches < 10; ++i) {
        const std::string a = text(), b = text();
        const int want = sign(icu.compare(a, b)), got = sign(CompareCroatianByTable(a, b));
        EXPECT_EQ(got, want) << "\"" << a << "\" vs \"" << b << "\"";
        mismatches += got != want;
    }
}

// Texts equal but for the case of a digraph, in one- and two-character forms: too rare a pair
// for the random texts to meet.
TEST(CroatianOrderTable, CaseFormsOfDigraphsCompareAsIcu) {
    const std::vector<std::vector<std::string>> forms = {
        {"dža", "\u01C6a", "Dža", "\u01C5a", "DŽa", "\u01C4a", "dŽa", "dza"},
        {"lja", "\u01C9a", "Lja", "\u01C8a", "LJa", "\u01C7a", "lJa", "lza"},
        {"nja", "\u01CCa", "Nja", "\u01CBa", "NJa", "\u01CAa", "nJa", "nza"},
        {"ča", "Ča", "c\u030Ca", "C\u030Ca", "ća", "Ća", "ca", "Ca", "éa", "Éa", "èa"}};
    CroatianCollation icu;
    for (const auto& group : forms) {
        for (const std::string& a : group) {
            for (const std::string& b : group) {
                EXPECT_EQ(sign(CompareCroatianByTable(a, b)), sign(icu.compare(a, b))) << a << " / " << b;
            }
        }
    }
}

TEST(CroatianOrderTable, HostileBytesCompareWithoutHarm) {
    const char* texts[] = {"", "\xff", "\xc3", "\xe2\x82", "\xed\xa0\x80", "\xf4\x90\x80\x80",
                           "\xc0\xaf", "a\0b", "\x01\x02", "\xef\xbf\xbd"};
    for (const char* a : texts) {
        for (const char* b : texts) {
            EXPECT_EQ(sign(CompareCroatianByTable(a, b)), -sign(CompareCroatianByTable(b, a))) << a << " / " << b;
        }
        EXPECT_EQ(CompareCroatianByTable(a, a), 0);
    }
}

}  // namespace
}  // namespace bk
