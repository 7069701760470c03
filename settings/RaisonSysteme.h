#pragma once
// Why the system refused a file operation, in French. The system's own texts
// are in English and reach the player through Qt's error strings too.

#include <QString>

class QIODevice;

namespace zintara {

// The French reason for an errno value; a cause players rarely meet keeps
// the system's text, with its number so that it can be looked up.
QString raisonSysteme(int erreur);

// The reason behind the last error of `appareil`: Qt's text for a cause of
// raisonSysteme() gets its French reason, any other text stays as it is.
QString raisonAppareil(const QIODevice& appareil);

} // namespace zintara
