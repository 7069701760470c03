// zintara-artwork: draws the pictures of every window and button of the
// program and writes them as PNG files, by default into resources/images,
// the desktop icon, by default into packaging/icons, and the Windows icon, by
// default into packaging/windows.

#include "Dessin.h"

#include <QGuiApplication>
#include <QStringList>

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = QGuiApplication::arguments();
    artwork::dossierSortie(args.size() > 1 ? args.at(1) : QStringLiteral(ZINTARA_IMAGES_DIR));
    artwork::dessinerCases();
    artwork::dessinerBoutons();
    artwork::dessinerFonds();
    artwork::dessinerIcone(args.size() > 2 ? args.at(2) : QStringLiteral(ZINTARA_ICONES_DIR));
    artwork::dessinerIconeWindows(args.size() > 3 ? args.at(3) : QStringLiteral(ZINTARA_WINDOWS_DIR));
    return 0;
}
