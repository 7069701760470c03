#include "Dialogues.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QQueue>

namespace zintara {

namespace {
struct EtatTest {
    bool actif = false;
    QQueue<bool> reponses;
    QQueue<QString> fichiers;
    QQueue<int> filtres;
    QList<Dialogues::Trace> journal;
};
EtatTest& etat()
{
    static EtatTest e;
    return e;
}
// The program speaks French even where Qt's own dialogs would speak
// English (no translation of Qt is shipped with it).
void francais(QFileDialog& dlg, bool enregistrer)
{
    dlg.setWindowTitle(enregistrer ? QStringLiteral("Enregistrer sous")
                                   : QStringLiteral("Ouvrir un fichier"));
    dlg.setLabelText(QFileDialog::LookIn, QStringLiteral("Regarder dans :"));
    dlg.setLabelText(QFileDialog::FileName, QStringLiteral("Nom du fichier :"));
    dlg.setLabelText(QFileDialog::FileType, QStringLiteral("Type de fichier :"));
    dlg.setLabelText(QFileDialog::Accept,
                     enregistrer ? QStringLiteral("Enregistrer") : QStringLiteral("Ouvrir"));
    dlg.setLabelText(QFileDialog::Reject, QStringLiteral("Annuler"));
}
} // namespace

bool Dialogues::question(QWidget* parent, const QString& titre, const QString& texte)
{
    if (etat().actif) {
        etat().journal.append({QStringLiteral("question"), titre, texte, {}});
        return !etat().reponses.isEmpty() && etat().reponses.dequeue();
    }
    // The sentences of a question are joined by a lone CR, which a Qt label
    // would not break on.
    QString affiche = texte;
    affiche.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QMessageBox boite(QMessageBox::Question, titre, affiche, QMessageBox::Ok | QMessageBox::Cancel,
                      parent);
    boite.setTextFormat(Qt::PlainText); // the text may quote a file name
    boite.button(QMessageBox::Cancel)->setText(QStringLiteral("Annuler"));
    return boite.exec() == QMessageBox::Ok;
}

void Dialogues::erreur(QWidget* parent, const QString& texte)
{
    const QString titre = QStringLiteral("Zintara !");
    if (etat().actif) {
        etat().journal.append({QStringLiteral("erreur"), titre, texte, {}});
        return;
    }
    // Error texts quote file names and servers: never markup.
    QMessageBox boite(QMessageBox::Critical, titre, texte, QMessageBox::Ok, parent);
    boite.setTextFormat(Qt::PlainText);
    boite.exec();
}

void Dialogues::information(QWidget* parent, const QString& titre, const QString& texte)
{
    if (etat().actif) {
        etat().journal.append({QStringLiteral("information"), titre, texte, {}});
        return;
    }
    QMessageBox boite(QMessageBox::Information, titre, texte, QMessageBox::Ok, parent);
    boite.setTextFormat(Qt::PlainText); // the text may quote a file or printer name
    boite.exec();
}

QString Dialogues::ouvrir(QWidget* parent, const QString& dossier, const QString& filtre)
{
    if (etat().actif) {
        etat().journal.append({QStringLiteral("ouvrir"), {}, filtre, dossier});
        if (etat().fichiers.isEmpty())
            return {};
        etat().filtres.dequeue();
        return etat().fichiers.dequeue();
    }
    QFileDialog dlg(parent, QString(), dossier, filtre);
    dlg.setFileMode(QFileDialog::ExistingFile);
    dlg.setAcceptMode(QFileDialog::AcceptOpen);
    francais(dlg, false); // after the modes, which set the button texts
    dlg.setOption(QFileDialog::ReadOnly, false);
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return {};
    return dlg.selectedFiles().constFirst();
}

QString Dialogues::enregistrer(QWidget* parent, const QString& dossier, const QString& filtre)
{
    int filtreChoisi = 0;
    return enregistrer(parent, dossier, filtre, filtreChoisi);
}

QString Dialogues::enregistrer(QWidget* parent, const QString& dossier, const QString& filtre,
                               int& filtreChoisi)
{
    filtreChoisi = 0;
    if (etat().actif) {
        etat().journal.append({QStringLiteral("enregistrer"), {}, filtre, dossier});
        if (etat().fichiers.isEmpty())
            return {};
        filtreChoisi = etat().filtres.dequeue();
        return etat().fichiers.dequeue();
    }
    QFileDialog dlg(parent, QString(), dossier, filtre);
    dlg.setFileMode(QFileDialog::AnyFile);
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    francais(dlg, true); // after the modes, which set the button texts
    // The page asks its own question once the extension is known.
    dlg.setOption(QFileDialog::DontConfirmOverwrite, true);
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return {};
    filtreChoisi = int(qMax<qsizetype>(0, dlg.nameFilters().indexOf(dlg.selectedNameFilter())));
    return dlg.selectedFiles().constFirst();
}

void Dialogues::ouvrirUrl(const QUrl& url)
{
    if (etat().actif) {
        etat().journal.append({QStringLiteral("url"), {}, url.toString(), {}});
        return;
    }
    QDesktopServices::openUrl(url);
}

void Dialogues::activerModeTest(bool actif) { etat().actif = actif; }
bool Dialogues::modeTest() { return etat().actif; }
void Dialogues::repondre(bool ok) { etat().reponses.enqueue(ok); }
void Dialogues::choisirFichier(const QString& chemin) { choisirFichier(chemin, 0); }
void Dialogues::choisirFichier(const QString& chemin, int filtre)
{
    etat().fichiers.enqueue(chemin);
    etat().filtres.enqueue(filtre);
}
const QList<Dialogues::Trace>& Dialogues::journal() { return etat().journal; }
void Dialogues::viderJournal()
{
    etat().journal.clear();
    etat().reponses.clear();
    etat().fichiers.clear();
    etat().filtres.clear();
}

} // namespace zintara
