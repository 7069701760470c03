#include "Systemes.h"

#include <algorithm>
#include <cstdio>
#include "plateforme/Fichiers.h"

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

#include "Sha256.h"
#include "TCABFile.h"

namespace zintara {

namespace {

// The shape of a forecast: its triples and doubles, and the first match with
// nothing played (-1 when every match has an outcome).
struct Forme {
    int triples = 0;
    int doubles = 0;
    int sansSigne = -1;
};

Forme formeDe(const std::array<std::uint8_t, NbMatchs>& m)
{
    Forme f;
    for (int j = 0; j < NbMatchs; ++j) {
        const int genre = genreMasque(m[std::size_t(j)]);
        if (genre == 0 && f.sansSigne < 0)
            f.sansSigne = j;
        f.triples += genre == 3;
        f.doubles += genre == 2;
    }
    return f;
}

} // namespace

std::array<int, NbMatchs> positionsSysteme(const std::array<std::uint8_t, NbMatchs>& masques)
{
    const Forme f = formeDe(masques);
    int prochain[4] = {-1, f.triples + f.doubles, f.triples, 0}; // by kind: none, simple, double, triple
    std::array<int, NbMatchs> positions{};
    for (int j = 0; j < NbMatchs; ++j) {
        const int genre = genreMasque(masques[std::size_t(j)]);
        positions[std::size_t(j)] = genre == 0 ? -1 : prochain[genre]++;
    }
    return positions;
}

CodeBulletin decoderEnregistrement(std::uint32_t rec, const std::array<std::uint8_t, NbMatchs>& masques,
                                   const std::array<int, NbMatchs>& positions)
{
    CodeBulletin code = 0;
    for (int j = 0; j < NbMatchs; ++j) {
        const int p = positions[std::size_t(j)];
        const bool drapeauN = p >= 0 && (rec >> (2 * p + 1)) & 1u;
        const bool drapeau2 = p >= 0 && (rec >> (2 * p)) & 1u;
        int signe = 0;
        switch (masques[std::size_t(j)]) {
        case 1: signe = 0; break;
        case 2: signe = 1; break;
        case 4: signe = 2; break;
        case 3:
        case 7: signe = drapeauN ? 1 : drapeau2 ? 2 : 0; break;
        case 5: signe = drapeauN ? 2 : 0; break;
        case 6: signe = drapeauN ? 2 : 1; break;
        default: break;
        }
        code = avecSigne(code, j, signe);
    }
    return code;
}

bool enregistrementValide(std::uint32_t rec, int triples, int doubles)
{
    for (int p = 0; p < 16; ++p) {
        const std::uint32_t drapeaux = (rec >> (2 * p)) & 3u;
        if (drapeaux == 0)
            continue;
        if (p < triples) {
            if (drapeaux == 3)
                return false;
        } else if (p < triples + doubles) {
            if (drapeaux != 2)
                return false;
        } else {
            return false;
        }
    }
    return true;
}

namespace {

// Deletes the extracted member on every way out of the run.
struct FichierExtrait {
    std::string chemin;
    ~FichierExtrait()
    {
        if (!chemin.empty())
            std::remove(chemin.c_str());
    }
};

std::string hex8(std::uint32_t v)
{
    char texte[16];
    std::snprintf(texte, sizeof texte, "%08X", v);
    return texte;
}

// At most `plafond` bytes of the file: enough to tell a file that is longer
// than expected without reading all of it.
std::vector<std::uint8_t> lireAuPlus(const std::string& chemin, std::uint64_t plafond, const std::string& cle)
{
    // Opening a FIFO would wait for a writer forever: anything but a regular
    // file is refused before it is opened (a name that cannot be looked up
    // is left to the opening, which says why).
    plateforme::Etat etat;
    if (plateforme::etatDe(chemin, etat) == 0) {
        if (etat.genre == plateforme::Genre::Dossier)
            throw std::runtime_error("Système " + cle + " : " + chemin + " est un dossier, pas un fichier");
        if (etat.genre != plateforme::Genre::Ordinaire)
            throw std::runtime_error("Système " + cle + " : " + chemin
                                     + " n'est pas un fichier ordinaire (tube, périphérique ou prise)");
    }
    std::ifstream in(chemin, std::ios::binary);
    if (!in)
        throw std::runtime_error("Système " + cle + " : fichier introuvable ou illisible : " + chemin);
    std::vector<std::uint8_t> octets;
    char tampon[65536];
    while (octets.size() < plafond) {
        const auto voulus = std::streamsize(std::min<std::uint64_t>(sizeof tampon, plafond - octets.size()));
        in.read(tampon, voulus);
        octets.insert(octets.end(), tampon, tampon + in.gcount());
        if (in.gcount() < voulus)
            break;
    }
    if (in.bad())
        throw std::runtime_error("Système " + cle + " : lecture impossible du fichier " + chemin);
    return octets;
}

// The archive is the one the catalogue describes, byte for byte.
void verifierArchive(const std::string& chemin, const CatalogueArchive& catalogue, const std::string& cle)
{
    const auto octets = lireAuPlus(chemin, catalogue.taille + 1, cle);
    const std::string fin = " : elle est endommagée ou ne vient pas de cette version du programme";
    if (octets.size() != catalogue.taille)
        throw std::runtime_error("Système " + cle + " : l'archive " + chemin + " fait "
                                 + (octets.size() > catalogue.taille ? "plus de " + std::to_string(catalogue.taille)
                                                                     : std::to_string(octets.size()))
                                 + " octets au lieu de " + std::to_string(catalogue.taille) + fin);
    if (enHexadecimal(sha256(octets)) != catalogue.empreinte)
        throw std::runtime_error("Système " + cle + " : l'empreinte SHA-256 de l'archive " + chemin
                                 + " n'est pas celle attendue" + fin);
}

} // namespace

FinCalcul decoderSysteme(std::span<const std::uint8_t> octets, const std::string& cle,
                         const std::array<std::uint8_t, NbMatchs>& m, TIntegerList& jeu, Progression& prog)
{
    const Forme forme = formeDe(m);
    // Every system covers at least two base tickets with at least one ticket:
    // an empty member is a damaged archive, not a system without tickets.
    if (octets.empty())
        throw std::runtime_error("Système " + cle + " endommagé : il ne contient aucun bulletin");
    if (octets.size() % 4 != 0)
        throw std::runtime_error("Système " + cle + " endommagé : sa longueur (" + std::to_string(octets.size())
                                 + " octets) n'est pas un multiple de 4");

    const auto positions = positionsSysteme(m);
    const std::size_t nbEnregistrements = octets.size() / 4;
    const int debut = jeu.Count();
    const int maximum = 83;
    prog.maximum(maximum);
    jeu.reserve(std::size_t(debut) + nbEnregistrements);
    for (std::size_t i = 0; i < nbEnregistrements; ++i) {
        const auto* o = octets.data() + 4 * i;
        const auto rec = std::uint32_t(lireEntierLE(o));
        if (!enregistrementValide(rec, forme.triples, forme.doubles)) {
            jeu.items().resize(std::size_t(debut));
            throw std::runtime_error("Système " + cle + " endommagé : l'enregistrement " + std::to_string(i + 1)
                                     + " (" + hex8(rec) + ") ne correspond à aucun bulletin du système");
        }
        jeu.Add(decoderEnregistrement(rec, m, positions));
        if (prog.annulation())
            return FinCalcul::Annule;
        prog.position(int(std::min<std::size_t>(i + 1, maximum)));
    }
    prog.etape(2, EtatEtape::Terminee, "Sélection/Chargement du système");
    return FinCalcul::Termine;
}

FinCalcul executerSysteme(const TPronostics& p, int garantie, const std::string& cheminArchive,
                          const std::string& dossierTemp, TIntegerList& jeu, Progression& prog)
{
    return executerSysteme(p, garantie, cheminArchive, dossierTemp, jeu, prog, catalogueIntegre());
}

FinCalcul executerSysteme(const TPronostics& p, int garantie, const std::string& cheminArchive,
                          const std::string& dossierTemp, TIntegerList& jeu, Progression& prog,
                          const CatalogueArchive& catalogue)
{
    const auto m = masques(p);
    const Forme forme = formeDe(m);
    if (forme.sansSigne >= 0)
        throw std::runtime_error("Pronostic incomplet : aucun signe joué sur le match "
                                 + std::to_string(forme.sansSigne + 1));
    if (forme.triples + forme.doubles == 0)
        throw std::runtime_error("Le pronostic ne couvre qu'un bulletin : aucun système à charger");
    if (garantie < 10 || garantie > 12)
        throw std::runtime_error("Garantie " + std::to_string(garantie)
                                 + " impossible pour un système (10, 11 ou 12)");

    const std::string cle = cleSysteme(forme.triples, forme.doubles, garantie);
    prog.etape(2, EtatEtape::EnCours, "Sélection/Chargement du système");

    verifierArchive(cheminArchive, catalogue, cle);
    const MembreAttendu* attendu = catalogue.membre(cle);
    if (!attendu)
        throw std::runtime_error("Système " + cle + " absent du catalogue de cette version du programme");
    const std::uint64_t taille = 4 * std::uint64_t(attendu->nbEnregistrements);

    TCABFile cab;
    cab.CABFile = cheminArchive;
    cab.TargetPath = dossierTemp;
    cab.TailleMax = taille;
    if (!cab.Extract(cle))
        throw std::runtime_error("Système " + cle + " : " + cab.Erreur());
    FichierExtrait extrait{cab.Fichier()};
    const auto octets = lireAuPlus(extrait.chemin, taille + 1, cle);
    std::remove(extrait.chemin.c_str());
    extrait.chemin.clear();
    if (!octets.empty() && octets.size() % 4 == 0 && octets.size() != taille)
        throw std::runtime_error("Système " + cle + " endommagé : " + std::to_string(octets.size() / 4)
                                 + " enregistrements au lieu des " + std::to_string(attendu->nbEnregistrements)
                                 + " du catalogue");
    const auto octetsLus = std::span<const std::uint8_t>(octets);
    return decoderSysteme(octetsLus, cle, m, jeu, prog);
}

int nbGrillesSysteme(const TPronostics& p, int garantie, const CatalogueArchive& catalogue)
{
    if (garantie < 10 || garantie > 12)
        return -1;
    const Forme forme = formeDe(masques(p));
    if (forme.sansSigne >= 0 || forme.triples + forme.doubles == 0)
        return -1;
    const MembreAttendu* membre = catalogue.membre(cleSysteme(forme.triples, forme.doubles, garantie));
    return membre ? int(membre->nbEnregistrements) : -1;
}

} // namespace zintara
