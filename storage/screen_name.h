#pragma once

#include <string_view>

#include "text/phrase.h"

namespace kez::storage {

// Every screen name becomes the file name of its rating file (name + ".up"), so a name is only
// accepted when that file name stays inside the program folder and is valid on Linux and
// Windows alike; a list copied between the two systems then keeps working.
enum class NameProblem {
    None,
    Empty,
    NotEncodable,        // not valid UTF-8, or a character Windows-1252 cannot hold
    ForbiddenCharacter,  // one of \ / : * ? " < > |
    ControlCharacter,    // below U+0020, U+007F, or one of the C1 controls Windows-1252 can hold
    DotName,             // trims to "." or ".."
    DeviceName,          // CON, PRN, AUX, NUL, COM0..9, LPT0..9 and the like, in any letter case
    TooLong,             // could never fit into "player.kez", even as its only name
};

// The first problem of a screen name, or None when it may be used.
NameProblem checkScreenName(std::string_view name);

// A sentence the screen-name manager can show when it refuses a name.
Phrase nameProblemText(NameProblem problem);

}  // namespace kez::storage
