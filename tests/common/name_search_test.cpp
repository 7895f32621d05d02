/*
 * Checks that NameStartsWith matches a prefix regardless of case, and that LowerByTable gives the
 * same bytes as LowerCroatian. The prefix tests cover accented letters, digraphs, empty strings
 * and malformed bytes; the table test walks code points and then the catalogue's texts.
 */
#include <gtest/gtest.h>

#include "common/LowerCaseTable.h"
#include "common/NameSearch.h"
#include "engine/utf8_codec.h"
#include "support/catalogue_words.h"

using namespace bk;

TEST(NameSearch, CroatianLettersFoldLikeTheirLowerCaseForms) {
    struct Case { const char* name; const char* search; bool match; };
    // Only the start of the name counts, so "an" misses "Ivana". Case folds but accents do not:
    // "č" and "c" differ both ways. An empty search matches.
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
    EXPECT_TRUE(NameStartsWith("\xff\xfe" "abc", "\xff"));
    EXPECT_FALSE(NameStartsWith("abc", "\xff"));
}

// The table that lower-cases where ICU is not built in: every code point of the basic plane
// and every catalogue text as ICU lower-cases them for Croatian.
TEST(NameSearch, TableLowerCasesAsIcu) {
    // Ten differences end the scan, so a broken table gives a short list of failures.
    int mismatches = 0;
    for (char32_t cp = 1; cp < 0x10000 && mismatches < 10; ++cp) {
        // Surrogates are not characters and have no valid UTF-8 form.
        if (cp >= 0xD800 && cp <= 0xDFFF) continue;
        std::string text;
        AppendUtf8(text, cp);
        const std::string want = LowerCroatian(text), got = LowerByTable(text);
        EXPECT_EQ(got, want) << "U+" << std::hex << std::uint32_t(cp);
        mismatches += got != want;
    }
    for (const std::string& text : test::CatalogueWordTexts()) EXPECT_EQ(LowerByTable(text), LowerCroatian(text));
    EXPECT_EQ(LowerByTable("\xff" "A"), LowerCroatian("\xff" "A"));
}
