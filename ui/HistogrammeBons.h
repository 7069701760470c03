#pragma once
// The spread of right forecasts over the ticket list, 0 to 13, as bars: the
// winning ranks (10 to 13) in gold, the others in light blue, the count of
// each bar in its tooltip.

#include <QWidget>

#include <array>

namespace zintara {

class HistogrammeBons : public QWidget {
    Q_OBJECT
public:
    explicit HistogrammeBons(QWidget* parent);

    // Tickets with exactly k right, k = 0..13; all zero draws an empty axis.
    void afficher(const std::array<int, 14>& repartition);
    const std::array<int, 14>& repartition() const { return m_repartition; }
    // The bar of k right, in the widget's coordinates.
    QRect barre(int k) const;

protected:
    void paintEvent(QPaintEvent* e) override;
    bool event(QEvent* e) override;

private:
    QRect zone() const;

    std::array<int, 14> m_repartition{};
};

} // namespace zintara
