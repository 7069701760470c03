#include "formats/Windows1252.h"

#include <array>
#include <cstdint>

namespace zintara {

namespace {

// Code points of the bytes 0x80..0x9F; the others are those of Latin-1.
constexpr std::array<char32_t, 32> table80{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

void ajouterUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

int octetWindows1252(char32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return int(c);
    for (int i = 0; i < 32; ++i)
        if (table80[std::size_t(i)] == c)
            return 0x80 + i;
    return -1;
}

// Decodes one UTF-8 sequence at s[i]; returns false for a malformed one.
// Advances i past what was consumed either way.
bool lireUtf8(std::string_view s, std::size_t& i, char32_t& c)
{
    const auto b0 = std::uint8_t(s[i++]);
    int suite;
    char32_t minimum;
    if (b0 < 0x80) {
        c = b0;
        return true;
    } else if ((b0 & 0xE0) == 0xC0) {
        c = b0 & 0x1F;
        suite = 1;
        minimum = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        c = b0 & 0x0F;
        suite = 2;
        minimum = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        c = b0 & 0x07;
        suite = 3;
        minimum = 0x10000;
    } else {
        return false;
    }
    for (int k = 0; k < suite; ++k) {
        if (i >= s.size() || (std::uint8_t(s[i]) & 0xC0) != 0x80)
            return false;
        c = (c << 6) | (std::uint8_t(s[i++]) & 0x3F);
    }
    return c >= minimum && c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF);
}

} // namespace

std::string depuisWindows1252(std::string_view octets)
{
    std::string out;
    out.reserve(octets.size());
    for (char ch : octets) {
        const auto b = std::uint8_t(ch);
        ajouterUtf8(out, b >= 0x80 && b < 0xA0 ? table80[b - 0x80] : char32_t(b));
    }
    return out;
}

std::string versWindows1252(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        char32_t c = 0;
        const int b = lireUtf8(utf8, i, c) ? octetWindows1252(c) : -1;
        out += b < 0 ? '?' : char(b);
    }
    return out;
}

std::size_t longueurUtf8(std::string_view utf8)
{
    std::size_t n = 0;
    for (std::size_t i = 0; i < utf8.size(); ++n) {
        char32_t c;
        lireUtf8(utf8, i, c);
    }
    return n;
}

std::string debutUtf8(std::string_view utf8, std::size_t n)
{
    std::size_t i = 0;
    for (std::size_t k = 0; k < n && i < utf8.size(); ++k) {
        char32_t c;
        lireUtf8(utf8, i, c);
    }
    return std::string(utf8.substr(0, i));
}

} // namespace zintara
