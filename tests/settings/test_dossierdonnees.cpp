// Where the programs find their own files: beside themselves in a build
// folder or a Windows folder, in the data folder of an install under any
// prefix; and whether they count as installed.

#include "DossierDonnees.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zintara;

namespace {

struct Cas {
    const char* nom;
    bool archiveADroite;   // prefix/bin/Zintara.dat
    bool archiveInstallee; // prefix/share/zintara/Zintara.dat
    const char* attendu;   // relative to the prefix
    bool installe;
    bool desinstalleur = false; // prefix/bin/desinstaller.exe (Windows installer)
};

class DossierDonneesTest : public ::testing::TestWithParam<Cas> {};

void poserArchive(const QString& dossier)
{
    ASSERT_TRUE(QDir().mkpath(dossier));
    QFile f(dossier + QStringLiteral("/Zintara.dat"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

TEST_P(DossierDonneesTest, trouveLesFichiersDuProgramme)
{
    const Cas& c = GetParam();
    if (c.installe && c.archiveInstallee && !donneesAPart())
        GTEST_SKIP() << "this system's installs keep the program's files beside it, in no data folder of their own";
    QTemporaryDir prefixe;
    ASSERT_TRUE(prefixe.isValid());
    const QString bin = prefixe.filePath(QStringLiteral("bin"));
    ASSERT_TRUE(QDir().mkpath(bin));
    if (c.archiveADroite)
        poserArchive(bin);
    if (c.archiveInstallee)
        poserArchive(prefixe.filePath(QStringLiteral("share/zintara")));
    if (c.desinstalleur) {
        QFile f(bin + QLatin1Char('/') + QLatin1String(NomDesinstalleur));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const QString attendu = prefixe.filePath(QString::fromLatin1(c.attendu));
    // With or without the final "/", the answer ends with one.
    for (const QString& programme : {bin, bin + QLatin1Char('/')}) {
        EXPECT_EQ(dossierDonnees(programme).toStdString(), attendu.toStdString()) << programme.toStdString();
        EXPECT_EQ(estInstalle(programme), c.installe) << programme.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Dispositions, DossierDonneesTest,
    ::testing::Values(Cas{"construction", true, false, "bin/", false},
                      Cas{"installe", false, true, "share/zintara/", true},
                      // A build copied over an install keeps reading its own archive.
                      Cas{"les_deux", true, true, "bin/", false},
                      // Nothing anywhere: messages name the program folder.
                      Cas{"rien", false, false, "bin/", false},
                      // Windows, under Program Files: every file beside the program.
                      Cas{"installe_windows", true, false, "bin/", true, true},
                      Cas{"dossier_portable", true, false, "bin/", false, false}),
    [](const ::testing::TestParamInfo<Cas>& i) { return std::string(i.param.nom); });

} // namespace
