#include "FichierUtilisateur.h"
#include "Reglages.h"
#include "TzuIniFiles.h"

#include <QBuffer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zintara;

namespace {

QString Q(const char* s)
{
    return QString::fromUtf8(s);
}

TzuIniFiles depuis(const char* texte)
{
    TzuIniFiles ini;
    ini.LoadFromBytes(QByteArray(texte));
    return ini;
}

QByteArray texteDe(const TzuIniFiles& ini)
{
    return ini.toBytes();
}

struct CasLecture {
    const char* nom;
    const char* texte;
    const char* section;
    const char* cle;
    const char* attendu; // ReadString with default "DEF"
};

const CasLecture casLecture[] = {
    {"section en minuscules trouvée", "[reglages]\r\nfrmMain_XPos=120\r\n", "Reglages", "frmMain_XPos", "120"},
    {"en-tête précédé de blancs introuvable", "  [Reglages]\r\nfrmMain_XPos=120\r\n", "Reglages", "frmMain_XPos", "DEF"},
    {"en-tête précédé de blancs termine la section", "[Reglages]\r\n  [Autre]\r\nfrmMain_XPos=120\r\n",
     "Reglages", "frmMain_XPos", "DEF"},
    {"blancs autour du signe égal", "[Reglages]\r\nfrmMain_XPos  =  120 \r\n", "Reglages", "frmMain_XPos", "120"},
    {"valeur vide donne le défaut", "[Reglages]\r\nfrmMain_XPos=\r\n", "Reglages", "frmMain_XPos", "DEF"},
    {"casse de la clé respectée", "[Reglages]\r\nfrmmain_xpos=120\r\n", "Reglages", "frmMain_XPos", "DEF"},
    {"première de deux lignes", "[Reglages]\r\nk=1\r\nk=2\r\n", "Reglages", "k", "1"},
    {"première vide cache la seconde", "[Reglages]\r\nk=\r\nk=2\r\n", "Reglages", "k", "DEF"},
    {"ligne de blancs sautée", "[Reglages]\r\n \t \r\nk=7\r\n", "Reglages", "k", "7"},
    {"seul le premier égal sépare", "[S]\r\nk=a=b\r\n", "S", "k", "a=b"},
    {"point-virgule fait partie de la clé", "[S]\r\n;k=1\r\nk=2\r\n", "S", "k", "2"},
    {"section absente", "[S]\r\nk=1\r\n", "T", "k", "DEF"},
    {"clé d'une autre section", "[S]\r\n[T]\r\nk=1\r\n", "S", "k", "DEF"},
    {"clé vide", "[S]\r\n=1\r\n", "S", "", "DEF"},
    {"store vide", "", "S", "k", "DEF"},
    {"URL et url distinctes", "[Auteur]\r\nURL=a\r\nurl=b\r\n", "Auteur", "url", "b"},
    {"fins de ligne mélangées", "[S]\rx=0\nk=5", "S", "k", "5"},
};

} // namespace

TEST(TzuIniFiles, ReadString)
{
    for (const auto& c : casLecture) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(depuis(c.texte).ReadString(Q(c.section), Q(c.cle), Q("DEF")), Q(c.attendu));
    }
}

TEST(TzuIniFiles, ReadIntegerEtBool)
{
    struct Cas {
        const char* valeur;
        std::int32_t attendu; // default -99
    };
    const Cas cas[] = {
        {"26", 26},         {"0x1A", 26},         {"0X1a", 26},          {"$1A", 26},
        {"-5", -5},         {"+5", 5},            {"12abc", -99},        {"abc", -99},
        {"", -99},          {"0x", -99},          {"$", -99},            {"-", -99},
        {"2147483647", 2147483647}, {"-2147483648", std::numeric_limits<std::int32_t>::min()},
        {"2147483648", -99}, {"$FFFFFFFF", -1},   {"$100000000", -99},   {"1 2", -99},
        {"0", 0},           {"007", 7},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.valeur);
        const QByteArray texte = QByteArray("[S]\r\nk=") + c.valeur + "\r\n";
        TzuIniFiles ini;
        ini.LoadFromBytes(texte);
        EXPECT_EQ(ini.ReadInteger(Q("S"), Q("k"), -99), c.attendu);
    }

    const TzuIniFiles ini = depuis("[S]\r\ndeux=2\r\nzero=0\r\nmot=oui\r\n");
    EXPECT_TRUE(ini.ReadBool(Q("S"), Q("deux"), false));
    EXPECT_FALSE(ini.ReadBool(Q("S"), Q("zero"), true));
    EXPECT_TRUE(ini.ReadBool(Q("S"), Q("mot"), true));
    EXPECT_FALSE(ini.ReadBool(Q("S"), Q("mot"), false));
    EXPECT_TRUE(ini.ReadBool(Q("S"), Q("absente"), true));
}

TEST(TzuIniFiles, WriteString)
{
    struct Cas {
        const char* nom;
        const char* avant;
        const char* section;
        const char* cle;
        const char* valeur;
        const char* apres;
    };
    const Cas cas[] = {
        {"store vide", "", "Reglages", "k", "1", "[Reglages]\r\nk=1\r\n"},
        {"nouvelle section en fin", "[A]\r\nx=1\r\n", "Reglages", "k", "1",
         "[A]\r\nx=1\r\n\r\n[Reglages]\r\nk=1\r\n"},
        {"nouvelle section, clé vide", "[A]\r\n", "B", "", "1", "[A]\r\n\r\n[B]\r\n"},
        {"section existante, clé vide", "[A]\r\nx=1\r\n", "a", "", "1", "[A]\r\nx=1\r\n"},
        {"remplace la première", "[A]\r\nk=1\r\nk=2\r\n", "A", "k", "9", "[A]\r\nk=9\r\nk=2\r\n"},
        {"insère après la ligne blanche, avant la section suivante", "[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n", "A", "k",
         "3", "[A]\r\nx=1\r\n\r\nk=3\r\n[B]\r\ny=2\r\n"},
        {"insère en fin de liste", "[A]\r\nx=1\r\n", "A", "k", "3", "[A]\r\nx=1\r\nk=3\r\n"},
        {"en-tête en minuscules réutilisé", "[reglages]\r\n", "Reglages", "k", "3", "[reglages]\r\nk=3\r\n"},
        {"en-tête décalé termine la section", "[A]\r\n [B]\r\nk=1\r\n", "A", "k", "3",
         "[A]\r\nk=3\r\n [B]\r\nk=1\r\n"},
        {"valeur écrite telle quelle", "[A]\r\n", "A", "k", "a = b", "[A]\r\nk=a = b\r\n"},
        {"autres lignes intactes", "; note\r\n[A]\r\n  \r\nautre = 4\r\nk =  1\r\n", "A", "k", "2",
         "; note\r\n[A]\r\n  \r\nautre = 4\r\nk=2\r\n"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        TzuIniFiles ini = depuis(c.avant);
        ini.WriteString(Q(c.section), Q(c.cle), Q(c.valeur));
        EXPECT_EQ(texteDe(ini), QByteArray(c.apres));
    }

    TzuIniFiles ini;
    ini.WriteInteger(Q("S"), Q("n"), -42);
    ini.WriteBool(Q("S"), Q("v"), true);
    ini.WriteBool(Q("S"), Q("f"), false);
    EXPECT_EQ(texteDe(ini), QByteArray("[S]\r\nn=-42\r\nv=1\r\nf=0\r\n"));
}

TEST(TzuIniFiles, TexteFrancaisEnWindows1252)
{
    TzuIniFiles ini;
    ini.WriteString(Q("Reglages"), Q("DernierDossier"), Q("C:\\Données\\Équipe€\\"));
    EXPECT_EQ(ini.Lines().at(1), QByteArray("DernierDossier=C:\\Donn\xe9" "es\\\xc9quipe\x80\\"));
    EXPECT_EQ(ini.ReadString(Q("Reglages"), Q("DernierDossier"), {}), Q("C:\\Données\\Équipe€\\"));
}

// A value that would not read back as written is refused and the previous
// one stays: line breaks would add lines of their own on the next load, and
// characters outside the code page would come back as "?".
TEST(TzuIniFiles, EcrituresQuiNeSeRelisentPasRefusees)
{
    const QByteArray avant = "[Reglages]\r\nDernierDossier=/ancien/\r\n[Auteur]\r\nurl=http://vrai\r\n";
    struct Cas {
        const char* nom;
        QString section;
        QString cle;
        QString valeur;
    };
    const QString dd = Q("DernierDossier");
    const QString r = Q("Reglages");
    const Cas cas[] = {
        {"LF injectant une section et une clé", r, dd, Q("/tmp/a\n[Auteur]\nurl=http://faux\n")},
        {"CR seul", r, dd, Q("/tmp/a\rurl=http://faux/")},
        {"CR LF", r, dd, Q("/tmp/a\r\n[Autre]/")},
        {"NUL", r, dd, QString::fromUtf16(u"/tmp/a\0b/", 9)},
        {"tabulation", r, dd, Q("/tmp/a\tb/")},
        {"DEL", r, dd, Q("/tmp/a\x7f/")},
        {"cyrillique", r, dd, Q("/home/u/Документы/")},
        {"grec", r, dd, Q("/home/u/Έγγραφα/")},
        {"chinois", r, dd, Q("/home/u/文件/")},
        {"hors du plan de base", r, dd, Q("/home/u/\U0001F600/")},
        {"U+0085 (NEL)", r, dd, QString(QChar(0x85))},
        {"saut de ligne dans la clé", r, Q("a\nb"), Q("1")},
        {"« = » dans la clé", r, Q("a=b"), Q("1")},
        {"saut de ligne dans la section", Q("Reglages]\n[Auteur"), Q("url"), Q("http://faux")},
        {"espace en tête de valeur", r, dd, Q(" pw")},
        {"espace en fin de valeur", r, dd, Q("pw ")},
        {"espace en tête de clé", r, Q(" DernierDossier"), Q("/x/")},
        {"ligne qui serait un en-tête", r, Q("[a"), Q("b]")},
        {"« ł » de « hasło »", r, Q("ProxyPassword"), Q("hasło")},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        TzuIniFiles ini = depuis(avant.constData());
        EXPECT_FALSE(ini.WriteString(c.section, c.cle, c.valeur));
        EXPECT_EQ(texteDe(ini), avant);
    }

    // The reason a caller shows before losing a value, naming the character.
    struct Raison {
        QString valeur;
        const char* raison; // empty: stored
    };
    const Raison raisons[] = {
        {Q("hasło"), "le caractère « ł » n'existe pas en Windows-1252"},
        {Q("a\tb"), "il contient une tabulation"},
        {Q("a\nb"), "il contient un saut de ligne"},
        {QString::fromUtf16(u"a\0", 2), "il contient un caractère de contrôle"},
        {Q(" pw"), "il commence ou finit par un espace"},
        {Q("/home/u/\U0001F600/"), "le caractère « \U0001F600 »"},
        {Q("mot de passe €"), ""},
    };
    for (const auto& c : raisons) {
        SCOPED_TRACE(c.valeur.toStdString());
        const QString raison = TzuIniFiles::raisonRefus(c.valeur);
        if (*c.raison) {
            EXPECT_TRUE(raison.startsWith(QString::fromUtf8(c.raison))) << raison.toStdString();
        } else {
            EXPECT_TRUE(raison.isEmpty()) << raison.toStdString();
        }
        TzuIniFiles ini;
        EXPECT_EQ(ini.WriteString(r, Q("k"), c.valeur), raison.isEmpty());
    }

    // What does read back is written, "=" and blanks in a value included.
    for (const char* valeur : {"/home/u/Données €/", "C:\\a=b\\", "", "\xc2\xa0"}) {
        SCOPED_TRACE(valeur);
        TzuIniFiles ini = depuis(avant.constData());
        EXPECT_TRUE(ini.WriteString(r, dd, Q(valeur)));
        TzuIniFiles relu;
        relu.LoadFromBytes(ini.toBytes());
        EXPECT_EQ(relu.ReadString(r, dd, Q("DEF")), *valeur ? Q(valeur) : Q("DEF")); // empty reads as the default
        EXPECT_EQ(relu.ReadString(Q("Auteur"), Q("url"), {}), Q("http://vrai"));
    }
}

TEST(TzuIniFiles, ChargementEtSauvegarde)
{
    struct Cas {
        const char* texte;
        QByteArrayList lignes;
    };
    const Cas cas[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\n", {"a"}},
        {"a\r\n\r\n", {"a", ""}},
        {"a\rb\nc\r\nd", {"a", "b", "c", "d"}},
        {"\n\r", {"", ""}},
        {"\r\n", {""}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.texte);
        QBuffer tampon;
        tampon.setData(c.texte);
        tampon.open(QIODevice::ReadOnly);
        TzuIniFiles ini;
        ini.LoadFromStream(&tampon);
        EXPECT_EQ(ini.Lines(), c.lignes);
    }

    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    const QString chemin = dossier.filePath(Q("Zintara.ini"));
    TzuIniFiles ini = depuis("; garder\n[Reglages]\rfrmMain_XPos=3\n\n[Autre]\r\nz=1");
    ini.WriteInteger(Q("Reglages"), Q("frmMain_YPos"), 4);
    ini.SaveToFile(chemin);
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("; garder\r\n[Reglages]\r\nfrmMain_XPos=3\r\n\r\nfrmMain_YPos=4\r\n"
                                      "[Autre]\r\nz=1\r\n"));
    TzuIniFiles relu;
    relu.LoadFromFile(chemin);
    EXPECT_EQ(relu.Lines(), ini.Lines());

    TzuIniFiles absent = depuis("[S]\r\nk=1\r\n");
    EXPECT_THROW(absent.LoadFromFile(dossier.filePath(Q("absent.ini"))), ErreurFichier);
    EXPECT_EQ(absent.Lines().size(), 2); // unchanged after a failed load
}

TEST(Reglages, DefautsSurStoreVide)
{
    const TzuIniFiles vide;
    EXPECT_EQ(lireEntier(vide, reglages::frmMain_XPos), 10);
    EXPECT_EQ(lireEntier(vide, reglages::frmInfos2_YPos), 50);
    EXPECT_EQ(lireEntier(vide, reglages::Printer_XDecal), 0);
    EXPECT_FALSE(lireBooleen(vide, reglages::Imprimer_Noms));
    EXPECT_EQ(lireTexte(vide, reglages::ProxyPort), Q("80"));
    EXPECT_EQ(lireTexte(vide, reglages::DernierDossier, Q("/prog/")), Q("/prog/"));
    EXPECT_EQ(lireTexte(vide, reglages::url), Q("https://zintara.example.org"));

    TzuIniFiles ini = depuis("[Auteur]\r\nURL=http://a\r\n");
    EXPECT_EQ(lireTexte(ini, reglages::URL), Q("http://a"));
    EXPECT_EQ(lireTexte(ini, reglages::url), Q("https://zintara.example.org"));

    TzuIniFiles ecrit;
    ecrireBooleen(ecrit, reglages::Imprimer_Numeros, true);
    ecrireEntier(ecrit, reglages::Printer_YDecal, -15);
    EXPECT_TRUE(lireBooleen(ecrit, reglages::Imprimer_Numeros));
    EXPECT_EQ(lireEntier(ecrit, reglages::Printer_YDecal), -15);
}
