#include "FichierReglages.h"
#include "FusionReglages.h"
#include "FichierUtilisateur.h"
#include "Reglages.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "SystemeEssai.h"

using namespace zintara;
using namespace zintara::essai;

// The proxy password is plain text in the settings file: whoever saves it
// makes the file its owner's alone, before the password is in it.
TEST(FichierReglages, UnMotDePasseRendLeFichierPrive)
{
    struct Cas {
        const char* nom;
        const char* motDePasse;
        int ancien; // permissions of the file before, -1: no file
        bool parUnLien;
        unsigned attendu;
    };
    const Cas cas[] = {
        {"nouveau fichier sans mot de passe", "", -1, false, 0644},
        {"nouveau fichier avec mot de passe", "secret", -1, false, 0600},
        {"fichier lisible par tous, mot de passe ajouté", "secret", 0644, false, 0600},
        {"fichier de groupe exécutable", "secret", 0750, false, 0700},
        {"fichier déjà privé", "secret", 0600, false, 0600},
        {"sans mot de passe, permissions gardées", "", 0664, false, 0664},
        {"par un lien : la cible devient privée", "secret", 0644, true, 0600},
    };
    const std::string sansBits = sansDroits();
    const unsigned masque = changerMasque(022);
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        if (!sansBits.empty() && c.parUnLien)
            continue; // what a link may be there is the permission bits' part
        QTemporaryDir d;
        const QString fichier = d.filePath(QStringLiteral("Zintara.ini"));
        const QString lien = d.filePath(QStringLiteral("lien.ini"));
        if (c.ancien >= 0) {
            enregistrerFichier(fichier, QByteArray("[Reglages]\r\nProxy=mandataire\r\n"));
            ASSERT_TRUE(changerDroits(QFile::encodeName(fichier), unsigned(c.ancien)));
        }
        if (c.parUnLien) {
            ASSERT_EQ(creerLien("Zintara.ini", QFile::encodeName(lien)), "");
        }

        TzuIniFiles ini;
        ini.LoadFromBytes("[Reglages]\r\nProxy=mandataire\r\n");
        ecrireTexte(ini, reglages::ProxyPassword, QString::fromUtf8(c.motDePasse));
        EXPECT_EQ(contientSecret(ini), *c.motDePasse != 0);
        enregistrerReglages(ini, c.parUnLien ? lien : fichier);

        if (sansBits.empty()) {
            EXPECT_EQ(droits(QFile::encodeName(fichier)), c.attendu);
        }
        QFile f(fichier);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), ini.toBytes());
        if (c.parUnLien) {
            EXPECT_TRUE(estLien(QFile::encodeName(lien)));
        }
    }
    changerMasque(masque);
    if (!sansBits.empty())
        GTEST_SKIP() << "contents checked; permissions not: " << sansBits;
}

TEST(FichierReglages, UnDossierAbsentEstSignale)
{
    QTemporaryDir d;
    TzuIniFiles ini;
    ecrireTexte(ini, reglages::ProxyPassword, QStringLiteral("secret"));
    try {
        enregistrerReglages(ini, d.filePath(QStringLiteral("absent/Zintara.ini")));
        FAIL() << "aucune erreur";
    } catch (const ErreurFichier& e) {
        EXPECT_NE(std::string(e.what()).find("Zintara.ini"), std::string::npos) << e.what();
    }
}

namespace {

TzuIniFiles depuis(const char* texte)
{
    TzuIniFiles ini;
    ini.LoadFromBytes(QByteArray(texte));
    return ini;
}

} // namespace

// Two copies on one settings file: the one that saves last keeps what the
// other wrote, except the keys it changed itself.
TEST(FusionReglages, ChaqueCopieNeReporteQueSesChangements)
{
    struct Cas {
        const char* nom;
        const char* lus;     // the file as this copy read it
        const char* actuels; // the settings of this copy at the end
        const char* disque;  // the file as the other copy left it
        const char* attendu;
    };
    const Cas cas[] = {
        {"rien de change", "[Reglages]\nA=1\n", "[Reglages]\nA=1\n", "[Reglages]\nA=2\n",
         "[Reglages]\r\nA=2\r\n"},
        {"une cle changee de chaque cote", "[Reglages]\nA=1\nB=1\n", "[Reglages]\nA=5\nB=1\n",
         "[Reglages]\nA=1\nB=7\n", "[Reglages]\r\nA=5\r\nB=7\r\n"},
        {"la meme cle : la derniere gagne", "[Reglages]\nA=1\n", "[Reglages]\nA=5\n", "[Reglages]\nA=7\n",
         "[Reglages]\r\nA=5\r\n"},
        {"cles nouvelles des deux cotes", "", "[Reglages]\nX=1\nY=2\n", "[Reglages]\nZ=3\n",
         "[Reglages]\r\nZ=3\r\nX=1\r\nY=2\r\n"},
        {"une autre section", "[Reglages]\nA=1\n", "[Reglages]\nA=1\n[Auteur]\nurl=u\n",
         "[Reglages]\nA=1\nDernierDossier=/d/\n",
         "[Reglages]\r\nA=1\r\nDernierDossier=/d/\r\n\r\n[Auteur]\r\nurl=u\r\n"},
        {"lignes hors section et commentaires gardes", "; note\n[Reglages]\nA=1\n",
         "; note\n[Reglages]\nA=2\n", "; autre\n[Reglages]\nA=1\n", "; autre\r\n[Reglages]\r\nA=2\r\n"},
    };
    for (const Cas& c : cas) {
        TzuIniFiles disque = depuis(c.disque);
        reporterChangements(depuis(c.lus), depuis(c.actuels), disque);
        EXPECT_EQ(disque.toBytes().toStdString(), std::string(c.attendu)) << c.nom;
    }
}
