#pragma once
// The season's running balance as a small plot: one point per recorded
// round, the zero line in gold, the curve in light blue.

#include <QWidget>

#include <cstdint>
#include <vector>

namespace zintara {

class CourbeSolde : public QWidget {
    Q_OBJECT
public:
    explicit CourbeSolde(QWidget* parent);

    // Balances after each round, in hundredths of a euro.
    void afficher(const std::vector<std::int64_t>& soldes);
    // Point i of the curve in the widget's coordinates.
    QPointF point(std::size_t i) const;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QRectF zone() const;
    double yDe(double centimes) const;

    std::vector<std::int64_t> m_soldes;
    double m_min = 0;
    double m_max = 0;
};

} // namespace zintara
