#pragma once
// The INI store of the settings file and of the built-in system catalogue.
//
// It is not a parser that builds a tree: it keeps the text as an ordered list
// of byte lines and answers every read and write by scanning that list, so
// lines it does not use (comments, blank lines, other sections, unknown keys)
// are written back untouched and in their place.
//
// Lines are bytes in the Windows-1252 code page, kept as they are; the QString
// arguments and results are converted to and from that code page.
//
// Sections compare without letter case, keys with it ("URL" and "url" are two
// keys). A value is everything after the first "=" of its line, trimmed; there
// is no comment syntax, quoting or escaping.

#include <QByteArray>
#include <QByteArrayList>
#include <QString>

#include <cstdint>

class QIODevice;

namespace zintara {

class TzuIniFiles {
public:
    // Missing section or key, empty value: the default.
    QString ReadString(const QString& section, const QString& cle, const QString& defaut) const;
    // Decimal, or hexadecimal after "$" or "0x"; the whole value must be a
    // number that fits in 32 bits, else the default.
    std::int32_t ReadInteger(const QString& section, const QString& cle, std::int32_t defaut) const;
    // ReadInteger with default 1 or 0; true when not 0.
    bool ReadBool(const QString& section, const QString& cle, bool defaut) const;

    // Replaces the first line of the key in the section, or inserts one at
    // the end of the section (before the next header), or appends the section.
    // Never removes or reorders a line. The value is written as given.
    //
    // A write that could not be read back is refused: nothing changes and the
    // result is false. The format has no escape, so a value holding a line
    // break would add lines of its own on the next load (a folder named
    // "a<LF>[Auteur]<LF>url=..." would rewrite the download address), and a
    // character with no Windows-1252 form would come back as "?" (a folder
    // name in Cyrillic would send the next dialog elsewhere), and a blank at
    // either end of a key or value is trimmed away when read (a password
    // " pw" would come back "pw"). Refused are: any control character
    // (U+0000..U+001F, U+007F) in the section, key or value; a character with
    // no Windows-1252 form; a space at either end of the key or the value; a
    // "=" in the key; a line that would look like a section header ("[a=b]").
    // The previous value then stays, which the callers take as the best
    // choice; a caller that must not lose the value asks raisonRefus() first.
    bool WriteString(const QString& section, const QString& cle, const QString& valeur);
    // Why WriteString would refuse `valeur` as a value, in French for a
    // message ("il contient une tabulation"), or empty when it would store it.
    static QString raisonRefus(const QString& valeur);
    void WriteInteger(const QString& section, const QString& cle, std::int32_t valeur);
    void WriteBool(const QString& section, const QString& cle, bool valeur);

    // Replace the lines by those of the file or device. Lines end at CR, LF or
    // CR LF; a final line end adds no empty line. Throw ErreurFichier (see
    // FichierUtilisateur.h) when the file cannot be opened or read; the lines
    // are then unchanged.
    // A settings file is a few hundred bytes; LoadFromFile refuses one above
    // TailleMax, and anything but a regular file, with an ErreurFichier.
    static constexpr qint64 TailleMax = qint64(1) << 20;
    void LoadFromFile(const QString& chemin);
    void LoadFromStream(QIODevice* flux);
    void LoadFromBytes(const QByteArray& octets);

    // Every line followed by CR LF. SaveToFile replaces the file atomically:
    // on failure it throws ErreurFichier and the previous file is untouched.
    void SaveToFile(const QString& chemin) const;
    void SaveToStream(QIODevice* flux) const;
    QByteArray toBytes() const;

    const QByteArrayList& Lines() const { return m_lignes; }
    void setLines(const QByteArrayList& lignes) { m_lignes = lignes; }
    void Clear() { m_lignes.clear(); }

private:
    // Index of the line "[section]" (letter case ignored), or -1.
    qsizetype indexOfSection(const QByteArray& section) const;
    QByteArray lire(const QByteArray& section, const QByteArray& cle) const;

    QByteArrayList m_lignes;
};

} // namespace zintara
