// What the program takes as a team list: documents served in its place (a
// web page, binary bytes) are refused with a reason that names the line.

#include <gtest/gtest.h>

#include "DocumentEquipes.h"

using namespace zintara;

namespace {

QByteArray lignes(int nombre) {
    QByteArray d;
    for (int i = 1; i <= nombre; ++i)
        d += "Club " + QByteArray::number(i) + "\n";
    return d;
}

TEST(DocumentEquipes, CeQuiEstUneListe) {
    const struct {
        const char* nom;
        QByteArray document;
    } cas[] = {
        {"LF et CR LF", "Nantes\r\nLens\nMonaco"},
        // The lines after the 26th are not read, whatever they hold.
        {"30 lignes", lignes(30)},
        {"apres la 26e ligne", lignes(26) + "\x01\x02\x03\n" + QByteArray(200, 'x')},
        {"Windows-1252", "Saint-\xC9tienne\nN\xEEmes \x80\n"},
        {"UTF-8 avec BOM", "\xEF\xBB\xBFSaint-\xC3\x89tienne\r\nLens"},
        {"CR isole", "Nan\rtes\n"},
        {"blancs et ligne vide", "  Nantes \n\nLens\n\n\n"},
        {"nom de 60 caracteres", QByteArray(60, 'a') + "\n" + QByteArray(30, 'b')},
        {"chevrons sans balise", "Lens <3\nA > B\n1 < 2 > 0\n"},
    };
    for (const auto& c : cas)
        EXPECT_EQ(defautDocumentEquipes(c.document).toStdString(), "") << c.nom;
}

TEST(DocumentEquipes, CeQuiNEnEstPas) {
    const struct {
        const char* nom;
        QByteArray document;
        const char* raison; // a piece of the message
    } cas[] = {
        {"vide", "", "vide"},
        {"trop long", QByteArray(9000, 'a'), "dépasse"},
        {"page HTML", "<!DOCTYPE html>\n<html><body>\nNantes\n</body></html>\n", "HTML"},
        {"fragment HTML", "Nantes\nLens<br/>\n", "HTML"},
        {"balise apres la 26e ligne", lignes(30) + "<p>x</p>\n", "HTML"},
        {"XML", "<?xml version=\"1.0\"?>\n<equipes/>\n", "HTML"},
        {"image PNG", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), "ligne 2"},
        {"gzip", QByteArray("\x1f\x8b\x08\0\0\0\0\0", 8), "U+001F"},
        {"UTF-16", QByteArray("N\0a\0n\0t\0e\0s\0", 12), "U+0000"},
        {"NUL dans un nom", QByteArray("Nantes\nLe\0ns\n", 13), "ligne 2"},
        {"tabulation", "Nantes\nLens\tMonaco\n", "U+0009"},
        {"DEL", "Nantes\x7f\n", "U+007F"},
        {"C1 en UTF-8", "Nantes\nLens\nNan\xC2\x85tes\n", "ligne 3"},
        // The bytes Windows-1252 leaves undefined decode to C1 controls.
        {"octet 0x81 en Windows-1252", "N\xEEmes\n\x81\n", "U+0081"},
        {"inversion de sens", "Nantes\nLe\xE2\x80\xAEns\n", "U+202E"},
        {"separateur de ligne", "Nantes\xE2\x80\xA8Lens\n", "U+2028"},
        {"espace de largeur nulle", "Nan\xE2\x80\x8Btes\n", "U+200B"},
        {"usage prive", "Nan\xEE\x80\x80tes\n", "U+E000"},
        {"nom de 61 caracteres", "Lens\n" + QByteArray(61, 'a') + "\n", "ligne 2"},
    };
    for (const auto& c : cas) {
        const QString defaut = defautDocumentEquipes(c.document);
        EXPECT_TRUE(defaut.contains(QString::fromUtf8(c.raison)))
            << c.nom << " : " << defaut.toStdString();
    }
}

} // namespace
