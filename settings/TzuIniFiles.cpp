#include "TzuIniFiles.h"

#include "FichierUtilisateur.h"
#include "formats/Windows1252.h"

#include <QBuffer>
#include <QFile>

#include <limits>

namespace zintara {

namespace {

QByteArray enOctets(const QString& texte)
{
    return QByteArray::fromStdString(versWindows1252(texte.toStdString()));
}

QString enTexte(const QByteArray& octets)
{
    return QString::fromStdString(depuisWindows1252(octets.toStdString()));
}

// The first character of the text that has no Windows-1252 form, or empty.
QString horsWindows1252(const QString& texte)
{
    for (qsizetype i = 0; i < texte.size(); ++i) {
        const qsizetype n = texte[i].isHighSurrogate() && i + 1 < texte.size() ? 2 : 1;
        const QString c = texte.mid(i, n);
        if (enTexte(enOctets(c)) != c)
            return c;
        i += n - 1;
    }
    return {};
}

// Why the text cannot go into a line and come back unchanged (see
// WriteString in the header), or empty. `rogne`: the text is trimmed when
// read, as keys and values are.
QString refus(const QString& texte, bool rogne)
{
    for (const QChar c : texte) {
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            return QStringLiteral("il contient un saut de ligne");
        if (c == QLatin1Char('\t'))
            return QStringLiteral("il contient une tabulation");
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return QStringLiteral("il contient un caractère de contrôle");
    }
    if (const QString c = horsWindows1252(texte); !c.isEmpty())
        return QStringLiteral("le caractère « %1 » n'existe pas en Windows-1252, le jeu de caractères du "
                              "fichier de réglages")
            .arg(c.size() == 1 && c[0].isSurrogate() ? QString(QChar::ReplacementCharacter) : c);
    if (rogne && (texte.startsWith(QLatin1Char(' ')) || texte.endsWith(QLatin1Char(' '))))
        return QStringLiteral("il commence ou finit par un espace, que le fichier de réglages ne garde pas");
    return {};
}

bool blanc(char c)
{
    return static_cast<unsigned char>(c) <= ' ';
}

// Blanks and control characters off both ends.
QByteArray rogner(const QByteArray& s)
{
    qsizetype debut = 0;
    qsizetype fin = s.size();
    while (debut < fin && blanc(s[debut]))
        ++debut;
    while (fin > debut && blanc(s[fin - 1]))
        --fin;
    return s.mid(debut, fin - debut);
}

char minuscule(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

bool egauxSansCasse(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (minuscule(a[i]) != minuscule(b[i]))
            return false;
    return true;
}

// Ends a section, even when blanks surround it.
bool estLigneSection(const QByteArray& ligne)
{
    const QByteArray r = rogner(ligne);
    return r.startsWith('[') && r.endsWith(']');
}

QByteArray cleDeLigne(const QByteArray& ligne)
{
    const qsizetype egal = ligne.indexOf('=');
    return egal < 0 ? QByteArray() : rogner(ligne.left(egal));
}

QByteArray valeurDeLigne(const QByteArray& ligne, const QByteArray& cle)
{
    if (ligne.isEmpty() || cle.isEmpty())
        return {};
    const qsizetype egal = ligne.indexOf('=');
    const qsizetype position = ligne.indexOf(cle);
    if (egal < 0 || position < 0 || position >= egal)
        return {};
    return rogner(ligne.mid(egal + 1));
}

// Leading blanks, an optional sign, then decimal digits or hexadecimal digits
// after "$" or "0x"; nothing may follow. Decimal must fit in 32 signed bits,
// hexadecimal in 32 bits (it wraps, so "$FFFFFFFF" is -1).
bool versEntier(QByteArray texte, std::int32_t& resultat)
{
    if (texte.size() > 2 && texte[0] == '0' && (texte[1] == 'x' || texte[1] == 'X'))
        texte.replace(0, 2, "$");
    qsizetype i = 0;
    while (i < texte.size() && texte[i] == ' ')
        ++i;
    bool negatif = false;
    if (i < texte.size() && (texte[i] == '+' || texte[i] == '-'))
        negatif = texte[i++] == '-';
    bool hexa = false;
    if (i < texte.size() && texte[i] == '$') {
        hexa = true;
        ++i;
    } else if (i + 1 < texte.size() && texte[i] == '0' && (texte[i + 1] == 'x' || texte[i + 1] == 'X')) {
        hexa = true;
        i += 2;
    }
    if (i >= texte.size())
        return false;
    std::uint64_t valeur = 0;
    const std::uint64_t limite =
        hexa ? 0xFFFFFFFFull : std::uint64_t(std::numeric_limits<std::int32_t>::max()) + (negatif ? 1 : 0);
    for (; i < texte.size(); ++i) {
        const char c = texte[i];
        int chiffre;
        if (c >= '0' && c <= '9')
            chiffre = c - '0';
        else if (hexa && c >= 'a' && c <= 'f')
            chiffre = c - 'a' + 10;
        else if (hexa && c >= 'A' && c <= 'F')
            chiffre = c - 'A' + 10;
        else
            return false;
        valeur = valeur * (hexa ? 16 : 10) + std::uint64_t(chiffre);
        if (valeur > limite)
            return false;
    }
    const auto bits = std::uint32_t(negatif ? (~valeur + 1) : valeur);
    resultat = std::int32_t(bits);
    return true;
}

} // namespace

qsizetype TzuIniFiles::indexOfSection(const QByteArray& section) const
{
    const QByteArray entete = '[' + section + ']';
    for (qsizetype i = 0; i < m_lignes.size(); ++i)
        if (egauxSansCasse(m_lignes[i], entete))
            return i;
    return -1;
}

QByteArray TzuIniFiles::lire(const QByteArray& section, const QByteArray& cle) const
{
    const qsizetype entete = indexOfSection(section);
    if (entete < 0)
        return {};
    for (qsizetype i = entete + 1; i < m_lignes.size(); ++i) {
        const QByteArray& ligne = m_lignes[i];
        if (estLigneSection(ligne))
            return {};
        if (cleDeLigne(ligne) == cle)
            return valeurDeLigne(ligne, cle); // only the first line of the key counts
    }
    return {};
}

QString TzuIniFiles::ReadString(const QString& section, const QString& cle, const QString& defaut) const
{
    const QByteArray valeur = lire(enOctets(section), enOctets(cle));
    return valeur.isEmpty() ? defaut : enTexte(valeur);
}

std::int32_t TzuIniFiles::ReadInteger(const QString& section, const QString& cle, std::int32_t defaut) const
{
    std::int32_t resultat = 0;
    return versEntier(lire(enOctets(section), enOctets(cle)), resultat) ? resultat : defaut;
}

bool TzuIniFiles::ReadBool(const QString& section, const QString& cle, bool defaut) const
{
    return ReadInteger(section, cle, defaut ? 1 : 0) != 0;
}

QString TzuIniFiles::raisonRefus(const QString& valeur)
{
    return refus(valeur, true);
}

bool TzuIniFiles::WriteString(const QString& section, const QString& cle, const QString& valeur)
{
    if (!refus(section, false).isEmpty() || !refus(cle, true).isEmpty() || !raisonRefus(valeur).isEmpty() ||
        cle.contains(QLatin1Char('=')))
        return false;
    const QByteArray s = enOctets(section);
    const QByteArray k = enOctets(cle);
    const QByteArray ligneCle = k + '=' + enOctets(valeur);
    // "[a=b]" would end the section instead of holding a key.
    if (estLigneSection(ligneCle))
        return false;
    const qsizetype entete = indexOfSection(s);
    if (entete < 0) {
        if (!m_lignes.isEmpty())
            m_lignes.append(QByteArray());
        m_lignes.append('[' + s + ']');
        if (!k.isEmpty())
            m_lignes.append(ligneCle);
        return true;
    }
    qsizetype i = entete + 1;
    while (i < m_lignes.size() && !estLigneSection(m_lignes[i]) && cleDeLigne(m_lignes[i]) != k)
        ++i;
    if (k.isEmpty())
        return true;
    if (i < m_lignes.size() && !estLigneSection(m_lignes[i]))
        m_lignes[i] = ligneCle;
    else
        m_lignes.insert(i, ligneCle);
    return true;
}

void TzuIniFiles::WriteInteger(const QString& section, const QString& cle, std::int32_t valeur)
{
    WriteString(section, cle, QString::number(valeur));
}

void TzuIniFiles::WriteBool(const QString& section, const QString& cle, bool valeur)
{
    WriteString(section, cle, valeur ? QStringLiteral("1") : QStringLiteral("0"));
}

void TzuIniFiles::LoadFromBytes(const QByteArray& octets)
{
    QByteArrayList lignes;
    qsizetype debut = 0;
    qsizetype i = 0;
    while (i < octets.size()) {
        const char c = octets[i];
        if (c == '\r' || c == '\n') {
            lignes.append(octets.mid(debut, i - debut));
            i += (c == '\r' && i + 1 < octets.size() && octets[i + 1] == '\n') ? 2 : 1;
            debut = i;
        } else {
            ++i;
        }
    }
    if (debut < octets.size())
        lignes.append(octets.mid(debut));
    m_lignes = lignes;
}

void TzuIniFiles::LoadFromStream(QIODevice* flux)
{
    LoadFromBytes(lireTout(flux, QStringLiteral("(flux)")));
}

void TzuIniFiles::LoadFromFile(const QString& chemin)
{
    LoadFromBytes(lireFichier(chemin, TailleMax));
}

QByteArray TzuIniFiles::toBytes() const
{
    QByteArray octets;
    for (const QByteArray& ligne : m_lignes) {
        octets += ligne;
        octets += "\r\n";
    }
    return octets;
}

void TzuIniFiles::SaveToStream(QIODevice* flux) const
{
    ecrireTout(flux, toBytes(), QStringLiteral("(flux)"));
}

void TzuIniFiles::SaveToFile(const QString& chemin) const
{
    enregistrerFichier(chemin, toBytes());
}

} // namespace zintara
