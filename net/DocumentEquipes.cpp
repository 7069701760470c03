#include "DocumentEquipes.h"

#include <QList>

#include "formats/Windows1252.h"

namespace zintara {

bool estUtf8Valide(const QByteArray& octets) {
    const auto* p = reinterpret_cast<const unsigned char*>(octets.constData());
    const qsizetype n = octets.size();
    for (qsizetype i = 0; i < n;) {
        const unsigned c = p[i];
        int suite = 0;
        unsigned min = 0, max = 0xBF; // bounds of the byte after the first
        if (c < 0x80) {
            ++i;
            continue;
        }
        if (c >= 0xC2 && c <= 0xDF) {
            suite = 1;
            min = 0x80;
        } else if (c >= 0xE0 && c <= 0xEF) {
            suite = 2;
            min = c == 0xE0 ? 0xA0 : 0x80; // overlong below U+0800
            max = c == 0xED ? 0x9F : 0xBF; // surrogates
        } else if (c >= 0xF0 && c <= 0xF4) {
            suite = 3;
            min = c == 0xF0 ? 0x90 : 0x80; // overlong below U+10000
            max = c == 0xF4 ? 0x8F : 0xBF; // above U+10FFFF
        } else {
            return false;
        }
        if (i + suite >= n) // cut at the end
            return false;
        if (p[i + 1] < min || p[i + 1] > max)
            return false;
        for (int k = 2; k <= suite; ++k)
            if (p[i + k] < 0x80 || p[i + k] > 0xBF)
                return false;
        i += suite + 1;
    }
    return true;
}

namespace {

bool lettre(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Whether a line holds a markup tag: "<" and a letter, "/", "!" or "?",
// closed by ">" further on the same line.
bool balise(QByteArrayView ligne) {
    for (qsizetype i = 0; i + 1 < ligne.size(); ++i) {
        const char c = ligne.at(i + 1);
        if (ligne.at(i) == '<' && (lettre(c) || c == '/' || c == '!' || c == '?') &&
            ligne.sliced(i + 2).contains('>'))
            return true;
    }
    return false;
}

bool pageWeb(const QByteArray& document) {
    for (const QByteArray& ligne : document.split('\n'))
        if (balise(ligne))
            return true;
    return false;
}

bool caractereDeNom(char32_t c) {
    return QChar::isPrint(c) && QChar::category(c) != QChar::Separator_Line &&
           QChar::category(c) != QChar::Separator_Paragraph;
}

QString defautNom(const QString& nom, int ligne) {
    const QList<uint> caracteres = nom.toUcs4();
    for (const uint c : caracteres)
        if (!caractereDeNom(char32_t(c)))
            return QStringLiteral("La ligne %1 du document reçu contient un caractère de contrôle "
                                  "ou invisible (U+%2) : ce n'est pas une liste d'équipes.")
                .arg(ligne)
                .arg(QString::number(c, 16).toUpper().rightJustified(4, QLatin1Char('0')));
    if (caracteres.size() > LongueurMaxNomEquipe)
        return QStringLiteral("La ligne %1 du document reçu a %2 caractères, plus que les %3 d'un "
                              "nom d'équipe : ce n'est pas une liste d'équipes.")
            .arg(ligne)
            .arg(caracteres.size())
            .arg(LongueurMaxNomEquipe);
    return {};
}

} // namespace

QString defautDocumentEquipes(const QByteArray& document) {
    if (document.isEmpty())
        return QStringLiteral("Le document reçu est vide.");
    if (document.size() > TailleMaxDocumentEquipes)
        return QStringLiteral("Le document reçu dépasse %1 octets : ce n'est pas une liste "
                              "d'équipes.")
            .arg(TailleMaxDocumentEquipes);
    if (pageWeb(document))
        return QStringLiteral("Le document reçu est une page web (HTML), pas une liste "
                              "d'équipes.");
    const auto noms = lireEquipes(document);
    for (int n = 0; n < 26; ++n)
        if (const QString defaut = defautNom(noms[size_t(n)], n + 1); !defaut.isEmpty())
            return defaut;
    return {};
}

QString adresseDocumentEquipes(const QString& base) {
    return base + QStringLiteral("/lotofoot.txt");
}

std::array<QString, 26> lireEquipes(const QByteArray& document) {
    QByteArray texte = document;
    const bool utf8 = estUtf8Valide(texte);
    if (utf8 && texte.startsWith("\xEF\xBB\xBF"))
        texte.remove(0, 3);
    std::array<QString, 26> noms;
    qsizetype debut = 0;
    for (int n = 0; n < 26 && debut < texte.size(); ++n) {
        qsizetype fin = texte.indexOf('\n', debut);
        if (fin < 0)
            fin = texte.size();
        QByteArray ligne = texte.mid(debut, fin - debut);
        ligne.replace('\r', QByteArray());
        if (utf8) {
            noms[size_t(n)] = QString::fromUtf8(ligne);
        } else {
            const std::string u =
                depuisWindows1252(std::string_view(ligne.constData(), size_t(ligne.size())));
            noms[size_t(n)] = QString::fromUtf8(u.data(), qsizetype(u.size()));
        }
        debut = fin + 1;
    }
    return noms;
}

} // namespace zintara
