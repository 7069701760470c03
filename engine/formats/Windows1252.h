#pragma once
// The user's files and the settings store keep their texts in the Windows-1252
// code page; the program works in UTF-8. These convert between the two.

#include <string>
#include <string_view>

namespace zintara {

// Every byte has a character: the five bytes the code page leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) become the control characters of the same
// number, so that any byte string survives a round trip.
std::string depuisWindows1252(std::string_view octets);

// A character with no Windows-1252 form, or a malformed UTF-8 sequence, is
// written as "?".
std::string versWindows1252(std::string_view utf8);

// Number of characters (code points) of a UTF-8 text.
std::size_t longueurUtf8(std::string_view utf8);

// The first n characters of a UTF-8 text.
std::string debutUtf8(std::string_view utf8, std::size_t n);

} // namespace zintara
