#include "CaptureOptions.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

#include "ChancesReduction.h"
#include "PageReduire.h"
#include "TfrmMain.h"
#include "TfrmOptionsReduction.h"

namespace zintara {

namespace {

// The dialog between the link that opens it and the odds line, centred
// across the window, with the soft shadow a desktop gives it (the dialog
// draws its own frame and title).
void dessinerDialogue(QPixmap& fond, QWidget& dialogue, int haut, int bas)
{
    const QPixmap vue = dialogue.grab();
    const int x = (fond.width() - vue.width()) / 2;
    const int y = haut + qMax(0, (bas - haut - vue.height()) / 2);
    QPainter p(&fond);
    p.fillRect(QRect(QPoint(x + 4, y + 4), vue.size()), QColor(0, 0, 0, 90));
    p.drawPixmap(x, y, vue);
}

} // namespace

QPixmap captureOptionsReduction(TfrmMain& main)
{
    auto* page = main.findChild<PageReduire*>();
    auto* chances = page ? page->findChild<ChancesReduction*>() : nullptr;
    auto* lien = page ? page->findChild<QPushButton*>(QStringLiteral("pgReduireBtnOptions")) : nullptr;
    auto* ligne = page ? page->findChild<QLabel*>(QStringLiteral("lblChances")) : nullptr;
    if (!chances || !lien || !ligne || main.DossierTemp().isEmpty())
        return {};

    // The run reads its way from the settings: they are put back afterwards,
    // so a capture never changes the player's choice.
    const QByteArrayList reglagesAvant = main.IniReglages().Lines();
    const TIntegerList jeuAvant = main.BulletinsJeu();
    OptionsReduction options = OptionsReduction::lire(main.IniReglages());
    options.facon = FaconReduction::MeilleuresChances;
    options.budget = 12;
    options.ecrire(main.IniReglages());

    const int pageAvant = main.pageCourante();
    main.afficherPage(2);
    main.BulletinsJeu().Clear(); // a list in place would stop the run on a question
    page->pgReduireBtnGoButtonClick();

    QPixmap vue = main.grab();
    const auto* r2 = main.findChild<QRadioButton*>(QStringLiteral("RadioButton2"));
    TfrmOptionsReduction dialogue(&main, options, r2 && r2->isChecked());
    dialogue.adjustSize();
    const int haut = lien->mapTo(&main, QPoint(0, lien->height())).y() + 4;
    const int bas = ligne->mapTo(&main, QPoint(0, 0)).y() - 4;
    dessinerDialogue(vue, dialogue, haut, bas);

    main.IniReglages().setLines(reglagesAvant);
    main.BulletinsJeu() = jeuAvant;
    chances->apresChargement(); // the list put back is no best-chance list
    page->AfficherJeu();
    main.afficherPage(pageAvant);
    return vue;
}

} // namespace zintara
