// The settings store. The input is a settings file; after it is loaded, a key
// and a value made from its last bytes are written. Lines hold no line end and
// survive a save and reload. A write either reads back exactly, also after a
// save and reload, or is refused with a reason and changes nothing; it adds at
// most a key line, a section line and a blank line before it, and removes none.

#include "Harnais.h"

#include "TzuIniFiles.h"

#include <QByteArray>
#include <QString>

using namespace zintara;

namespace {

// Any byte, blanks and control characters included; the top bytes stand for
// letters Windows-1252 lacks ("ł", Cyrillic), and 0x80..0x9F for the C1
// characters, of which the code page has some and lacks others.
QString texteDe(harnais::Octets o)
{
    QString t;
    for (std::uint8_t c : o)
        t.append(c >= 0xF8 ? QChar(char16_t(0x0142 + 0x30 * (c - 0xF8))) : QChar(char16_t(c)));
    return t;
}

void verifierRelecture(const TzuIniFiles& ini)
{
    TzuIniFiles relu;
    relu.LoadFromBytes(ini.toBytes());
    VERIFIER(relu.Lines() == ini.Lines());
}

// A key made of the first bytes when the first is odd (blanks, "=", "["
// included), else the usual one.
QString cleDe(harnais::Octets queue)
{
    if (queue.empty() || (queue[0] & 1) == 0)
        return QStringLiteral("Cle");
    return texteDe(queue.subspan(1, std::min<std::size_t>(queue.size() - 1, 4)));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t taille)
{
    TzuIniFiles ini;
    ini.LoadFromBytes(QByteArray(reinterpret_cast<const char*>(data), qsizetype(taille)));
    for (const QByteArray& l : ini.Lines())
        VERIFIER(!l.contains('\r') && !l.contains('\n'));
    verifierRelecture(ini);

    const auto queue = harnais::octets(data + (taille > 24 ? taille - 24 : 0), std::min<std::size_t>(taille, 24));
    const QString cle = cleDe(queue);
    const QString valeur = texteDe(queue.subspan(queue.size() / 2));
    const QString section = QStringLiteral("Essai");
    const QByteArrayList avant = ini.Lines();
    const bool ecrit = ini.WriteString(section, cle, valeur);
    // A value the store names a reason for is refused, whatever the key.
    if (!TzuIniFiles::raisonRefus(valeur).isEmpty())
        VERIFIER(!ecrit);
    if (!ecrit) {
        VERIFIER(ini.Lines() == avant);
    } else if (!cle.isEmpty()) { // an empty key only makes the section
        const QString lu = ini.ReadString(section, cle, QStringLiteral("?"));
        VERIFIER(lu == (valeur.isEmpty() ? QStringLiteral("?") : valeur));
        TzuIniFiles relu;
        relu.LoadFromBytes(ini.toBytes());
        VERIFIER(relu.ReadString(section, cle, QStringLiteral("?")) == lu);
    }
    const qsizetype apres = ini.Lines().size();
    VERIFIER(apres >= avant.size() && apres <= avant.size() + 3); // a blank line goes before a new section

    std::int32_t nombre = 0;
    for (std::uint8_t c : queue)
        nombre = std::int32_t(std::uint32_t(nombre) * 131u + c);
    ini.WriteInteger(QStringLiteral("essai"), QStringLiteral("Nombre"), nombre);
    VERIFIER(ini.ReadInteger(section, QStringLiteral("Nombre"), 0) == nombre);

    TzuIniFiles relu;
    relu.LoadFromBytes(ini.toBytes());
    VERIFIER(relu.ReadInteger(section, QStringLiteral("Nombre"), 0) == nombre);
    verifierRelecture(ini);
    return 0;
}
