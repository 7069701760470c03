#include "formats/ErreurFormat.h"
#include "formats/FichierConditions.h"
#include "formats/FichierGrilles.h"
#include "formats/FichierPronostics.h"
#include "formats/FichierResultats.h"
#include "formats/Windows1252.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>

using namespace zintara;

namespace {

using Octets = std::vector<std::uint8_t>;

Octets fixture(const std::string& nom)
{
    std::ifstream f(std::string(ZINTARA_FIXTURES) + "/files/" + nom, std::ios::binary);
    EXPECT_TRUE(f.good()) << nom;
    return {std::istreambuf_iterator<char>(f), {}};
}

Octets octets(std::string_view s)
{
    return {s.begin(), s.end()};
}

std::string texte(const Octets& o)
{
    return {o.begin(), o.end()};
}

// Ticket code from 13 signs.
CodeBulletin code(std::string_view signes)
{
    CodeBulletin c = 0;
    for (int j = 0; j < NbMatchs; ++j)
        c = avecSigne(c, j, signes[std::size_t(j)] == '2' ? 2 : signes[std::size_t(j)] == 'N' ? 1 : 0);
    return c;
}

TIntegerList liste(std::initializer_list<std::string_view> signes)
{
    TIntegerList l;
    for (auto s : signes)
        l.Add(code(s));
    return l;
}

template <class F>
std::string messageDe(F&& f)
{
    try {
        f();
    } catch (const ErreurFormat& e) {
        return e.what();
    }
    return "<aucune erreur>";
}

} // namespace

TEST(Windows1252, AllerRetour)
{
    EXPECT_EQ(versWindows1252("Saint-Étienne €"), "Saint-\xC9tienne \x80");
    EXPECT_EQ(depuisWindows1252("\x8C\x9C\xFF"), "Œœÿ");
    EXPECT_EQ(versWindows1252("日本 ok"), "?? ok");
    EXPECT_EQ(versWindows1252("\xC3"), "?"); // cut UTF-8 sequence
    std::string tous;
    for (int b = 0; b < 256; ++b)
        tous += char(b);
    EXPECT_EQ(versWindows1252(depuisWindows1252(tous)), tous);
    EXPECT_EQ(debutUtf8("ÉÉÉ", 2), "ÉÉ");
    EXPECT_EQ(longueurUtf8("Éa€"), 3u);
}

TEST(FichierPronostics, LitLaFixture)
{
    const auto f = lirePronostics(fixture("exemple.pro"));
    EXPECT_EQ(f.pronostics[0], csLogique);
    EXPECT_EQ(f.pronostics[1], csPossible);
    EXPECT_EQ(f.pronostics[3], csSurprise);
    EXPECT_EQ(f.pronostics[2], csExclu);
    ASSERT_TRUE(f.equipes);
    EXPECT_EQ((*f.equipes)[0], "Saint-Étienne");
    EXPECT_EQ((*f.equipes)[1], "Œillets €");
    EXPECT_EQ((*f.equipes)[2], "Équipe 3");
    EXPECT_EQ((*f.equipes)[25], "ABCDEFGHIJKLMNOPQRST"); // length byte 30 reads 20

    const auto court = lirePronostics(fixture("court.pro"));
    EXPECT_EQ(court.pronostics, f.pronostics);
    EXPECT_FALSE(court.equipes);
}

TEST(FichierPronostics, AllerRetourEtNomsCoupes)
{
    TPronostics p{};
    for (std::size_t i = 0; i < p.size(); ++i)
        p[i] = std::uint8_t(i % 4);
    NomsEquipes noms;
    noms[0] = "Olympique de Marseille 13"; // 25 characters
    noms[1] = "Équipe Ça € 東京";
    noms[2] = "ÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉÉ"; // 22 two-byte characters
    const Octets o = ecrirePronostics(p, noms);
    ASSERT_EQ(o.size(), TaillePro);
    EXPECT_EQ(o[39], 20);
    EXPECT_EQ(o[39 + 21 + 20], 0); // bytes after a shorter name are zero
    const auto relu = lirePronostics(o);
    EXPECT_EQ(relu.pronostics, p);
    EXPECT_EQ((*relu.equipes)[0], "Olympique de Marseil");
    EXPECT_EQ((*relu.equipes)[1], "Équipe Ça € ??");
    EXPECT_EQ((*relu.equipes)[2], std::string(noms[2]).substr(0, 40));
    EXPECT_EQ((*relu.equipes)[3], "");
}

TEST(FichierPronostics, Refus)
{
    struct Cas {
        const char* nom;
        Octets octets;
        const char* message;
    };
    Octets classe7(TaillePro, 0);
    classe7[4] = 7;
    const Cas cas[] = {
        {"vide", {}, "trop court"},
        {"38 octets", Octets(38, 1), "trop court"},
        {"40 octets", Octets(40, 1), "trop court"},
        {"584 octets", Octets(584, 0), "trop court"},
        {"classe au-dessus de 3", classe7, "classe 7 inconnue pour le match 2, signe \"N\""},
        {"classe au-dessus de 3, format court", Octets(39, 4), "classe 4"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        const std::string m = messageDe([&] { lirePronostics(c.octets); });
        EXPECT_NE(m.find(c.message), std::string::npos) << m;
    }
    TPronostics p{};
    p[0] = 9;
    EXPECT_THROW(ecrirePronostics(p, {}), ErreurFormat);
}

TEST(FichierConditions, LectureEcriture)
{
    const TConditions c = lireConditions(fixture("hors_limites.cdt"));
    EXPECT_EQ(c[0], 13);  // 200 in a "1" bound
    EXPECT_EQ(c[18], 1);  // 0 in a series limit
    EXPECT_EQ(c[13], 12); // 255 in the symmetries upper bound
    EXPECT_EQ(c[15], 6);
    EXPECT_EQ(c[5], 5);
    const TConditions depart = conditionsDeDepart();
    EXPECT_EQ(lireConditions(ecrireConditions(depart)), depart);
    Octets long_ = ecrireConditions(depart);
    long_.push_back(99);
    EXPECT_EQ(lireConditions(long_), depart);
    EXPECT_NE(messageDe([] { lireConditions(Octets(23, 1)); }).find("trop court"), std::string::npos);
}

TEST(FichierGrilles, FormeSelonExtension)
{
    const std::pair<const char*, FormeGrilles> cas[] = {
        {"a.jeu", FormeGrilles::Binaire},         {"a.txt", FormeGrilles::Texte},
        {"a.csv", FormeGrilles::PointVirgule},    {"a.TXT", FormeGrilles::PointVirgule},
        {"a.JEU", FormeGrilles::PointVirgule},    {"a", FormeGrilles::PointVirgule},
        {"x.txt/a", FormeGrilles::PointVirgule},  {"C:\\x.jeu\\a.txt", FormeGrilles::Texte},
        {"a.txt.jeu", FormeGrilles::Binaire},     {"/d/.txt", FormeGrilles::Texte},
    };
    for (const auto& [nom, forme] : cas)
        EXPECT_EQ(formeSelonExtension(nom), forme) << nom;
}

TEST(FichierGrilles, EcritureDesTroisFormes)
{
    const TIntegerList l = liste({"2111111111111", "1N1111111111N"});
    EXPECT_EQ(texte(ecrireGrilles(l, FormeGrilles::Texte)), "2111111111111\r\n1N1111111111N\r\n");
    EXPECT_EQ(texte(ecrireGrilles(l, FormeGrilles::PointVirgule)),
              "2;1;1;1;1;1;1;1;1;1;1;1;1\r\n1;N;1;1;1;1;1;1;1;1;1;1;N\r\n");
    EXPECT_EQ(ecrireGrilles(l, FormeGrilles::Binaire), l.toBytes());
    EXPECT_EQ(ecrireGrilles(TIntegerList{}, FormeGrilles::Binaire), Octets(4, 0));
    EXPECT_TRUE(ecrireGrilles(TIntegerList{}, FormeGrilles::Texte).empty());
    for (auto forme : {FormeGrilles::Binaire, FormeGrilles::Texte, FormeGrilles::PointVirgule})
        EXPECT_EQ(lireGrilles(ecrireGrilles(l, forme), forme), l);
}

TEST(FichierGrilles, LectureDesTextes)
{
    // A lower-case "n" and an "x" are draws, not home wins.
    EXPECT_EQ(lireGrilles(fixture("separateurs.csv"), FormeGrilles::PointVirgule),
              liste({"2111111111111", "1N11111111112", "1N1111111111N"}));
    EXPECT_EQ(lireGrilles(fixture("commentaires.txt"), FormeGrilles::Texte),
              liste({"2111111111111", "N11111111111N", "1111111111112"}));
    EXPECT_EQ(lireGrilles(octets("XxnN1212XxnN1\r\n"), FormeGrilles::Texte), liste({"NNNN1212NNNN1"}));
    EXPECT_EQ(lireGrilles(octets("x;X;n;2;1;1;1;1;1;1;1;1;1\n"), FormeGrilles::PointVirgule),
              liste({"NNN2111111111"}));

    struct Cas {
        const char* nom;
        const char* texte;
        FormeGrilles forme;
        int nombre;
    };
    const Cas cas[] = {
        {"fichier vide", "", FormeGrilles::Texte, 0},
        {"fin de ligne finale sans ligne vide", "1111111111111\r\n", FormeGrilles::Texte, 1},
        {"ligne vide au milieu sautée", "1111111111111\r\n\r\n2222222222222", FormeGrilles::Texte, 2},
        {"ligne de blancs sautée", "1111111111111\n \t \n", FormeGrilles::Texte, 1},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(lireGrilles(octets(c.texte), c.forme).Count(), c.nombre);
    }

    const Cas refus[] = {
        {"ligne de 12 signes", "1111111111111\r\n111111111111\r\n", FormeGrilles::Texte, 2},
        {"ligne de 24 caractères", "1;1;1;1;1;1;1;1;1;1;1;1;\n", FormeGrilles::PointVirgule, 1},
        {"texte au lieu du point-virgule", "1111111111111\n1111111111111", FormeGrilles::PointVirgule, 1},
    };
    for (const auto& c : refus) {
        SCOPED_TRACE(c.nom);
        const std::string m = messageDe([&] { lireGrilles(octets(c.texte), c.forme); });
        EXPECT_NE(m.find("ligne " + std::to_string(c.nombre) + " trop courte"), std::string::npos) << m;
    }

    // Any other character where a sign stands refuses the file at its place.
    struct Refus {
        const char* texte;
        FormeGrilles forme;
        const char* message;
    };
    const Refus signes[] = {
        {"1111111111111\r\n11111a1111111\r\n", FormeGrilles::Texte, "ligne 2, colonne 6 : « a » n'est pas un signe"},
        {"0111111111111", FormeGrilles::Texte, "ligne 1, colonne 1 : « 0 »"},
        {"111111111111 3", FormeGrilles::Texte, "ligne 1, colonne 13 : l'octet 0x20"},
        {"1;1;1;1;1;1;1;1;1;1;1;1;1\n\n1;1;1;1;1;1;1;1;1;1;1;1;3", FormeGrilles::PointVirgule, "ligne 3, colonne 25 : « 3 »"},
        {"1;1;1;1;1;1;1;1;1;1;1;1;\xC3\xA9", FormeGrilles::PointVirgule, "ligne 1, colonne 25 : l'octet 0xC3"},
        {"1;1;1;1;1;1;1;1;1;1;1;;11", FormeGrilles::PointVirgule, "ligne 1, colonne 23 : « ; »"},
        {"\t111111111111", FormeGrilles::Texte, "ligne 1, colonne 1 : l'octet 0x09"},
        // A ";" file named ".txt" is refused, not read as other tickets.
        {"2;1;1;1;1;1;1;1;1;1;1;1;1", FormeGrilles::Texte, "ligne 1, colonne 2 : « ; »"},
    };
    for (const auto& c : signes) {
        SCOPED_TRACE(c.texte);
        const std::string m = messageDe([&] { lireGrilles(octets(c.texte), c.forme); });
        EXPECT_NE(m.find(c.message), std::string::npos) << m;
    }
}

TEST(FichierGrilles, LectureBinaire)
{
    TIntegerList l = liste({"2111111111111", "1N1111111111N"});
    Octets o = l.toBytes();
    EXPECT_EQ(lireGrilles(o, FormeGrilles::Binaire), l);
    EXPECT_EQ(lireGrilles(Octets(4, 0), FormeGrilles::Binaire).Count(), 0);
    EXPECT_EQ(lireGrilles(Octets{0xFF, 0xFF, 0xFF, 0xFF}, FormeGrilles::Binaire).Count(), 0);

    struct Cas {
        const char* nom;
        Octets octets;
        const char* message;
    };
    Octets tronque = o;
    tronque.pop_back();
    const Cas cas[] = {
        {"vide", {}, "tronqué"},
        {"compte plus grand que le contenu", tronque, "tronqué"},
        {"bits au-delà du 13e match", {1, 0, 0, 0, 0, 0, 0, 4}, "grille 1 (code 67108864)"},
        {"N et 2 ensemble", {2, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0}, "grille 2 (code 3) n'est pas une grille valide"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        const std::string m = messageDe([&] { lireGrilles(c.octets, FormeGrilles::Binaire); });
        EXPECT_NE(m.find(c.message), std::string::npos) << m;
    }
}

TEST(FichierResultats, LectureEcriture)
{
    const Resultats r = lireResultats(fixture("resultats.res"));
    EXPECT_EQ(r.codes[0], 0);
    EXPECT_EQ(r.codes[3], 3);
    EXPECT_EQ(r.centimes[0], 75);
    EXPECT_EQ(r.centimes[1], 53);
    EXPECT_EQ(r.centimes[3], 2147483647);
    EXPECT_EQ(ecrireResultats(r), fixture("resultats.res"));

    // "?" (code 4) is kept as it is, every other code as before.
    Octets code4 = fixture("resultats.res");
    code4[4 * 12] = 4;
    code4[4 * 0] = 4;
    const Resultats aJouer = lireResultats(code4);
    EXPECT_EQ(aJouer.codes[0], 4);
    EXPECT_EQ(aJouer.codes[3], 3);
    EXPECT_EQ(aJouer.codes[12], 4);
    EXPECT_EQ(aJouer.centimes, r.centimes);
    EXPECT_EQ(ecrireResultats(aJouer), code4);

    Octets code5 = fixture("resultats.res");
    code5[4 * 12] = 5;
    Octets negatif = fixture("resultats.res");
    negatif[4 * 5 + 3] = 0xFF;
    Octets long_ = fixture("resultats.res");
    long_.push_back(0);
    const std::pair<Octets, const char*> refus[] = {
        {Octets(67, 0), "67 octets au lieu de 68"},
        {long_, "69 octets"},
        {code5, "résultat 5 inconnu pour le match 13 (0 à 4 attendu)"},
        {negatif, "pour le match 6"},
    };
    for (const auto& cas : refus) {
        const std::string m = messageDe([&] { lireResultats(cas.first); });
        EXPECT_NE(m.find(cas.second), std::string::npos) << m;
    }
    Resultats faux;
    for (int code : {-1, 5}) {
        faux.codes[2] = code;
        EXPECT_THROW(ecrireResultats(faux), ErreurFormat);
    }
}

TEST(FichierResultats, CentimesDepuisEuros)
{
    EXPECT_EQ(centimesDepuisEuros(0.75), 75);
    EXPECT_EQ(centimesDepuisEuros(0.53), 53);
    EXPECT_EQ(centimesDepuisEuros(50000), 5000000);
    EXPECT_EQ(centimesDepuisEuros(21474836.47), 2147483647);
    EXPECT_EQ(centimesDepuisEuros(1.005), 100); // 1.005 is 1.00499999... in binary
    // Amounts in the message are written the French way.
    EXPECT_NE(messageDe([] { centimesDepuisEuros(30000000); })
                  .find("le rapport de 30 000 000,00 € dépasse le maximum enregistrable (21 474 836,47 €)"),
              std::string::npos)
        << messageDe([] { centimesDepuisEuros(30000000); });
    EXPECT_NE(messageDe([] { centimesDepuisEuros(-21474836.49); }).find("-21 474 836,49 €"), std::string::npos);
    EXPECT_NE(messageDe([] { centimesDepuisEuros(21474836.48); }).find("dépasse"), std::string::npos);
    EXPECT_THROW(centimesDepuisEuros(1e300), ErreurFormat);
    EXPECT_THROW(centimesDepuisEuros(std::nan("")), ErreurFormat);
}
