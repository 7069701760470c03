#include "Registre.h"

#include "AnalyseResultat.h"
#include "formats/ErreurFormat.h"

#include <charconv>

namespace zintara {

namespace {

const char* const entete = "date;nom;grilles;mise;rang10;rang11;rang12;rang13;gains;resultat;pronostic";
constexpr std::size_t NbChamps = 11;

std::string texteCentimes(std::int64_t c)
{
    const bool negatif = c < 0;
    const std::uint64_t a = negatif ? 0 - std::uint64_t(c) : std::uint64_t(c);
    std::string t = std::to_string(a / 100) + ',' + char('0' + a % 100 / 10) + char('0' + a % 10);
    return negatif ? '-' + t : t;
}

std::vector<std::string_view> decouper(std::string_view ligne, char sep)
{
    std::vector<std::string_view> champs;
    std::size_t debut = 0;
    for (;;) {
        const std::size_t fin = ligne.find(sep, debut);
        champs.push_back(ligne.substr(debut, fin == std::string_view::npos ? std::string_view::npos : fin - debut));
        if (fin == std::string_view::npos)
            return champs;
        debut = fin + 1;
    }
}

[[noreturn]] void refuser(std::size_t ligne, const std::string& quoi)
{
    throw ErreurFormat("ligne " + std::to_string(ligne) + " : " + quoi);
}

// Far above any real round, and low enough that the totals of the longest
// ledger the program reads (64 MiB) stay exact in 64 bits.
constexpr std::int64_t GrillesMax = 100'000'000;
constexpr std::int64_t EurosMax = 10'000'000'000;

std::int64_t entier(std::string_view t, std::size_t ligne, const char* champ, std::int64_t maximum)
{
    std::int64_t v = 0;
    const auto r = std::from_chars(t.data(), t.data() + t.size(), v);
    if (t.empty() || r.ec != std::errc() || r.ptr != t.data() + t.size() || v < 0 || v > maximum)
        refuser(ligne, std::string(champ) + " « " + std::string(t) + " » n'est pas un nombre entier de 0 à " +
                           std::to_string(maximum));
    return v;
}

// "12,50" or "12.50" or "12": hundredths of a euro.
std::int64_t centimes(std::string_view t, std::size_t ligne, const char* champ)
{
    const std::size_t virgule = t.find_first_of(",.");
    if (virgule == std::string_view::npos)
        return entier(t, ligne, champ, EurosMax) * 100;
    const std::string_view dec = t.substr(virgule + 1);
    if (dec.size() != 2 || dec.find_first_not_of("0123456789") != std::string_view::npos)
        refuser(ligne, std::string(champ) + " « " + std::string(t) + " » : deux décimales attendues");
    return entier(t.substr(0, virgule), ligne, champ, EurosMax) * 100 + (dec[0] - '0') * 10 + (dec[1] - '0');
}

} // namespace

TotauxRegistre totaux(const std::vector<Manche>& manches)
{
    TotauxRegistre t;
    for (const Manche& m : manches) {
        t.mise += m.miseCentimes();
        t.gains += m.gainsCentimes;
    }
    return t;
}

std::vector<std::int64_t> soldesCumules(const std::vector<Manche>& manches)
{
    std::vector<std::int64_t> s;
    std::int64_t solde = 0;
    for (const Manche& m : manches) {
        solde += m.gainsCentimes - m.miseCentimes();
        s.push_back(solde);
    }
    return s;
}

ColonnesGardees colonnesGardees(const std::vector<Manche>& manches, const TConditions& conditions)
{
    ColonnesGardees c;
    for (const Manche& m : manches) {
        CodesResultats r{};
        bool signes = true;
        for (int j = 0; j < NbMatchs; ++j) {
            const char s = m.resultat[std::size_t(j)];
            r[std::size_t(j)] = s == '1' ? 0 : s == 'N' ? 1 : s == '2' ? 2 : 4;
            signes = signes && r[std::size_t(j)] <= 2;
        }
        if (!signes)
            continue;
        ++c.mesurees;
        c.gardees += analyserResultat(r, m.pronostics, conditions, {}).retenu;
    }
    return c;
}

std::string nomPourRegistre(std::string_view nom)
{
    std::string n(nom);
    for (char& c : n)
        if (c == ';' || c == '\n' || c == '\r')
            c = ' ';
    return n;
}

// The writer refuses what the reader would: a ledger it writes always reads back.
void verifierManche(const Manche& m)
{
    const auto hors = [](std::int64_t v, std::int64_t max) { return v < 0 || v > max; };
    bool faux = hors(m.grilles, GrillesMax) || hors(m.gainsCentimes, EurosMax * 100 + 99);
    for (std::int64_t n : m.rangs)
        faux = faux || hors(n, GrillesMax);
    if (faux)
        throw ErreurFormat("journée du " + m.date + " hors des limites du registre (" + std::to_string(GrillesMax) +
                           " grilles, " + std::to_string(EurosMax) + " € de gains au plus)");
    if (m.resultat.size() != NbMatchs || m.resultat.find_first_not_of("1N2G?") != std::string::npos)
        throw ErreurFormat("journée du " + m.date + " : résultat « " + m.resultat + " » illisible");
    for (std::uint8_t c : m.pronostics)
        if (c > 3)
            throw ErreurFormat("journée du " + m.date + " : classe " + std::to_string(c) + " inconnue");
}

std::string ecrireRegistre(const std::vector<Manche>& manches)
{
    std::string t = std::string(entete) + "\r\n";
    for (const Manche& m : manches) {
        verifierManche(m);
        t += nomPourRegistre(m.date) + ';' + nomPourRegistre(m.nom) + ';' + std::to_string(m.grilles) + ';' +
             texteCentimes(m.miseCentimes());
        for (std::int64_t n : m.rangs)
            t += ';' + std::to_string(n);
        t += ';' + texteCentimes(m.gainsCentimes) + ';' + m.resultat + ';';
        for (std::uint8_t c : m.pronostics)
            t += char('0' + c);
        t += "\r\n";
    }
    return t;
}

std::vector<Manche> lireRegistre(std::string_view texte)
{
    std::vector<Manche> manches;
    std::size_t numero = 0;
    for (std::string_view ligne : decouper(texte, '\n')) {
        ++numero;
        if (!ligne.empty() && ligne.back() == '\r')
            ligne.remove_suffix(1);
        if (ligne.empty())
            continue;
        if (numero == 1) {
            if (ligne != entete)
                refuser(1, "en-tête du registre attendu (" + std::string(entete) + ")");
            continue;
        }
        const auto champs = decouper(ligne, ';');
        if (champs.size() != NbChamps)
            refuser(numero, std::to_string(champs.size()) + " champs au lieu de " + std::to_string(NbChamps));
        Manche m;
        // A carriage return inside a field is written back as a blank.
        m.date = nomPourRegistre(champs[0]);
        m.nom = nomPourRegistre(champs[1]);
        m.grilles = entier(champs[2], numero, "le nombre de grilles", GrillesMax);
        if (centimes(champs[3], numero, "la mise") != m.miseCentimes())
            refuser(numero, "la mise ne fait pas 0,50 € par grille");
        for (std::size_t k = 0; k < 4; ++k)
            m.rangs[k] = entier(champs[4 + k], numero, "le nombre de grilles d'un rang", GrillesMax);
        m.gainsCentimes = centimes(champs[8], numero, "les gains");
        m.resultat = std::string(champs[9]);
        if (m.resultat.size() != NbMatchs || m.resultat.find_first_not_of("1N2G?") != std::string::npos)
            refuser(numero, "résultat « " + m.resultat + " » : 13 signes parmi 1, N, 2, G, ? attendus");
        const std::string_view p = champs[10];
        if (p.size() != m.pronostics.size() || p.find_first_not_of("0123") != std::string_view::npos)
            refuser(numero, "pronostic : 39 chiffres de 0 à 3 attendus");
        for (std::size_t i = 0; i < p.size(); ++i)
            m.pronostics[i] = std::uint8_t(p[i] - '0');
        manches.push_back(std::move(m));
    }
    return manches;
}

} // namespace zintara
