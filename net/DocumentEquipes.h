#pragma once
// The team-list document the program downloads ("lotofoot.txt"): one team
// name per line, 26 short lines.

#include <QByteArray>
#include <QString>

#include <array>

namespace zintara {

// The largest document taken: 26 names need far less, and a server that
// sends more is not sending a team list.
inline constexpr qint64 TailleMaxDocumentEquipes = 8 * 1024;

// The longest name, in characters, that a team list may hold: three times
// the edits' typing limit, far more than any team's name.
inline constexpr int LongueurMaxNomEquipe = 60;

// The names of a team-list document: line n (1..26) is the team with Tag n.
// A line ends at LF; every CR is dropped; names are taken whole. A document
// that is valid UTF-8 as a whole (a leading byte-order mark is then dropped)
// is read as UTF-8, any other as Windows-1252. Lines after the 26th are
// ignored, missing ones are empty.
std::array<QString, 26> lireEquipes(const QByteArray& document);

// Why `document` cannot be a team list, in French; empty when it can. A team
// list is not empty, holds at most TailleMaxDocumentEquipes bytes and no
// markup tag ("<html>", "</p>", "<!DOCTYPE", "<?xml": a web page served in
// its place), and each of the 26 lines it is read for (later lines are
// ignored, as lireEquipes does) is printable text of at most
// LongueurMaxNomEquipe characters. A control character (a tab, NUL, a C1
// control), an invisible one (a format character, a private or unassigned
// code) or a line separator inside a name refuses the document rather than
// being cleaned away: such bytes mean binary data or a different format,
// not a team list.
QString defautDocumentEquipes(const QByteArray& document);

// The document's address below the base address of the settings, as stored.
QString adresseDocumentEquipes(const QString& base);

// Whether `octets` is well-formed UTF-8: no overlong form, no surrogate,
// nothing above U+10FFFF, no cut sequence.
bool estUtf8Valide(const QByteArray& octets);

} // namespace zintara
