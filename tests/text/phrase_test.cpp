#include "text/phrase.h"

#include <gtest/gtest.h>

using kez::fillPattern;
using kez::Phrase;

TEST(FillPattern, PutsEachPartInItsPlaceInOnePass) {
    struct Case {
        const char* pattern;
        std::vector<std::string> parts;
        int count;
        const char* expected;
    };
    const Case cases[] = {
        {"Draw %1!", {"6"}, -1, "Draw 6!"},
        {"%2 before %1", {"one", "two"}, -1, "two before one"},
        // A part that itself reads like a marker is not filled again.
        {"%1 and %2", {"%2", "x"}, -1, "%2 and x"},
        {"take the %n cards", {}, 4, "take the 4 cards"},
        // Without a count, %n stays for the translation system to fill.
        {"take the %n cards", {}, -1, "take the %n cards"},
        // A marker with no part, a lone % and a trailing % stay as they are.
        {"%3 of 100% %", {"a"}, -1, "%3 of 100% %"},
    };
    for (const Case& c : cases) EXPECT_EQ(fillPattern(c.pattern, c.parts, c.count), c.expected) << c.pattern;
}

TEST(Phrase, EnglishOfNestedParts) {
    const Phrase blue7 = KEZ_PHRASE("Cards", "%1 %2").arg(KEZ_PHRASE("Cards", "Blue")).arg(std::string("7"));
    const Phrase hint = KEZ_PHRASE("Game", "Hint: put %1")
                            .arg(KEZ_PHRASE("Game", "%1, then %2").arg(Phrase(blue7)).arg(KEZ_PHRASE("Cards", "Wild")));
    EXPECT_EQ(hint.english(), "Hint: put Blue 7, then Wild");
    EXPECT_EQ(KEZ_PHRASE_N("Game", "Hint: take the %n penalty cards from the deck").counting(6).english(),
              "Hint: take the 6 penalty cards from the deck");
}

TEST(Phrase, EqualityIsByContextPatternPartsAndCount) {
    const Phrase a = KEZ_PHRASE("Game", "Skip %1").arg(std::string("2"));
    EXPECT_EQ(a, KEZ_PHRASE("Game", "Skip %1").arg(std::string("2")));
    EXPECT_NE(a, KEZ_PHRASE("Game", "Skip %1").arg(std::string("3")));
    EXPECT_NE(a, KEZ_PHRASE("Other", "Skip %1").arg(std::string("2")));
    // The same English shown as it stands is a different phrase: it would not be translated.
    EXPECT_NE(a, Phrase::verbatim("Skip 2"));
    EXPECT_TRUE(a == "Skip 2");
}
