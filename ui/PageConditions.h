#pragma once
// Page 1: the mode of the next reduction (stored system or conditions) and
// the 24 conditions, with their reset and ".cdt" files.

#include <QWidget>

namespace zintara {

class TfrmMain;

class PageConditions : public QWidget {
    Q_OBJECT
public:
    PageConditions(TfrmMain& main, QWidget* parent);

    void reinitialiser();
    void ouvrir();
    void enregistrer();

private:
    TfrmMain& m_main;
};

} // namespace zintara
