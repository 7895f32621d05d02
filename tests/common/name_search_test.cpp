/*
 * Checks that the name search matches only at the start of a name, ignores case for Croatian
 * letters too, keeps č and c apart and accepts any name for an empty search.
 */
#include <gtest/gtest.h>

#include "common/NameSearch.h"

using namespace bk;

TEST(NameSearch, CroatianLettersFoldLikeTheirLowerCaseForms) {
    struct Case { const char* name; const char* search; bool match; };
    const Case cases[] = {
        {"Ana", "an", true},        {"ana", "AN", true},      {"Ivana", "an", false},
        {"Čedo", "č", true},        {"čedo", "Č", true},      {"Ćiro", "ć", true},
        {"Đurđa", "đu", true},      {"ŠIMUN", "šim", true},   {"Žana", "ŽA", true},
        {"Ljubica", "lj", true},    {"LJILJANA", "lj", true}, {"Njegoš", "NJ", true},
        {"Džemal", "dž", true},     {"Cedo", "č", false},     {"Čedo", "c", false},
        {"Marko", "", true},        {"", "a", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NameStartsWith(c.name, c.search), c.match) << c.name << " / " << c.search;
}

TEST(NameSearch, BytesThatAreNotUtf8NeitherCrashNorMatchLetters) {
    // The literal is split because a, b and c are hex digits and would otherwise join the \xfe
    // escape.
    EXPECT_TRUE(NameStartsWith("\xff\xfe" "abc", "\xff"));
    EXPECT_FALSE(NameStartsWith("abc", "\xff"));
}
