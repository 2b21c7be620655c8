#include "buttonlabel.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// A window that notes the presses its children pass up to it, as a dragging window does.
class PressRecorder : public QWidget
{
public:
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent *) override { ++presses; }
};

} // namespace

class TestButtonLabel : public QObject
{
    Q_OBJECT

private slots:
    void releaseEmitsOnlyForLeftButton_data();
    void releaseEmitsOnlyForLeftButton();
    void releaseAwayFromThePressStillClicks();
    void pressTravelsUpToTheWindow();
    void declaresOnlyClickedAndTheReleaseHandler();
};

void TestButtonLabel::releaseEmitsOnlyForLeftButton_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<int>("clicks");
    QTest::newRow("left") << Qt::LeftButton << 1;
    QTest::newRow("right") << Qt::RightButton << 0;
    QTest::newRow("middle") << Qt::MiddleButton << 0;
}

void TestButtonLabel::releaseEmitsOnlyForLeftButton()
{
    QFETCH(Qt::MouseButton, button);
    ButtonLabel label;
    label.resize(40, 20);
    QSignalSpy clicked(&label, &ButtonLabel::clicked);
    QTest::mouseClick(&label, button, {}, QPoint(10, 10));
    QTEST(int(clicked.count()), "clicks");
}

void TestButtonLabel::releaseAwayFromThePressStillClicks()
{
    ButtonLabel label;
    label.resize(40, 20);
    QSignalSpy clicked(&label, &ButtonLabel::clicked);
    QTest::mousePress(&label, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseRelease(&label, Qt::LeftButton, {}, QPoint(200, -30));
    QCOMPARE(clicked.count(), 1);
}

void TestButtonLabel::pressTravelsUpToTheWindow()
{
    PressRecorder window;
    window.resize(100, 100);
    auto *label = new ButtonLabel(&window);
    label->setGeometry(10, 10, 40, 20);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QSignalSpy clicked(label, &ButtonLabel::clicked);
    QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(window.presses, 1);
    QCOMPARE(clicked.count(), 1);
}

void TestButtonLabel::declaresOnlyClickedAndTheReleaseHandler()
{
    const QMetaObject &meta = ButtonLabel::staticMetaObject;
    QCOMPARE(meta.superClass(), &QLabel::staticMetaObject);
    QCOMPARE(meta.methodCount() - meta.methodOffset(), 2);
    QCOMPARE(meta.method(meta.methodOffset()).methodSignature(), QByteArray("clicked()"));
    QCOMPARE(meta.method(meta.methodOffset() + 1).methodSignature(),
             QByteArray("mouseReleaseEvent(QMouseEvent*)"));
}

QTEST_MAIN(TestButtonLabel)
#include "tst_buttonlabel.moc"
