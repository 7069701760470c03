#pragma once
// File names as the system keeps them: bytes, usually UTF-8 but not always (a
// Latin-1 "é" written by an old disk or share). Qt's own conversion turns
// such a byte into U+FFFD and the file can then neither be opened nor
// written under its name, so every file access of the program goes through
// these functions instead.
//
// A name that is valid UTF-8 gives its ordinary text. Each byte that is not
// part of a valid UTF-8 sequence is carried as the lone surrogate U+DC00 + byte
// (U+DC80..U+DCFF), which no valid text contains; such a text converts back to
// exactly the bytes it came from.

#include <QByteArray>
#include <QString>

namespace zintara {

QString nomDepuisOctets(const QByteArray& octets);
QByteArray octetsDuNom(const QString& nom);

// For messages: each carried byte is shown as U+FFFD, and control
// characters escaped as texteAffichable() does.
QString nomAffichable(const QString& nom);

// A text from a file or the command line, safe to show on a terminal: the
// control characters (C0, DEL, C1), which could move the cursor or start an
// escape sequence, are shown as "\n", "\r", "\t", "\xHH" or "\u00HH".
// Any other text is left as it is.
QString texteAffichable(const QString& texte);

} // namespace zintara
