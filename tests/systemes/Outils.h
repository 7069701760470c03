#pragma once
// Helpers shared by the system tests: forecasts from text, small cabinets,
// folder listings and a progress watcher that records what it is told.

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>


#include "Progression.h"
#include "Pronostics.h"

namespace outils {

// 13 outcome strings such as "1", "N2", "1N2"; all tagged Logique.
inline zintara::TPronostics pronostic(const std::array<const char*, 13>& matchs)
{
    zintara::TPronostics p{};
    for (int m = 0; m < 13; ++m)
        for (const char* c = matchs[std::size_t(m)]; *c; ++c)
            p[std::size_t(3 * m + (*c == '1' ? 0 : *c == 'N' ? 1 : 2))] = zintara::csLogique;
    return p;
}

inline std::vector<std::uint8_t> octetsDe(const std::vector<std::uint32_t>& recs)
{
    std::vector<std::uint8_t> o;
    for (std::uint32_t r : recs)
        for (int k = 0; k < 4; ++k)
            o.push_back(std::uint8_t(r >> (8 * k)));
    return o;
}

inline std::vector<std::uint8_t> lire(const std::string& chemin)
{
    std::ifstream in(chemin, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void ecrire(const std::string& chemin, const std::vector<std::uint8_t>& octets)
{
    std::ofstream out(chemin, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(octets.data()), std::streamsize(octets.size()));
}

// Names of the entries of a folder, sorted.
inline std::vector<std::string> contenu(const std::string& dossier)
{
    std::vector<std::string> noms;
    for (const auto& e : std::filesystem::directory_iterator(dossier))
        noms.push_back(e.path().filename().string());
    std::sort(noms.begin(), noms.end());
    return noms;
}

struct ProgressionEnregistree : zintara::Progression {
    struct Etape {
        int ligne;
        zintara::EtatEtape etat;
        std::string texte;
    };
    std::vector<Etape> etapes;
    int max = -1;
    std::vector<int> positions;
    int annulerApres = -1; // number of positions after which the user cancels

    void etape(int ligne, zintara::EtatEtape etat, const std::string& texte) override
    {
        etapes.push_back({ligne, etat, texte});
    }
    void maximum(int m) override { max = m; }
    void position(int pos) override { positions.push_back(pos); }
    bool annulation() const override { return annulerApres >= 0 && int(positions.size()) >= annulerApres; }
};

} // namespace outils
