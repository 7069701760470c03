#include "PageGains.h"

#include "Controles.h"
#include "TImage.h"

namespace zintara {

PageGains::PageGains(TfrmMain& main, QWidget* parent)
    : QWidget(parent), m_main(main)
{
    setObjectName(QStringLiteral("Btn06"));
    auto* fond = new TImage(this, QStringLiteral("pgGains"), QRect(0, 0, 460, 389));
    fond->chargerImage(QStringLiteral("fond_gains"), couleurPage);
}

} // namespace zintara
