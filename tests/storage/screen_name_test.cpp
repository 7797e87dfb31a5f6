/*
 * Checks checkScreenName, which decides whether a UTF-8 string can be a screen name and reports a
 * NameProblem when it cannot. A screen name must work as a file name on Linux and Windows and fit
 * in Windows-1252 within 116 bytes. Every refused case must also have a non-empty nameProblemText.
 */
#include <gtest/gtest.h>

#include <string>

#include "storage/screen_name.h"

namespace kez::storage {
namespace {

struct Case {
    std::string name;
    NameProblem expected;
};

TEST(ScreenName, AcceptsOrdinaryNames) {
    // Only whole reserved names are refused, so these pass: spaces alone, device names with more
    // letters or digits after them such as CON1 or COM10, dots inside or at the start of a name,
    // and the 116-byte maximum.
    const std::string names[] = {"Player 1", "   ", " Bob ", "Zo\u00EB", "\u20AC\u0160", "a.b", "...x",
                                 "Console", "CON1", "COM10", "LPTX", "xCON", "-rf", ".hidden",
                                 "name'with#marks&", std::string(116, 'n')};
    for (const auto& name : names) {
        EXPECT_EQ(checkScreenName(name), NameProblem::None) << name;
    }
}

TEST(ScreenName, RefusesNamesThatCannotBeAFileNameOnLinuxOrWindows) {
    // Dot names are judged after trimming spaces, as "  .. " shows. Device names are judged by the
    // part before any dot with trailing spaces dropped, in any letter case, with COM0 and a
    // superscript digit counted too. "..\\x" reports its backslash rather than its dots.
    const Case cases[] = {
        {"", NameProblem::Empty},
        {"a/b", NameProblem::ForbiddenCharacter},
        {"..\\x", NameProblem::ForbiddenCharacter},
        {"C:", NameProblem::ForbiddenCharacter},
        {"a*", NameProblem::ForbiddenCharacter},
        {"why?", NameProblem::ForbiddenCharacter},
        {"\"q\"", NameProblem::ForbiddenCharacter},
        {"<b>", NameProblem::ForbiddenCharacter},
        {"a|b", NameProblem::ForbiddenCharacter},
        {"/etc/passwd", NameProblem::ForbiddenCharacter},
        {std::string("a\0b", 3), NameProblem::ControlCharacter},
        {"tab\there", NameProblem::ControlCharacter},
        {"line\n", NameProblem::ControlCharacter},
        {"del\x7F", NameProblem::ControlCharacter},
        {"c1\u0081", NameProblem::ControlCharacter},
        {".", NameProblem::DotName},
        {"..", NameProblem::DotName},
        {"  .. ", NameProblem::DotName},
        {"CON", NameProblem::DeviceName},
        {"con", NameProblem::DeviceName},
        {"Nul", NameProblem::DeviceName},
        {"prn", NameProblem::DeviceName},
        {"aux.txt", NameProblem::DeviceName},
        {"com1", NameProblem::DeviceName},
        {"LPT9", NameProblem::DeviceName},
        {"COM0", NameProblem::DeviceName},
        {"con ", NameProblem::DeviceName},
        {"CON .x", NameProblem::DeviceName},
        {"COM\u00B9", NameProblem::DeviceName},
        {"conin$", NameProblem::DeviceName},
        {"Omar \U0001F600", NameProblem::NotEncodable},
        {"\xC3\x28", NameProblem::NotEncodable},
        {std::string(117, 'n'), NameProblem::TooLong},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(checkScreenName(c.name), c.expected) << ::testing::PrintToString(c.name);
        // Each problem expected here must come with text to show the user.
        EXPECT_FALSE(nameProblemText(c.expected).empty());
    }
}

}  // namespace
}  // namespace kez::storage
