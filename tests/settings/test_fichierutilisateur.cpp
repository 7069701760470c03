#include "FichierUtilisateur.h"
#include "TzuIniFiles.h"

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
        FichierQuiCasse f(chemin, c.limite);
        try {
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
        EXPECT_NE(std::string(e.what()).find("absent.pro"), std::string::npos) << e.what();
    }
    EXPECT_THROW(enregistrerFichier(d.filePath(QStringLiteral("pas/de/dossier.jeu")), QByteArray("x")),
                 ErreurFichier);
    TzuIniFiles ini;
    EXPECT_THROW(ini.SaveToFile(d.filePath(QStringLiteral("pas/de/Zintara.ini"))), ErreurFichier);
}
