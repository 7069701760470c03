#include "TIntegerList.h"

#include <sstream>

namespace zintara {

std::vector<std::uint8_t> TIntegerList::toBytes() const
{
    std::vector<std::uint8_t> out;
    out.reserve(4 + 4 * m_items.size());
    ajouterEntierLE(out, std::int32_t(m_items.size()));
    for (auto v : m_items)
        ajouterEntierLE(out, v);
    return out;
}

void TIntegerList::fromBytes(std::span<const std::uint8_t> bytes)
{
    m_items.clear();
    if (bytes.size() < 4)
        throw ErreurLecture("la liste est tronquée : compte absent");
    const std::int32_t n = lireEntierLE(bytes.data());
    if (n <= 0)
        return;
    const std::size_t disponibles = (bytes.size() - 4) / 4;
    const std::size_t lus = std::min<std::size_t>(disponibles, std::size_t(n));
    m_items.reserve(lus);
    for (std::size_t i = 0; i < lus; ++i)
        m_items.push_back(lireEntierLE(bytes.data() + 4 + 4 * i));
    if (lus < std::size_t(n))
        throw ErreurLecture("la liste est tronquée : " + std::to_string(n) + " éléments annoncés, " +
                            std::to_string(lus) + " présents");
}

void TIntegerList::SaveToStream(std::ostream& out) const
{
    const auto bytes = toBytes();
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out)
        throw std::ios_base::failure("écriture de la liste impossible");
}

void TIntegerList::LoadFromStream(std::istream& in)
{
    std::ostringstream tout;
    tout << in.rdbuf();
    const std::string s = tout.str();
    fromBytes({reinterpret_cast<const std::uint8_t*>(s.data()), s.size()});
}

} // namespace zintara
