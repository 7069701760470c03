#pragma once
// Resizable bit set; growing adds clear bits.

#include <cstdint>
#include <vector>

namespace zintara {

class TBits {
public:
    void setSize(int n) { m_mots.resize((std::size_t(n) + 63) / 64, 0), m_taille = n, nettoyerFin(); }
    int size() const { return m_taille; }
    bool operator[](int i) const { return (m_mots[std::size_t(i) >> 6] >> (i & 63)) & 1u; }
    void set(int i) { m_mots[std::size_t(i) >> 6] |= std::uint64_t(1) << (i & 63); }
    void clear(int i) { m_mots[std::size_t(i) >> 6] &= ~(std::uint64_t(1) << (i & 63)); }
    void put(int i, bool v) { v ? set(i) : clear(i); }
    const std::vector<std::uint64_t>& mots() const { return m_mots; }

private:
    void nettoyerFin()
    {
        if (m_taille & 63)
            m_mots.back() &= (std::uint64_t(1) << (m_taille & 63)) - 1;
    }
    std::vector<std::uint64_t> m_mots;
    int m_taille = 0;
};

} // namespace zintara
