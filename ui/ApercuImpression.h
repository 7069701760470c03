#pragma once
// The preview of the printing: one page at a time, as the printer will print
// it (crosses, names, numbers, the user's offsets applied), drawn over the
// bulletin's grids and boxes on an A4 sheet.

#include <QDialog>

#include "Impression.h"

class QLabel;
class QPushButton;

namespace zintara {

class ApercuImpression : public QDialog {
    Q_OBJECT
public:
    ApercuImpression(QWidget* parent, const TIntegerList& jeu, const ChoixImpression& choix);

    int page() const { return m_page; }
    int pages() const { return m_pages; }
    void allerA(int page);

    // Pixels per inch of the preview.
    static constexpr int resolution = 75;

private:
    const TIntegerList& m_jeu;
    ChoixImpression m_choix;
    int m_page = 0;
    int m_pages = 1;
    QLabel* m_feuille = nullptr;
    QLabel* m_numero = nullptr;
    QPushButton* m_precedente = nullptr;
    QPushButton* m_suivante = nullptr;
};

} // namespace zintara
