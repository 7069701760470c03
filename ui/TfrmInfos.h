#pragma once
// The two floating windows beside the main window: the forecast summary
// (TfrmInfos) and the forecast reminder (TfrmInfos2). Both are passive: the
// forecast page writes into them. Each reads its position from the settings
// when it is created and writes it back when it is destroyed, so they must be
// destroyed before the main window saves the settings.

#include <QWidget>

#include <array>

#include "Pronostics.h"

class QLabel;

namespace zintara {

class TImage;
class TzuIniFiles;

class TfrmInfos : public QWidget {
    Q_OBJECT
public:
    explicit TfrmInfos(TzuIniFiles& reglages);
    ~TfrmInfos() override;

    // Shows a summary; `tailles` are the stored-system sizes for guarantees
    // 12, 11 and 10.
    void afficher(const ResumePronostics& r, const std::array<int, 3>& tailles);

private:
    TzuIniFiles& m_reglages;
};

class TfrmInfos2 : public QWidget {
    Q_OBJECT
public:
    explicit TfrmInfos2(TzuIniFiles& reglages);
    ~TfrmInfos2() override;

    // The 26 team labels, element Tag - 1 (home team of match m at 2m).
    const std::array<QLabel*, 26>& LabelsRappel() const { return m_labelsRappel; }
    // Draws the outcome picture every toggle shows, over the previous drawing.
    void dessinerRappel(const TPronostics& p);

private:
    TzuIniFiles& m_reglages;
    TImage* m_grille;
    std::array<QLabel*, 26> m_labelsRappel{};
};

} // namespace zintara
