#include "FichierSysteme.h"
#include "FichierUtilisateur.h"
#include "NomSysteme.h"
#include "TzuIniFiles.h"

#include <QBuffer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "SystemeEssai.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <functional>
#include <thread>

using namespace zintara;
using namespace zintara::essai;

namespace {

std::string messageDe(const std::function<void()>& action)
{
    try {
        action();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "<aucune erreur>";
}

// An endless stream of zero bytes that counts what it gave; it ends after
// `limite` bytes so that a reader that does not stop fails the test instead
// of running out of memory.
class FluxSansFin : public QIODevice {
public:
    // Unbuffered: readData() sees exactly what the reader asks for.
    explicit FluxSansFin(qint64 limite) : m_limite(limite) { open(QIODevice::ReadOnly | QIODevice::Unbuffered); }
    bool isSequential() const override { return true; }
    qint64 donnes() const { return m_donnes; }

protected:
    qint64 readData(char* data, qint64 taille) override
    {
        const qint64 n = std::min(taille, m_limite - m_donnes);
        std::fill(data, data + n, '\0');
        m_donnes += n;
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    qint64 m_limite;
    qint64 m_donnes = 0;
};

} // namespace

TEST(NomSysteme, LesOctetsDuSystemeFontLAllerRetour)
{
    struct Cas {
        const char* nom;
        QByteArray octets;
        bool utf8;
    };
    const Cas cas[] = {
        {"ASCII", "grilles.jeu", true},
        {"UTF-8 valide", "Donn\xc3\xa9" "es/\xe2\x82\xac/\xf0\x9f\x98\x80", true},
        {"« é » en Latin-1", "r\xe9sultats.res", false},
        {"octets jamais valides", "\xff\xfe.pro", false},
        {"suite tronquée", "a\xe2\x82", false},
        {"forme trop longue", "\xc0\xaf", false},
        {"surrogat encodé", "\xed\xa0\x80", false},
        {"valide puis octet isolé", "\xf0\x9f\x98\x80\xe9", false},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        const QString nom = nomDepuisOctets(c.octets);
        EXPECT_EQ(octetsDuNom(nom), c.octets);
        EXPECT_EQ(nom == QString::fromUtf8(c.octets), c.utf8);
        EXPECT_EQ(nomAffichable(nom).contains(QChar::ReplacementCharacter), !c.utf8);
        EXPECT_EQ(nomAffichable(nom).toUtf8().contains("\xef\xbf\xbd"), !c.utf8);
    }
}

// Control characters in a name cannot reach the terminal: a line feed would
// forge a line of the message, an escape sequence would drive the terminal.
TEST(NomSysteme, LesCaracteresDeControleSontEchappes)
{
    struct Cas {
        const char* nom;
        QByteArray octets;
        const char* affiche; // UTF-8
    };
    const Cas cas[] = {
        {"sans contrôle", "Donn\xc3\xa9" "es/g.jeu", "Données/g.jeu"},
        {"saut de ligne, retour, tabulation", "a\nb\rc\td", "a\\nb\\rc\\td"},
        {"séquence d'échappement", "\x1b[2Jg.txt", "\\x1B[2Jg.txt"},
        {"NUL et DEL", QByteArray("a\0b\x7f", 4), "a\\x00b\\x7F"},
        {"contrôle C1 (CSI)", "a\xc2\x9b" "31m", "a\\u009B31m"},
        {"octet isolé", "\x9b.pro", "\xef\xbf\xbd.pro"},
        {"barre oblique inverse gardée", "a\\nb", "a\\nb"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        const QString affiche = nomAffichable(nomDepuisOctets(c.octets));
        EXPECT_EQ(affiche, QString::fromUtf8(c.affiche));
        // Shown again (a message quoted in another), it stays the same.
        EXPECT_EQ(texteAffichable(affiche), affiche);
    }
}

// A name that is not UTF-8 is read and written under its very bytes.
TEST(FichierSysteme, NomsQuiNeSontPasDeLUtf8)
{
    if (const std::string raison = sansNomsNonUtf8(); !raison.empty())
        GTEST_SKIP() << raison;
    TIntegerList grilles;
    grilles.Add(1);
    grilles.Add(2 << 24);
    for (const char* nom : {"grilles\xe9.txt", "\xff\xfe.jeu", "grill\xc3\xa9" "es.csv"}) {
        SCOPED_TRACE(nom);
        QTemporaryDir d;
        const QByteArray brut = octets(d, nom);
        enregistrerGrilles(nomDepuisOctets(brut), grilles);
        EXPECT_EQ(nomsDuDossier(d), QByteArrayList{nom});
        EXPECT_EQ(ouvrirGrilles(nomDepuisOctets(brut)), grilles);
        EXPECT_TRUE(memeFichier(nomDepuisOctets(brut), nomDepuisOctets(brut)));
        supprimer(brut); // QTemporaryDir cannot name it
    }
}

// A FIFO given as any file to read is refused without waiting on it.
TEST(FichierSysteme, TubesRefusesSansAttendre)
{
    if (const std::string raison = sansTubes(); !raison.empty())
        GTEST_SKIP() << raison;
    QTemporaryDir d;
    const QByteArray tube = octets(d, "tube");
    ASSERT_TRUE(creerTube(tube));
    // Opens the FIFO's other end once, late: a reader that waited on the FIFO
    // is released and the test fails on its message instead of hanging.
    std::atomic<bool> fini{false};
    std::thread liberateur([&] {
        for (int i = 0; i < 100 && !fini; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (!fini)
            liberer(tube);
    });
    const QString T = nomDepuisOctets(tube);
    const std::pair<const char*, std::function<void()>> cas[] = {
        {"tube en pronostics", [&] { ouvrirPronostics(T); }},
        {"tube en conditions", [&] { ouvrirConditions(T); }},
        {"tube en résultats", [&] { ouvrirResultats(T); }},
        {"tube en grilles", [&] { ouvrirGrilles(T); }},
        {"tube en réglages", [&] { TzuIniFiles().LoadFromFile(T); }},
    };
    for (const auto& [nom, lire] : cas) {
        SCOPED_TRACE(nom);
        const std::string m = messageDe(lire);
        EXPECT_NE(m.find("ce n'est pas un fichier ordinaire"), std::string::npos) << m;
    }
    fini = true;
    liberateur.join();
}

// Each reader takes what its layout can use, and nothing from a device or a
// folder.
TEST(FichierSysteme, LecteursBornes)
{
    QTemporaryDir d;
    creerFichierCreux(octets(d, "creux.txt"), qint64(tailleMaxGrilles(FormeGrilles::Texte)) + 1);
    creerFichierCreux(octets(d, "creux.jeu"), qint64(1) << 30);
    creerFichierCreux(octets(d, "creux.res"), qint64(1) << 30);
    creerFichierCreux(octets(d, "creux.ini"), TzuIniFiles::TailleMax + 1);
    creerFichierCreux(octets(d, "juste.txt"), qint64(tailleMaxGrilles(FormeGrilles::Texte)));
    const auto chemin = [&](const char* nom) { return nomDepuisOctets(octets(d, nom)); };
    struct Cas {
        const char* nom;
        std::function<void()> lire;
        const char* message; // nullptr: read without error
    };
    const Cas cas[] = {
        {"périphérique en pronostics", [&] { ouvrirPronostics(peripherique()); }, "ce n'est pas un fichier ordinaire"},
        {"dossier en pronostics", [&] { ouvrirPronostics(d.path()); }, "c'est un dossier"},
        {"grilles au-delà de la plus longue liste", [&] { ouvrirGrilles(chemin("creux.txt")); },
         "fichier trop gros : 23914846 octets, alors qu'un fichier de ce type en compte au plus 23914845"},
        {"grilles .jeu de 1 Gio", [&] { ouvrirGrilles(chemin("creux.jeu")); }, "fichier trop gros"},
        {"résultats de 1 Gio", [&] { ouvrirResultats(chemin("creux.res")); }, "fichier trop gros : 1073741824 octets"},
        {"réglages de plus de 1 Mio", [&] { TzuIniFiles().LoadFromFile(chemin("creux.ini")); }, "fichier trop gros"},
        // Read, not refused for its size: its first byte is where it stops.
        {"grilles à la taille limite", [&] { ouvrirGrilles(chemin("juste.txt")); }, "ligne 1, colonne 1 : l'octet 0x00"},
        {"pronostics de 1 Gio, 585 octets lus", [&] { ouvrirPronostics(chemin("creux.jeu")); }, nullptr},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        const std::string m = messageDe(c.lire);
        if (c.message)
            EXPECT_NE(m.find(c.message), std::string::npos) << m;
        else
            EXPECT_EQ(m, "<aucune erreur>");
    }
}

// The device readers stop where their layout ends, whatever the device holds.
TEST(FichierSysteme, LecteursDeFluxBornes)
{
    const qint64 limite = TailleMaxFichier + 4096;
    struct Cas {
        const char* nom;
        std::function<void(QIODevice*)> lire;
        qint64 auPlus;
        bool refuse;
    };
    const QString nom = QStringLiteral("flux");
    const Cas cas[] = {
        {"pronostics", [&](QIODevice* f) { lirePronostics(f, nom); }, qint64(TaillePro), false},
        {"conditions", [&](QIODevice* f) { lireConditions(f, nom); }, qint64(TailleCdt), false},
        {"résultats", [&](QIODevice* f) { lireResultats(f, nom); }, qint64(TailleRes) + 1, true},
        {"grilles .jeu", [&](QIODevice* f) { lireGrilles(f, FormeGrilles::Binaire, nom); },
         qint64(tailleMaxGrilles(FormeGrilles::Binaire)) + 1, true},
        {"réglages", [&](QIODevice* f) { TzuIniFiles().LoadFromStream(f); }, TailleMaxFichier + 1, true},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        FluxSansFin flux(limite);
        const std::string m = messageDe([&] { c.lire(&flux); });
        EXPECT_LE(flux.donnes(), c.auPlus);
        EXPECT_EQ(m.find("trop gros") != std::string::npos || m.find("plus de") != std::string::npos, c.refuse)
            << m;
    }
}

// A FIFO given as the file to save is written into, never replaced by a
// regular file (a device takes the same path).
TEST(FichierSysteme, SauvegardeDansUnTube)
{
    if (const std::string raison = sansTubes(); !raison.empty())
        GTEST_SKIP() << raison;
    QTemporaryDir d;
    const QByteArray tube = octets(d, "sortie.txt");
    ASSERT_TRUE(creerTube(tube));
    const int lecteur = ouvrirLecteur(tube);
    ASSERT_GE(lecteur, 0);
    TIntegerList grilles;
    grilles.Add(0);
    enregistrerGrilles(nomDepuisOctets(tube), grilles);
    char recu[64] = {};
    EXPECT_EQ(lireLecteur(lecteur, recu, sizeof recu), 15);
    EXPECT_EQ(QByteArray(recu), QByteArray("1111111111111\r\n"));
    fermerLecteur(lecteur);
    EXPECT_TRUE(estTube(tube));
    EXPECT_EQ(nomsDuDossier(d), QByteArrayList{"sortie.txt"});
    // No device here: run as root, a fault would replace it for the whole machine.
}

// A device given as the file to save is written into: no temporary file is
// made beside it and nothing replaces it.
TEST(FichierSysteme, SauvegardeDansUnPeripherique)
{
    std::string raison;
    const QString peripherique = peripheriqueAEcrire(raison);
    if (peripherique.isEmpty())
        GTEST_SKIP() << raison;
    TIntegerList grilles;
    grilles.Add(0);
    EXPECT_EQ(messageDe([&] { enregistrerGrilles(peripherique, grilles); }), "<aucune erreur>");
    plateforme::Etat etat;
    ASSERT_EQ(plateforme::etatDe(peripherique.toStdString(), etat), 0);
    EXPECT_EQ(etat.genre, plateforme::Genre::Special);
}

// A folder the user may not write to refuses the temporary file of the atomic
// save; a file there that the user may write is then written in place. Root,
// which runs CI, is never refused, so the refusal is injected.
TEST(FichierSysteme, DossierSansDroitDEcriture)
{
    struct Cas {
        const char* nom;
        bool existe;
        int refus; // errno given to the creation of a new file, 0 for none
        bool reussit;
        bool memeInode;
        const char* message;
    };
    const Cas cas[] = {
        {"dossier refusé, fichier existant : écrit en place", true, EACCES, true, true, nullptr},
        {"refus EPERM : écrit en place", true, EPERM, true, true, nullptr},
        {"dossier refusé, fichier absent", false, EACCES, false, false, "accès refusé"},
        {"disque plein : aucun repli", true, ENOSPC, false, true, "plus de place sur le disque"},
        {"dossier accepté : remplacement atomique", true, 0, true, false, nullptr},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        QTemporaryDir d;
        const QByteArray nom = octets(d, "Zintara.ini");
        if (c.existe) {
            creerFichier(nom, "ancien contenu plus long");
            ASSERT_TRUE(changerDroits(nom, 0640));
        }
        const std::uint64_t avant = c.existe ? numero(nom) : 0;
        const OuvertureSysteme ouvrir = [&](const QByteArray& chemin, plateforme::Ouverture o, plateforme::Droits dr) {
            if (o == plateforme::Ouverture::Creation && c.refus) {
                errno = c.refus;
                return -1;
            }
            return plateforme::ouvrir(chemin.toStdString(), o, dr);
        };
        const std::string m = messageDe([&] {
            sauverFichier(nomDepuisOctets(nom), [](QIODevice* f) { f->write("nouveau"); }, ouvrir);
        });
        if (c.reussit) {
            EXPECT_EQ(m, "<aucune erreur>");
            EXPECT_EQ(lireFichier(nomDepuisOctets(nom)), QByteArray("nouveau"));
            if (sansDroits().empty()) {
                EXPECT_EQ(droits(nom), 0640u);
            }
            EXPECT_EQ(numero(nom) == avant, c.memeInode);
        } else {
            EXPECT_NE(m.find(c.message), std::string::npos) << m;
            EXPECT_NE(m.find("Zintara.ini"), std::string::npos) << m;
            if (c.existe) {
                EXPECT_EQ(lireFichier(nomDepuisOctets(nom)), QByteArray("ancien contenu plus long"));
            }
        }
        EXPECT_EQ(nomsDuDossier(d), c.existe || c.reussit ? QByteArrayList{"Zintara.ini"} : QByteArrayList{});
    }
}

// The in-place write when the disk gives out midway. A file size limit stands
// in for the full disk: the system then refuses every byte past it, as a
// full disk refuses the next block, but without a file system to fill.
TEST(FichierSysteme, EcritureEnPlaceInterrompue)
{
    struct Cas {
        const char* nom;
        qsizetype ancien, nouveau;
        bool lisible; // the file may be read back, so its old content kept
        bool reussit;
        const char* message;
    };
    if (const std::string raison = sansLimiteDeTaille(); !raison.empty())
        GTEST_SKIP() << raison;
    const qint64 limite = 1000;
    const Cas cas[] = {
        {"plus long que la place : refusé avant d'écrire", 45, 4096, true, false, "l'ancien contenu est gardé"},
        {"plus court, coupé en route : l'ancien remis", 5000, 3000, true, false, "l'ancien contenu est remis"},
        {"illisible, coupé en route : dit qu'il est abîmé", 5000, 3000, false, false, "n'a pas pu être remis"},
        {"illisible, plus long que la place : refusé avant d'écrire", 45, 4096, false, false,
         "l'ancien contenu est gardé"},
        {"dans la limite : écrit", 600, 900, true, true, nullptr},
    };
    auto motif = [](char c, qsizetype n) {
        QByteArray o;
        for (qsizetype i = 0; i < n; ++i)
            o += char(c + i % 23);
        return o;
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        QTemporaryDir d;
        const QByteArray nom = octets(d, "Zintara.pro");
        const QByteArray ancien = motif('a', c.ancien);
        const QByteArray nouveau = motif('A', c.nouveau);
        creerFichier(nom, ancien);
        const OuvertureSysteme ouvrir = [&](const QByteArray& chemin, plateforme::Ouverture o, plateforme::Droits dr) {
            const bool refuse = o == plateforme::Ouverture::Creation
                || (!c.lisible && o == plateforme::Ouverture::LectureEcriture);
            if (refuse) {
                errno = EACCES;
                return -1;
            }
            return plateforme::ouvrir(chemin.toStdString(), o, dr);
        };
        std::string m;
        {
            const LimiteDeTaille borne(limite);
            m = messageDe([&] {
                sauverFichier(nomDepuisOctets(nom), [&](QIODevice* f) { f->write(nouveau); }, ouvrir);
            });
        }
        if (c.reussit) {
            EXPECT_EQ(m, "<aucune erreur>");
            EXPECT_EQ(lireFichier(nomDepuisOctets(nom)), nouveau);
        } else {
            EXPECT_NE(m.find("Zintara.pro"), std::string::npos) << m;
            EXPECT_NE(m.find("trop grand"), std::string::npos) << m;
            EXPECT_NE(m.find(c.message), std::string::npos) << m;
            if (std::string(c.message) != "n'a pas pu être remis") {
                EXPECT_EQ(lireFichier(nomDepuisOctets(nom)), ancien);
            }
        }
        EXPECT_EQ(nomsDuDossier(d), QByteArrayList{"Zintara.pro"});
    }
}

// The temporary file is created, then refuses every byte.
int lectureSeule(const QByteArray& chemin, plateforme::Ouverture o, plateforme::Droits dr)
{
    const int fd = plateforme::ouvrir(chemin.toStdString(), o, dr);
    if (fd >= 0 && o == plateforme::Ouverture::Creation) {
        plateforme::fermer(fd);
        return plateforme::ouvrir(chemin.toStdString(), plateforme::Ouverture::Lecture);
    }
    return fd;
}

// The atomic save fails whole: the old file stays and no temporary file stays.
TEST(FichierSysteme, RemplacementAtomique)
{
    QTemporaryDir d;
    const QByteArray cible = octets(d, "vrai.pro");
    creerFichier(cible, "ancien");

    const std::string m = messageDe([&] {
        sauverFichier(nomDepuisOctets(cible), [](QIODevice* f) { f->write("nouveau"); }, lectureSeule);
    });
    EXPECT_NE(m.find("Écriture impossible dans"), std::string::npos) << m;
    EXPECT_EQ(lireFichier(nomDepuisOctets(cible)), QByteArray("ancien"));
    EXPECT_EQ(nomsDuDossier(d), QByteArrayList{"vrai.pro"});

    // A writer that throws leaves everything as it was.
    EXPECT_THROW(sauverFichier(nomDepuisOctets(cible), [](QIODevice*) { throw std::runtime_error("arrêt"); }),
                 std::runtime_error);
    EXPECT_EQ(lireFichier(nomDepuisOctets(cible)), QByteArray("ancien"));

    // An existing file is replaced whole, as often as the player saves.
    for (const QByteArray& contenu : {QByteArray("nouveau"), QByteArray("plus court"), QByteArray("encore")}) {
        enregistrerFichier(nomDepuisOctets(cible), contenu);
        EXPECT_EQ(lireFichier(nomDepuisOctets(cible)), contenu);
    }
    EXPECT_EQ(nomsDuDossier(d), QByteArrayList{"vrai.pro"});
}

// A symbolic link keeps pointing at the saved file, also when a save fails.
TEST(FichierSysteme, UnLienGardeSaCible)
{
    QTemporaryDir d;
    const QByteArray cible = octets(d, "vrai.pro");
    const QByteArray lien = octets(d, "lien.pro");
    creerFichier(cible, "ancien");
    if (const std::string raison = creerLien("vrai.pro", lien); !raison.empty())
        GTEST_SKIP() << raison;
    const std::string m = messageDe([&] {
        sauverFichier(nomDepuisOctets(lien), [](QIODevice* f) { f->write("nouveau"); }, lectureSeule);
    });
    EXPECT_NE(m.find("Écriture impossible dans"), std::string::npos) << m;
    EXPECT_EQ(lireFichier(nomDepuisOctets(cible)), QByteArray("ancien"));
    EXPECT_EQ(nomsDuDossier(d), (QByteArrayList{"lien.pro", "vrai.pro"}));
    EXPECT_THROW(sauverFichier(nomDepuisOctets(lien), [](QIODevice*) { throw std::runtime_error("arrêt"); }),
                 std::runtime_error);
    EXPECT_TRUE(estLien(lien));
    enregistrerFichier(nomDepuisOctets(lien), QByteArray("nouveau"));
    EXPECT_TRUE(estLien(lien));
    EXPECT_EQ(lireFichier(nomDepuisOctets(cible)), QByteArray("nouveau"));
    EXPECT_EQ(nomsDuDossier(d), (QByteArrayList{"lien.pro", "vrai.pro"}));
}
