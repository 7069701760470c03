#pragma once
// Growable list of 32-bit integers, with the stream form shared by the ".jeu"
// files and "jeu.tmp": a little-endian signed count, then the items.

#include <cstdint>
#include <istream>
#include <ostream>
#include <span>
#include <stdexcept>
#include <vector>

namespace zintara {

// The little-endian form of a signed 32-bit integer, shared by every file
// made of such integers (ticket lists, results, stored systems).
inline std::int32_t lireEntierLE(const std::uint8_t* p)
{
    return std::int32_t(std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
                        std::uint32_t(p[3]) << 24);
}

inline void ajouterEntierLE(std::vector<std::uint8_t>& out, std::int32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(std::uint8_t(std::uint32_t(v) >> (8 * i)));
}

// Raised when a stream ends before the count it announced.
class ErreurLecture : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TIntegerList {
public:
    int Add(std::int32_t v)
    {
        m_items.push_back(v);
        return int(m_items.size()) - 1;
    }
    std::int32_t operator[](int i) const { return m_items[std::size_t(i)]; }
    int Count() const { return int(m_items.size()); }
    void Delete(int i) { m_items.erase(m_items.begin() + i); }
    void Clear() { m_items.clear(); }
    void reserve(std::size_t n) { m_items.reserve(n); }

    const std::vector<std::int32_t>& items() const { return m_items; }
    std::vector<std::int32_t>& items() { return m_items; }

    // Writes the stream form. Throws std::ios_base::failure when the stream fails.
    void SaveToStream(std::ostream& out) const;
    // Clears, then reads the count and the items. A count of 0 or below reads
    // nothing. Throws ErreurLecture when the stream ends early; the items read
    // so far stay in the list.
    void LoadFromStream(std::istream& in);

    std::vector<std::uint8_t> toBytes() const;
    void fromBytes(std::span<const std::uint8_t> bytes); // same rules as LoadFromStream

    bool operator==(const TIntegerList&) const = default;

private:
    std::vector<std::int32_t> m_items;
};

} // namespace zintara
