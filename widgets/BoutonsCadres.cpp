#include "BoutonsCadres.h"

#include "TzuButton.h"

#include <QPixmap>

namespace zintara {

namespace {
QPixmap artwork(const QString &role, const char *state)
{
    return QPixmap(QStringLiteral(":/images/cadre_%1_%2.png").arg(role, QLatin1String(state)));
}
} // namespace

TfraBtn::TfraBtn(QWidget *parent, const QString &objectName, const QString &pictureRole,
                 QSize size, bool ownDisabled)
    : QWidget(parent)
    , m_button(new TzuButton(this))
{
    setObjectName(objectName);
    resize(size);
    m_button->setObjectName(QStringLiteral("Button"));
    m_button->setGeometry(QRect(QPoint(0, 0), size));
    // Up first: the fill rule then gives the up picture to every state that
    // has no picture of its own (the disabled state of some roles).
    m_button->setUpImage(artwork(pictureRole, "up"));
    m_button->setDownImage(artwork(pictureRole, "down"));
    m_button->setMouseOverImage(artwork(pictureRole, "over"));
    if (ownDisabled)
        m_button->setDisabledImage(artwork(pictureRole, "disabled"));
}

TfraBtn1::TfraBtn1(QWidget *parent, const QString &objectName)
    : TfraBtn(parent, objectName, QStringLiteral("1"), QSize(36, 36), false)
{
}

TfraBtnN::TfraBtnN(QWidget *parent, const QString &objectName)
    : TfraBtn(parent, objectName, QStringLiteral("N"), QSize(36, 36), false)
{
}

TfraBtn2::TfraBtn2(QWidget *parent, const QString &objectName)
    : TfraBtn(parent, objectName, QStringLiteral("2"), QSize(36, 36), false)
{
}

TfraBtnG::TfraBtnG(QWidget *parent, const QString &objectName)
    : TfraBtn(parent, objectName, QStringLiteral("G"), QSize(36, 36), false)
{
}

TfraBtnQ::TfraBtnQ(QWidget *parent, const QString &objectName)
    : TfraBtn(parent, objectName, QStringLiteral("Q"), QSize(36, 36), false)
{
}

TfraBtnGo::TfraBtnGo(QWidget *parent, const QString &objectName)
    : TfraBtn(parent, objectName, QStringLiteral("go"), QSize(36, 36), true)
{
}

TfraBtnOK::TfraBtnOK(QWidget *parent, const QString &objectName)
    : TfraBtn(parent, objectName, QStringLiteral("ok"), QSize(68, 36), true)
{
}

TfraBtnAnnuler::TfraBtnAnnuler(QWidget *parent, const QString &objectName)
    : TfraBtn(parent, objectName, QStringLiteral("annuler"), QSize(68, 36), true)
{
}

TfraBtnNouveau::TfraBtnNouveau(QWidget *parent, const QString &objectName)
    : TfraBtn(parent, objectName, QStringLiteral("nouveau"), QSize(68, 58), true)
{
}

TfraBtnOuvrir::TfraBtnOuvrir(QWidget *parent, const QString &objectName)
    : TfraBtn(parent, objectName, QStringLiteral("ouvrir"), QSize(68, 58), true)
{
}

TfraBtnEnregistrer::TfraBtnEnregistrer(QWidget *parent, const QString &objectName)
    : TfraBtn(parent, objectName, QStringLiteral("enregistrer"), QSize(68, 58), true)
{
}

TfraBtnEditer::TfraBtnEditer(QWidget *parent, const QString &objectName)
    : TfraBtn(parent, objectName, QStringLiteral("editer"), QSize(68, 58), false)
{
}

TfraBtnImprimer::TfraBtnImprimer(QWidget *parent, const QString &objectName)
    : TfraBtn(parent, objectName, QStringLiteral("imprimer"), QSize(68, 58), true)
{
}

} // namespace zintara
