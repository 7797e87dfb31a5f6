/*
 * Decides whether a screen name can serve as the name of its rating file, and gives the sentence
 * to show when it cannot. checkScreenName first converts the name to Windows-1252 and runs every
 * later test on those bytes, not on the UTF-8 input. It returns only the first problem it finds,
 * in a fixed order: empty, not encodable, control character, forbidden character, dot name, device
 * name, then length. nameProblemText maps that single result to a phrase for the screen-name
 * manager.
 */
#include "storage/screen_name.h"

#include <array>
#include <string>

#include "storage/cp1252.h"
#include "storage/records.h"

namespace kez::storage {
namespace {

// Strips only the space byte from both ends, so tabs and other blanks stay; a name made only of
// spaces gives an empty view. Example: "  .. " becomes "..".
std::string_view trimBlanks(std::string_view s) {
    const auto first = s.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = s.find_last_not_of(' ');
    return s.substr(first, last - first + 1);
}

// Windows reserves these names whatever follows the first dot, and ignores trailing blanks
// before that dot, so "con .up" is the console as much as "CON.up" is.
bool isDeviceName(std::string_view cp1252) {
    // find gives npos when there is no dot, and substr then keeps the whole name as the base.
    std::string base(cp1252.substr(0, cp1252.find('.')));
    while (!base.empty() && base.back() == ' ') {
        base.pop_back();
    }
    // Only ASCII letters are folded to upper case; bytes above 0x7F are left as they are.
    for (char& c : base) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    static constexpr std::array<std::string_view, 6> kWords = {"CON", "PRN", "AUX", "NUL", "CONIN$",
                                                               "CONOUT$"};
    for (const auto word : kWords) {
        if (base == word) {
            return true;
        }
    }
    // Trailing blanks are already gone, so "lpt1 .txt" gives "LPT1" and is refused, while "COM10"
    // has five bytes and passes.
    if (base.size() == 4 && (base.starts_with("COM") || base.starts_with("LPT"))) {
        const auto digit = static_cast<unsigned char>(base[3]);
        // The superscript digits one, two and three (Windows-1252 0xB9, 0xB2, 0xB3) count too.
        return (digit >= '0' && digit <= '9') || digit == 0xB9 || digit == 0xB2 || digit == 0xB3;
    }
    return false;
}

}  // namespace

NameProblem checkScreenName(std::string_view name) {
    if (name.empty()) {
        return NameProblem::Empty;
    }
    // From here on every test sees the encoded bytes, so each listed byte value below is read as a
    // Windows-1252 byte.
    const auto bytes = toCp1252(name);
    if (!bytes) {
        return NameProblem::NotEncodable;
    }
    // Control characters are tested before forbidden characters, so a name holding both reports
    // ControlCharacter.
    for (const char c : *bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || b == 0x7F || b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 ||
            b == 0x9D) {
            return NameProblem::ControlCharacter;
        }
    }
    if (bytes->find_first_of("\\/:*?\"<>|") != std::string::npos) {
        return NameProblem::ForbiddenCharacter;
    }
    // Only blanks around the name are ignored here, so " . " is refused while ".a" and "a." pass
    // this step.
    const auto trimmed = trimBlanks(*bytes);
    if (trimmed == "." || trimmed == "..") {
        return NameProblem::DotName;
    }
    if (isDeviceName(*bytes)) {
        return NameProblem::DeviceName;
    }
    // 128 − 10 leaves 118, minus the 2-byte length field, which allows 116 encoded bytes. A
    // character that takes several bytes in UTF-8 but one in Windows-1252 counts as one.
    if (bytes->size() > kScreenNameBytes - kTextLengthBytes) {
        return NameProblem::TooLong;
    }
    return NameProblem::None;
}

// None gives an empty phrase; the return after the switch is reached only by a value outside the
// enumeration.
Phrase nameProblemText(NameProblem problem) {
    switch (problem) {
        case NameProblem::None:
            return {};
        case NameProblem::Empty:
            return KEZ_PHRASE("ScreenName", "Please enter your screen name");
        case NameProblem::NotEncodable:
            return KEZ_PHRASE("ScreenName", "Screen name contains a character that cannot be stored. Please use other letters.");
        case NameProblem::ForbiddenCharacter:
            return KEZ_PHRASE("ScreenName", "Screen name cannot contain any of the characters \\ / : * ? \" < > |");
        case NameProblem::ControlCharacter:
            return KEZ_PHRASE("ScreenName", "Screen name cannot contain control characters.");
        case NameProblem::DotName:
            return KEZ_PHRASE("ScreenName", "Screen name cannot be \".\" or \"..\".");
        case NameProblem::DeviceName:
            return KEZ_PHRASE("ScreenName", "Screen name cannot be a device name such as CON, PRN, AUX, NUL, COM1 or LPT1.");
        case NameProblem::TooLong:
            return KEZ_PHRASE("ScreenName", "Screen name is too long to be stored.");
    }
    return {};
}

}  // namespace kez::storage
