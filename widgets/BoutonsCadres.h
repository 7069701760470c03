#pragma once

#include <QString>
#include <QWidget>

namespace zintara {

class TzuButton;

// A command button frame: a container holding one TzuButton named "Button" at
// (0, 0), sized to the frame, with the pictures of its role taken from the
// program's artwork (":/images/cadre_<role>_up/_down/_over[_disabled].png").
// The window that embeds a frame sets the hint, the click handler and the
// enabled state on Button(); the frame has no behaviour of its own.
class TfraBtn : public QWidget
{
    Q_OBJECT

public:
    TzuButton *Button() const { return m_button; }

protected:
    // pictureRole: the middle of the artwork names; ownDisabled: whether the
    // role has its own disabled picture (if not, the up picture is shown).
    TfraBtn(QWidget *parent, const QString &objectName, const QString &pictureRole,
            QSize size, bool ownDisabled);

private:
    TzuButton *m_button;
};

class TfraBtn1 : public TfraBtn
{
    Q_OBJECT
public:
    explicit TfraBtn1(QWidget *parent = nullptr, const QString &objectName = QString());
};

class TfraBtnN : public TfraBtn
{
    Q_OBJECT
public:
    explicit TfraBtnN(QWidget *parent = nullptr, const QString &objectName = QString());
};

class TfraBtn2 : public TfraBtn
{
    Q_OBJECT
public:
    explicit TfraBtn2(QWidget *parent = nullptr, const QString &objectName = QString());
};

class TfraBtnG : public TfraBtn
{
    Q_OBJECT
public:
    explicit TfraBtnG(QWidget *parent = nullptr, const QString &objectName = QString());
};

// "?": a match still to play (the winnings page).
class TfraBtnQ : public TfraBtn
{
    Q_OBJECT
public:
    explicit TfraBtnQ(QWidget *parent = nullptr, const QString &objectName = QString());
};

class TfraBtnGo : public TfraBtn
{
    Q_OBJECT
public:
    explicit TfraBtnGo(QWidget *parent = nullptr, const QString &objectName = QString());
};

class TfraBtnOK : public TfraBtn
{
    Q_OBJECT
public:
    explicit TfraBtnOK(QWidget *parent = nullptr, const QString &objectName = QString());
};

class TfraBtnAnnuler : public TfraBtn
{
    Q_OBJECT
public:
    explicit TfraBtnAnnuler(QWidget *parent = nullptr, const QString &objectName = QString());
};

class TfraBtnNouveau : public TfraBtn
{
    Q_OBJECT
public:
    explicit TfraBtnNouveau(QWidget *parent = nullptr, const QString &objectName = QString());
};

class TfraBtnOuvrir : public TfraBtn
{
    Q_OBJECT
public:
    explicit TfraBtnOuvrir(QWidget *parent = nullptr, const QString &objectName = QString());
};

class TfraBtnEnregistrer : public TfraBtn
{
    Q_OBJECT
public:
    explicit TfraBtnEnregistrer(QWidget *parent = nullptr, const QString &objectName = QString());
};

class TfraBtnEditer : public TfraBtn
{
    Q_OBJECT
public:
    explicit TfraBtnEditer(QWidget *parent = nullptr, const QString &objectName = QString());
};

class TfraBtnImprimer : public TfraBtn
{
    Q_OBJECT
public:
    explicit TfraBtnImprimer(QWidget *parent = nullptr, const QString &objectName = QString());
};

} // namespace zintara
