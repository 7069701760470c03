// The downloaded team document: 26 names at most, one per line, none with a
// line break, each giving back its line's bytes (CR dropped) either as UTF-8
// or as Windows-1252. A document is refused exactly when it is empty or
// oversized, holds a markup tag on any line, or one of the 26 names it is
// read for holds a character that is not printable text or is longer than
// a team's name may be; whatever is accepted is read back as it came.

#include "Harnais.h"

#include "DocumentEquipes.h"
#include "formats/Windows1252.h"

#include <QByteArray>
#include <QList>
#include <QRegularExpression>

#include <algorithm>

using namespace zintara;

namespace {

bool nomLisible(const QString& nom)
{
    const QList<uint> c = nom.toUcs4();
    if (c.size() > LongueurMaxNomEquipe)
        return false;
    for (const uint u : c)
        if (!QChar::isPrint(char32_t(u)) || u == 0x2028 || u == 0x2029)
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t taille)
{
    const QByteArray document(reinterpret_cast<const char*>(data), qsizetype(taille));
    const auto noms = lireEquipes(document);
    static const QRegularExpression balise(QStringLiteral("<[A-Za-z/!?][^\\n]*>"));
    const bool accepte = taille > 0 && qint64(taille) <= TailleMaxDocumentEquipes &&
                         !QString::fromLatin1(document).contains(balise) &&
                         std::all_of(noms.begin(), noms.end(), nomLisible);
    VERIFIER(defautDocumentEquipes(document).isEmpty() == accepte);
    const QList<QByteArray> lignes = document.split('\n');
    for (std::size_t n = 0; n < noms.size(); ++n) {
        const QString& nom = noms[n];
        VERIFIER(!nom.contains(QLatin1Char('\n')) && !nom.contains(QLatin1Char('\r')));
        QByteArray ligne = qsizetype(n) < lignes.size() ? lignes[qsizetype(n)] : QByteArray();
        ligne.replace('\r', QByteArray());
        const QByteArray utf8 = nom.toUtf8();
        const std::string cp1252 = versWindows1252(std::string_view(utf8.constData(), std::size_t(utf8.size())));
        // Byte-order marks at the start of a line (the document's own, then
        // the line's) may be dropped.
        QByteArray sansMarques = ligne;
        bool commeUtf8 = utf8 == sansMarques;
        for (int k = 0; k < 2 && sansMarques.startsWith("\xEF\xBB\xBF"); ++k) {
            sansMarques.remove(0, 3);
            commeUtf8 = commeUtf8 || utf8 == sansMarques;
        }
        VERIFIER(commeUtf8 || QByteArray::fromStdString(cp1252) == ligne);
    }
    return 0;
}
