#pragma once
// Page 3: the winnings. Its picture for now.

#include <QWidget>

namespace zintara {

class TfrmMain;

class PageGains : public QWidget {
    Q_OBJECT
public:
    PageGains(TfrmMain& main, QWidget* parent);

private:
    TfrmMain& m_main;
};

} // namespace zintara
