// Croatian alphabetical order: digraphs and letters with diacritics are letters of their
// own, placed after their base letter; letter case does not split neighbours.

#include <gtest/gtest.h>

#include <algorithm>

#include "audio/CroatianCollation.h"
#include "audio/CroatianOrderTable.h"

namespace bk {
namespace {

struct Pair {
    const char* before;
    const char* after;
    const char* why;
};

TEST(CroatianCollation, TrickyPairs) {
    CroatianCollation hr;
    ASSERT_TRUE(hr.usesIcu());
    // Most of these come out the other way round under plain byte or root order.
    const Pair pairs[] = {
        {"Cvita", "Čedo", "č after every c"},
        {"Czar", "Čaba", "č after every c"},
        {"Čedo", "Ćiro", "ć after č"},
        {"Ćiro", "Dario", "ć before d"},
        {"Dzvonko", "Džemal", "dž after d"},
        {"Duje", "Džemal", "dž after d"},
        {"Džemal", "Đuro", "đ after dž"},
        {"Đuro", "Edo", "đ before e"},
        {"Luka", "Ljubica", "lj after l"},
        {"Lz", "Lja", "lj after l"},
        {"Nuša", "Njegoš", "nj after n"},
        {"Sven", "Šime", "š after s"},
        {"Szabo", "Šime", "š after s"},
        {"Zvonko", "Žana", "ž after z"},
        {"ana", "Anb", "case does not split"},
        {"Ana", "anb", "case does not split"},
        {"anja", "Bruno", "lower case before a later letter"},
        {"čaša", "Dario", "lower-case č before D"},
    };
    for (const Pair& p : pairs) {
        EXPECT_LT(hr.compare(p.before, p.after), 0) << p.before << " < " << p.after << " (" << p.why << ")";
        EXPECT_GT(hr.compare(p.after, p.before), 0) << p.after << " > " << p.before;
        EXPECT_LT(CompareCroatianByTable(p.before, p.after), 0) << "table: " << p.before << " < " << p.after;
        EXPECT_GT(CompareCroatianByTable(p.after, p.before), 0) << "table: " << p.after << " > " << p.before;
    }
    EXPECT_EQ(hr.compare("Ivan", "Ivan"), 0);
}

struct Entry {
    std::string name;
    int stored;
};

TEST(CroatianCollation, SortKeepsStoredOrderOfEqualTexts) {
    CroatianCollation hr;
    std::vector<Entry> list{{"Šime", 0}, {"Ana", 1}, {"Ljubo", 2}, {"Ana", 3}, {"Luka", 4}, {"ana", 5}};
    hr.sortBy(list, &Entry::name);
    std::vector<int> order;
    for (const auto& e : list) order.push_back(e.stored);
    // "ana" and "Ana" stay together; the two equal "Ana" keep their stored order.
    EXPECT_EQ(order, (std::vector<int>{5, 1, 3, 4, 2, 0}));
}

}  // namespace
}  // namespace bk
