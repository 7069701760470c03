#include "formats/FichierGrilles.h"

#include "Pronostics.h"
#include "formats/ErreurFormat.h"

#include <string>

namespace zintara {

static_assert(
    [] {
        std::size_t n = 1;
        for (int m = 0; m < NbMatchs; ++m)
            n *= NbSignes;
        return n;
    }() == NbGrillesPossibles);

FormeGrilles formeSelonExtension(std::string_view nomFichier)
{
    const auto separateur = nomFichier.find_last_of("/\\");
    const auto nom = separateur == std::string_view::npos ? nomFichier : nomFichier.substr(separateur + 1);
    const auto point = nom.rfind('.');
    const auto extension = point == std::string_view::npos ? std::string_view{} : nom.substr(point);
    if (extension == ".jeu")
        return FormeGrilles::Binaire;
    if (extension == ".txt")
        return FormeGrilles::Texte;
    return FormeGrilles::PointVirgule;
}

bool codeValide(CodeBulletin code)
{
    const auto u = std::uint32_t(code);
    if (u >> (2 * NbMatchs))
        return false;
    // Within each pair the bits "2" (even) and "N" (odd) are never both set.
    return (u & (u >> 1) & 0x1555555u) == 0;
}

namespace {

TIntegerList lireBinaire(std::span<const std::uint8_t> octets)
{
    TIntegerList grilles;
    try {
        grilles.fromBytes(octets);
    } catch (const ErreurLecture& e) {
        throw ErreurFormat(std::string("fichier de grilles tronqué : ") + e.what());
    }
    for (int i = 0; i < grilles.Count(); ++i)
        if (!codeValide(grilles[i]))
            throw ErreurFormat("la grille " + std::to_string(i + 1) + " (code " + std::to_string(grilles[i]) +
                               ") n'est pas une grille valide");
    return grilles;
}

// The two bits of a match's sign in a ticket code, or -1 for a character
// that is no sign. "X" is the draw outside France; a lower-case letter is the
// same sign as its capital, since a player typing a file means nothing else.
int signeLu(char c)
{
    switch (c) {
    case '1':
        return 0;
    case '2':
        return 1;
    case 'N':
    case 'n':
    case 'X':
    case 'x':
        return 2;
    default:
        return -1;
    }
}

// A character as a refusal names it: itself when it shows, its byte otherwise.
std::string nomCaractere(char c)
{
    const auto octet = static_cast<unsigned char>(c);
    if (octet > ' ' && octet < 0x7F)
        return std::string("« ") + c + " »";
    static const char chiffres[] = "0123456789ABCDEF";
    return std::string("l'octet 0x") + chiffres[octet >> 4] + chiffres[octet & 0xF];
}

bool blanche(std::string_view ligne)
{
    for (char c : ligne)
        if (c != ' ' && c != '\t')
            return false;
    return true;
}

TIntegerList lireTexte(std::span<const std::uint8_t> octets, FormeGrilles forme)
{
    const int pas = forme == FormeGrilles::Texte ? 1 : 2;
    const std::size_t longueurMin = std::size_t(pas * (NbMatchs - 1) + 1);
    const std::string_view texte(reinterpret_cast<const char*>(octets.data()), octets.size());
    TIntegerList grilles;
    std::size_t debut = 0;
    int numero = 0;
    while (debut < texte.size()) {
        std::size_t fin = texte.find_first_of("\r\n", debut);
        std::size_t suivant;
        if (fin == std::string_view::npos) {
            fin = texte.size();
            suivant = fin;
        } else {
            suivant = fin + (texte[fin] == '\r' && fin + 1 < texte.size() && texte[fin + 1] == '\n' ? 2 : 1);
        }
        const std::string_view ligne = texte.substr(debut, fin - debut);
        debut = suivant;
        ++numero;
        if (ligne.size() < longueurMin) {
            if (blanche(ligne))
                continue;
            throw ErreurFormat("ligne " + std::to_string(numero) + " trop courte : " + std::to_string(ligne.size()) +
                               " caractères au lieu d'au moins " + std::to_string(longueurMin));
        }
        CodeBulletin code = 0;
        for (int j = 0; j < NbMatchs; ++j) {
            const std::size_t colonne = std::size_t(pas * j);
            const int signe = signeLu(ligne[colonne]);
            if (signe < 0)
                throw ErreurFormat("ligne " + std::to_string(numero) + ", colonne " + std::to_string(colonne + 1) +
                                   " : " + nomCaractere(ligne[colonne]) + " n'est pas un signe (1, N ou 2 attendu)");
            code |= CodeBulletin(signe) << (2 * j);
        }
        grilles.Add(code);
    }
    return grilles;
}

} // namespace

TIntegerList lireGrilles(std::span<const std::uint8_t> octets, FormeGrilles forme)
{
    return forme == FormeGrilles::Binaire ? lireBinaire(octets) : lireTexte(octets, forme);
}

std::vector<std::uint8_t> ecrireGrilles(const TIntegerList& grilles, FormeGrilles forme)
{
    if (forme == FormeGrilles::Binaire)
        return grilles.toBytes();
    const bool pointVirgule = forme == FormeGrilles::PointVirgule;
    std::vector<std::uint8_t> octets;
    octets.reserve(std::size_t(grilles.Count()) * (pointVirgule ? 27 : 15));
    for (int i = 0; i < grilles.Count(); ++i) {
        const std::string signes = texteBulletin(grilles[i]);
        for (int j = 0; j < NbMatchs; ++j) {
            if (pointVirgule && j > 0)
                octets.push_back(';');
            octets.push_back(std::uint8_t(signes[std::size_t(j)]));
        }
        octets.push_back('\r');
        octets.push_back('\n');
    }
    return octets;
}

} // namespace zintara
