// A name in a place of fixed size: drawn smaller, then cut, with the whole
// name as the hint; the label's text stays the whole name.

#include <QHelpEvent>
#include <QTest>
#include <QToolTip>

#include "LabelAjuste.h"

using namespace zintara;
using namespace Qt::Literals::StringLiterals;

class TestLabelAjuste : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void ajustement_data();
    void ajustement();
};

void TestLabelAjuste::ajustement_data()
{
    QTest::addColumn<QString>("nom");
    QTest::addColumn<bool>("plusPetit");
    QTest::addColumn<bool>("coupe");
    QTest::addRow("court : tel quel") << u"Lens"_s << false << false;
    QTest::addRow("un peu long : plus petit") << u"Olympique Lyonnais"_s << true << false;
    QTest::addRow("très long : plus petit puis coupé") << u"Association Sportive de Saint-Étienne Loire"_s << true
                                                    << true;
}

void TestLabelAjuste::ajustement()
{
    QFETCH(QString, nom);
    QFETCH(bool, plusPetit);
    QFETCH(bool, coupe);
    LabelAjuste l;
    QFont f = l.font();
    f.setPointSize(8);
    f.setBold(true);
    l.setFont(f);
    l.setGeometry(0, 0, 106, 13);
    l.setText(nom);
    QCOMPARE(l.text(), nom);
    QCOMPARE(l.policeAffichee().pointSizeF() < 8, plusPetit);
    QVERIFY(l.policeAffichee().pointSizeF() >= 6.5);
    QCOMPARE(l.texteAffiche() != nom, coupe);
    QVERIFY(QFontMetrics(l.policeAffichee()).horizontalAdvance(l.texteAffiche()) <= l.width());
    if (coupe)
        QVERIFY(l.texteAffiche().endsWith(QChar(0x2026)));
    // The whole name in the hint, only when it does not show whole.
    l.show();
    QVERIFY(QTest::qWaitForWindowExposed(&l));
    QHelpEvent aide(QEvent::ToolTip, QPoint(5, 5), l.mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(&l, &aide);
    QCOMPARE(QToolTip::isVisible() ? QToolTip::text() : QString(), coupe ? nom : QString());
    QToolTip::hideText();
}

QTEST_MAIN(TestLabelAjuste)
#include "test_labelajuste.moc"
