#pragma once
// One copy of the program at a time for one settings file. The first copy
// listens on a local socket in the user's runtime folder; a second start
// reaches it, hands over the file it was asked to open (or nothing) and
// ends, and the first copy opens that file and comes to the front. Two copies
// on one settings file would otherwise each save theirs at the end.

#include <QObject>
#include <QString>

class QLocalServer;

namespace zintara {

class CopieUnique : public QObject {
    Q_OBJECT
public:
    // `cle`: what tells copies apart (the settings file's path); `dossier`:
    // where the socket lies, the user's runtime folder when empty.
    explicit CopieUnique(const QString& cle, const QString& dossier = {});
    ~CopieUnique() override;

    // Hands `fichier` (absolute path, or "" to be shown only) to the running
    // copy and returns false: this start then ends. With no running copy,
    // becomes the running one and returns true. Two starts at the same
    // moment are put one after the other by a lock file, so exactly one
    // runs. A copy that does not answer, or a folder where no socket can be
    // made, lets this one run alone (true).
    bool demarrer(const QString& fichier);

    QString nomServeur() const { return m_nom; }

Q_SIGNALS:
    // A second start asked for `fichier` ("" for none).
    void demande(const QString& fichier);

private:
    enum class Reponse { Aucune, Prise, Muette };
    Reponse transmettre(const QString& fichier);
    bool ecouter();
    void servir();

    QString m_nom;
    QString m_verrou;
    QLocalServer* m_serveur = nullptr;
};

} // namespace zintara
