#pragma once
// A label for names of any length in a place of fixed size: a text too wide
// is drawn in a smaller font, down to a floor, then cut with an ellipsis;
// its hint then gives the whole text. text() always returns the whole text,
// so whoever reads the name back gets it unchanged.

#include <QFont>
#include <QLabel>

namespace zintara {

class LabelAjuste : public QLabel {
    Q_OBJECT
public:
    explicit LabelAjuste(QWidget* parent = nullptr);

    // The smallest size, in points, the font goes down to before eliding.
    void setTailleMin(qreal points) { m_tailleMin = points; }

    // What is drawn now: the font chosen and the text, elided or not.
    QFont policeAffichee() const;
    QString texteAffiche() const;
    bool ajuste() const { return texteAffiche() != text() || policeAffichee() != font(); }

protected:
    void paintEvent(QPaintEvent* e) override;
    bool event(QEvent* e) override;

private:
    qreal m_tailleMin = 6.5;
};

} // namespace zintara
