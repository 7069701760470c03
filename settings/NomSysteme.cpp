#include "NomSysteme.h"

#include <algorithm>

namespace zintara {

namespace {

constexpr char16_t BaseOctetPorte = 0xDC00;

bool octetPorte(char16_t c) { return c >= 0xDC80 && c <= 0xDCFF; }

// Length of the valid UTF-8 sequence at `i` and its code point, or 0.
int sequenceUtf8(const QByteArray& o, qsizetype i, char32_t& point)
{
    const auto octet = [&](qsizetype k) { return static_cast<unsigned char>(o[k]); };
    const unsigned char c = octet(i);
    int longueur;
    char32_t minimum;
    if (c < 0x80) {
        point = c;
        return 1;
    } else if (c >= 0xC2 && c <= 0xDF) {
        longueur = 2, point = c & 0x1F, minimum = 0x80;
    } else if (c >= 0xE0 && c <= 0xEF) {
        longueur = 3, point = c & 0x0F, minimum = 0x800;
    } else if (c >= 0xF0 && c <= 0xF4) {
        longueur = 4, point = c & 0x07, minimum = 0x10000;
    } else {
        return 0;
    }
    if (i + longueur > o.size())
        return 0;
    for (int k = 1; k < longueur; ++k) {
        const unsigned char suite = octet(i + k);
        if ((suite & 0xC0) != 0x80)
            return 0;
        point = (point << 6) | (suite & 0x3F);
    }
    // Overlong forms and encoded surrogates are not valid UTF-8: carrying
    // their bytes keeps the conversion one to one.
    if (point < minimum || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF))
        return 0;
    return longueur;
}

} // namespace

QString nomDepuisOctets(const QByteArray& octets)
{
    QString nom;
    nom.reserve(octets.size());
    for (qsizetype i = 0; i < octets.size();) {
        char32_t point = 0;
        const int n = sequenceUtf8(octets, i, point);
        if (n == 0) {
            nom += QChar(char16_t(BaseOctetPorte + static_cast<unsigned char>(octets[i])));
            ++i;
            continue;
        }
        nom += QString::fromUcs4(&point, 1);
        i += n;
    }
    return nom;
}

QByteArray octetsDuNom(const QString& nom)
{
    QByteArray octets;
    octets.reserve(nom.size());
    qsizetype debut = 0; // start of the run of ordinary text not yet converted
    for (qsizetype i = 0; i < nom.size(); ++i) {
        const char16_t c = nom[i].unicode();
        const bool paire = QChar::isHighSurrogate(c) && i + 1 < nom.size() && QChar::isLowSurrogate(nom[i + 1].unicode());
        if (paire) {
            ++i;
            continue;
        }
        if (octetPorte(c)) {
            octets += QStringView(nom).mid(debut, i - debut).toUtf8();
            octets += char(c - BaseOctetPorte);
            debut = i + 1;
        }
    }
    octets += QStringView(nom).mid(debut).toUtf8();
    return octets;
}

QString nomAffichable(const QString& nom)
{
    QString texte = nom;
    for (qsizetype i = 0; i < texte.size(); ++i) {
        const char16_t c = texte[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < texte.size() && QChar::isLowSurrogate(texte[i + 1].unicode()))
            ++i;
        else if (octetPorte(c))
            texte[i] = QChar::ReplacementCharacter;
    }
    return texteAffichable(texte);
}

QString texteAffichable(const QString& texte)
{
    const auto controle = [](char16_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); };
    if (std::none_of(texte.cbegin(), texte.cend(), [&](QChar c) { return controle(c.unicode()); }))
        return texte;
    QString sur;
    sur.reserve(texte.size() + 8);
    for (const QChar c : texte) {
        const char16_t u = c.unicode();
        if (!controle(u))
            sur += c;
        else if (u == '\n')
            sur += QStringLiteral("\\n");
        else if (u == '\r')
            sur += QStringLiteral("\\r");
        else if (u == '\t')
            sur += QStringLiteral("\\t");
        else
            sur += (u < 0x80 ? QStringLiteral("\\x") : QStringLiteral("\\u00"))
                 + QStringLiteral("%1").arg(unsigned(u), 2, 16, QLatin1Char('0')).toUpper();
    }
    return sur;
}

} // namespace zintara
