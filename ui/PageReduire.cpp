#include "PageReduire.h"

#include <QSpinBox>

#include "BoutonsCadres.h"
#include "Controles.h"
#include "TImage.h"
#include "TzuButton.h"

namespace zintara {

PageReduire::PageReduire(TfrmMain& main, QWidget* parent)
    : QWidget(parent), m_main(main)
{
    setObjectName(QStringLiteral("Btn05"));
    auto* fond = new TImage(this, QStringLiteral("pgReduire"), QRect(0, 0, 460, 389));
    fond->chargerImage(QStringLiteral("fond_reduire"), couleurPage);

    // Guarantee 10 to 12; the conditions mode allows 13.
    creerSpinCondition(this, QStringLiteral("Cond_24"), QRect(124, 20, 45, 22), 10, 12, 12);

    auto* go = new TfraBtnGo(this, QStringLiteral("pgReduireBtnGo"));
    go->move(189, 13);
    go->Button()->setToolTip(QStringLiteral("Lancer les calculs !"));
    go->Button()->setEnabled(false);
}

} // namespace zintara
