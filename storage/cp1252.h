#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kez::storage {

// Texts live in memory as UTF-8 and on disk as Windows-1252, one byte per character.
//
// The five bytes Windows-1252 leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) decode to the
// C1 control of the same value, as Windows itself maps them, so that any byte read from a file
// is written back unchanged; encoding accepts those five controls for the same reason.

// The Windows-1252 bytes of a UTF-8 text, or nothing when the text is not valid UTF-8 or holds
// a character Windows-1252 has no byte for. A text is refused, never approximated.
std::optional<std::string> toCp1252(std::string_view utf8);

// The UTF-8 text of Windows-1252 bytes; every byte has a character, so this never fails.
std::string fromCp1252(std::string_view bytes);

}  // namespace kez::storage
