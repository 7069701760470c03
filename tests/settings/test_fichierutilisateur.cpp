#include "FichierUtilisateur.h"
#include "TzuIniFiles.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zintara;

namespace {

// A save file whose device refuses every byte past the first `limite`, as a
// full disk would. Permission tricks do not fail for root.
class FichierQuiCasse : public QSaveFile {
public:
    FichierQuiCasse(const QString& nom, qint64 limite) : QSaveFile(nom), m_reste(limite) {}

protected:
    qint64 writeData(const char* data, qint64 len) override
    {
        if (len > m_reste) {
            setErrorString(QStringLiteral("plus de place sur le disque"));
            return -1;
        }
        m_reste -= len;
        return QSaveFile::writeData(data, len);
    }

private:
    qint64 m_reste;
};

QByteArray contenu(const QString& chemin)
{
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<absent>");
}

QStringList fichiers(const QTemporaryDir& d)
{
    return QDir(d.path()).entryList(QDir::Files | QDir::Hidden);
}

} // namespace

TEST(FichierUtilisateur, EnregistreEtRelit)
{
    QTemporaryDir d;
    const QString chemin = d.filePath(QStringLiteral("a.bin"));
    enregistrerFichier(chemin, QByteArray("abc"));
    EXPECT_EQ(lireFichier(chemin), QByteArray("abc"));
    enregistrerFichier(chemin, QByteArray("de"));
    EXPECT_EQ(lireFichier(chemin), QByteArray("de"));
}

TEST(FichierUtilisateur, EchecsLaissentLAncienFichier)
{
    QTemporaryDir d;
    const QString chemin = d.filePath(QStringLiteral("Zintara.ini"));
    enregistrerFichier(chemin, QByteArray("ancien"));
    const QByteArray grand(100000, 'x');

    struct Cas {
        const char* nom;
        qint64 limite;
        bool exceptionDuRedacteur;
    };
    const Cas cas[] = {
        {"l'appareil refuse dès le premier octet", 0, false},
        {"l'appareil refuse après 1000 octets", 1000, false},
        {"le rédacteur échoue en cours de route", 1 << 30, true},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        // The save file's temporary file lives as long as the object (it
        // has a name on Windows): the folder is looked at once it is gone.
        try {
            FichierQuiCasse f(chemin, c.limite);
            enregistrerFichier(f, [&](QIODevice* dev) {
                dev->write(grand.left(500));
                if (c.exceptionDuRedacteur)
                    throw std::runtime_error("arrêt");
                ecrireTout(dev, grand, chemin);
            });
            ADD_FAILURE() << "aucune erreur";
        } catch (const ErreurFichier& e) {
            EXPECT_FALSE(c.exceptionDuRedacteur);
            EXPECT_NE(std::string(e.what()).find("Zintara.ini"), std::string::npos) << e.what();
        } catch (const std::runtime_error& e) {
            EXPECT_TRUE(c.exceptionDuRedacteur) << e.what();
        }
        EXPECT_EQ(contenu(chemin), QByteArray("ancien"));
        EXPECT_EQ(fichiers(d), QStringList{QStringLiteral("Zintara.ini")});
    }
}

TEST(FichierUtilisateur, ErreursNommentLeFichier)
{
    QTemporaryDir d;
    const QString absent = d.filePath(QStringLiteral("absent.pro"));
    try {
        lireFichier(absent);
        ADD_FAILURE();
    } catch (const ErreurFichier& e) {
        EXPECT_NE(std::string(e.what()).find("absent.pro » : fichier introuvable"), std::string::npos) << e.what();
    }
    try {
        enregistrerFichier(d.filePath(QStringLiteral("pas/de/dossier.jeu")), QByteArray("x"));
        ADD_FAILURE();
    } catch (const ErreurFichier& e) {
        EXPECT_NE(std::string(e.what()).find("dossier.jeu » : dossier introuvable"), std::string::npos) << e.what();
    }
    EXPECT_THROW(lireFichier(d.path()), ErreurFichier);
    TzuIniFiles ini;
    EXPECT_THROW(ini.SaveToFile(d.filePath(QStringLiteral("pas/de/Zintara.ini"))), ErreurFichier);
}

TEST(FichierUtilisateur, FichiersTypesAllerRetour)
{
    QTemporaryDir d;
    TPronostics p{};
    p[0] = csLogique;
    p[4] = csSurprise;
    NomsEquipes noms;
    noms[0] = "Nîmes";
    enregistrerPronostics(d.filePath(QStringLiteral("a.pro")), p, noms);
    const auto f = ouvrirPronostics(d.filePath(QStringLiteral("a.pro")));
    EXPECT_EQ(f.pronostics, p);
    EXPECT_EQ((*f.equipes)[0], "Nîmes");

    TConditions c = conditionsDeDepart();
    c[3] = 9;
    enregistrerConditions(d.filePath(QStringLiteral("a.cdt")), c);
    EXPECT_EQ(ouvrirConditions(d.filePath(QStringLiteral("a.cdt"))), c);

    TIntegerList l;
    l.Add(1);
    l.Add(2 << 24);
    for (const char* nom : {"a.jeu", "a.txt", "a.csv", "a.TXT", "sans"}) {
        SCOPED_TRACE(nom);
        const QString chemin = d.filePath(QString::fromLatin1(nom));
        enregistrerGrilles(chemin, l);
        EXPECT_EQ(ouvrirGrilles(chemin), l);
    }
    EXPECT_EQ(lireFichier(d.filePath(QStringLiteral("a.TXT"))).left(26), QByteArray("2;1;1;1;1;1;1;1;1;1;1;1;1\r"));

    Resultats r;
    r.codes[12] = 3;
    r.centimes[0] = 75;
    enregistrerResultats(d.filePath(QStringLiteral("a.res")), r);
    EXPECT_EQ(ouvrirResultats(d.filePath(QStringLiteral("a.res"))), r);
}

TEST(FichierUtilisateur, ContenuInvalide)
{
    QTemporaryDir d;
    const QString pro = d.filePath(QStringLiteral("court.pro"));
    enregistrerFichier(pro, QByteArray(100, '\0'));
    try {
        ouvrirPronostics(pro);
        ADD_FAILURE();
    } catch (const ErreurFichier& e) {
        const std::string m = e.what();
        EXPECT_NE(m.find("court.pro"), std::string::npos) << m;
        EXPECT_NE(m.find("trop court"), std::string::npos) << m;
    }

    // A result code that cannot be stored is refused before the old file is touched.
    const QString res = d.filePath(QStringLiteral("a.res"));
    enregistrerFichier(res, QByteArray("ancien"));
    Resultats faux;
    faux.codes[0] = 5;
    EXPECT_THROW(enregistrerResultats(res, faux), ErreurFichier);
    EXPECT_EQ(lireFichier(res), QByteArray("ancien"));

    QBuffer tampon;
    tampon.setData("1111111111111\n11\n");
    tampon.open(QIODevice::ReadOnly);
    try {
        lireGrilles(&tampon, FormeGrilles::Texte, QStringLiteral("grilles.txt"));
        ADD_FAILURE();
    } catch (const ErreurFichier& e) {
        EXPECT_NE(std::string(e.what()).find("ligne 2 trop courte"), std::string::npos) << e.what();
    }
}
