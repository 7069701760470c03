#pragma once
// Where the windows open. The info windows, at the first start or when their
// stored place lies off every screen, go beside the main window on its
// screen, where they hide none of its controls; a main window stored off
// every screen comes back onto one. Places the player chose are kept; the
// fixed first place of earlier versions counts as none chosen.

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

namespace zintara {

class TfrmMain;
class TfrmInfos;
class TfrmInfos2;

// True when the top strip of `fenetre` (what the player grabs to drag it
// back) shows at least 40 × 20 pixels on one of `ecrans`.
bool surUnEcran(const QRect& fenetre, const QList<QRect>& ecrans);

// Top-left corner for a window of `taille` beside `principale`, inside
// `ecran` (its available part), overlapping none of `occupes`: right of the
// main window first, then left, below, above, each column filled from the
// main window's top edge. When nothing fits (a screen too small), the place
// right of the main window moved inside the screen: it may then lie over the
// page area, never over the page buttons on the left.
QPoint placerACote(const QRect& principale, const QSize& taille, const QRect& ecran,
                   const QList<QRect>& occupes);

// At creation, before the windows are shown: applies the rules above to the
// main window and both info windows; a window with a stored place on a
// screen stays where it is.
void placerFenetres(TfrmMain& main, TfrmInfos& infos, TfrmInfos2& infos2);

} // namespace zintara
