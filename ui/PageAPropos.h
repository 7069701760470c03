#pragma once
// Page 4, shown at start: the program's name and version on its picture, the
// maker's e-mail and web links, and the help button.

#include <QWidget>

namespace zintara {

class TfrmMain;

class PageAPropos : public QWidget {
    Q_OBJECT
public:
    PageAPropos(TfrmMain& main, QWidget* parent);

    void lblEmailClick();
    void lblURLClick();
    void zuButton1Click();
    // The help file handed to the desktop: "Zintara.chm" when one stands
    // beside the program, else the shipped guide "Zintara.html".
    QString fichierAide() const;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    TfrmMain& m_main;
};

} // namespace zintara
