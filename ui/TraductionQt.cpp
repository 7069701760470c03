#include "TraductionQt.h"

#include <QCoreApplication>
#include <QHash>
#include <QTranslator>

namespace zintara {

namespace {

class TraductionQt : public QTranslator {
public:
    TraductionQt()
    {
        const struct {
            const char* contexte;
            const char* source;
            const char* francais;
        } textes[] = {
            // Right-click menu of a text field, and of a number field.
            {"QLineEdit", "&Undo", "&Annuler"},
            {"QLineEdit", "&Redo", "&Rétablir"},
            {"QLineEdit", "Cu&t", "Co&uper"},
            {"QLineEdit", "&Copy", "&Copier"},
            {"QLineEdit", "&Paste", "Co&ller"},
            {"QLineEdit", "Delete", "Supprimer"},
            {"QLineEdit", "Select All", "Tout sélectionner"},
            {"QAbstractSpinBox", "&Select All", "Tout &sélectionner"},
            {"QAbstractSpinBox", "&Step up", "&Augmenter"},
            {"QAbstractSpinBox", "Step &down", "&Diminuer"},
            // Right-click menu of the reduction page's scroll bar.
            {"QScrollBar", "Scroll here", "Défiler ici"},
            {"QScrollBar", "Left edge", "Bord gauche"},
            {"QScrollBar", "Right edge", "Bord droit"},
            {"QScrollBar", "Page left", "Page précédente"},
            {"QScrollBar", "Page right", "Page suivante"},
            {"QScrollBar", "Scroll left", "Défiler à gauche"},
            {"QScrollBar", "Scroll right", "Défiler à droite"},
            // Message box and dialog buttons.
            {"QPlatformTheme", "OK", "OK"},
            {"QPlatformTheme", "Cancel", "Annuler"},
            {"QPlatformTheme", "Open", "Ouvrir"},
            {"QPlatformTheme", "Save", "Enregistrer"},
            {"QPlatformTheme", "Close", "Fermer"},
            {"QPlatformTheme", "&Yes", "&Oui"},
            {"QPlatformTheme", "&No", "&Non"},
            // Open and save dialogs.
            {"QFileSystemModel", "Name", "Nom"},
            {"QFileSystemModel", "Size", "Taille"},
            {"QFileSystemModel", "Type", "Type"},
            {"QFileSystemModel", "Kind", "Type"},
            {"QFileSystemModel", "Date Modified", "Modifié le"},
            {"QFileSystemModel", "Computer", "Ordinateur"},
            {"QFileSystemModel", "My Computer", "Poste de travail"},
            {"QAbstractFileIconProvider", "Folder", "Dossier"},
            {"QAbstractFileIconProvider", "File", "Fichier"},
            {"QAbstractFileIconProvider", "%1 File", "Fichier %1"},
            {"QFileDialog", "Back", "Précédent"},
            {"QFileDialog", "Forward", "Suivant"},
            {"QFileDialog", "Parent Directory", "Dossier parent"},
            {"QFileDialog", "Create New Folder", "Nouveau dossier"},
            {"QFileDialog", "List View", "Liste"},
            {"QFileDialog", "Detail View", "Détails"},
            {"QFileDialog", "Recent Places", "Emplacements récents"},
            {"QFileDialog", "&Rename", "&Renommer"},
            {"QFileDialog", "&Delete", "&Supprimer"},
            {"QFileDialog", "Show &hidden files", "Afficher les fichiers &cachés"},
            {"QFileDialog", "&New Folder", "&Nouveau dossier"},
            {"QFileDialog", "New Folder", "Nouveau dossier"},
            {"QFileDialog", "Directory:", "Dossier :"},
            {"QFileDialog", "All Files (*)", "Tous les fichiers (*)"},
            {"QFileDialog", "%1\nFile not found.\nPlease verify the correct file name was given.",
             "%1\nFichier introuvable.\nVérifiez le nom du fichier."},
        };
        for (const auto& t : textes)
            m_textes.insert(cle(t.contexte, t.source), QString::fromUtf8(t.francais));
    }

    QString translate(const char* contexte, const char* source, const char*, int) const override
    {
        return m_textes.value(cle(contexte, source));
    }
    bool isEmpty() const override { return false; }

private:
    static QByteArray cle(const char* contexte, const char* source)
    {
        return QByteArray(contexte) + '\0' + QByteArray(source);
    }
    QHash<QByteArray, QString> m_textes;
};

} // namespace

void installerTraductionQt(QCoreApplication& app)
{
    const QString nom = QStringLiteral("zintaraTraductionQt");
    if (app.findChild<QTranslator*>(nom, Qt::FindDirectChildrenOnly))
        return;
    auto* t = new TraductionQt;
    t->setObjectName(nom);
    t->setParent(&app);
    QCoreApplication::installTranslator(t);
}

} // namespace zintara
