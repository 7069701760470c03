#pragma once
// Page 2: the reduction. For now the guarantee level Cond_24 and the start
// button, which the forecast and conditions pages drive.

#include <QWidget>

namespace zintara {

class TfrmMain;

class PageReduire : public QWidget {
    Q_OBJECT
public:
    PageReduire(TfrmMain& main, QWidget* parent);

private:
    TfrmMain& m_main;
};

} // namespace zintara
