#include "buttonlabel.h"
#include "windowdrag.h"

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

// A frameless window dragged by any part of it that leaves the mouse to it, as the clock's
// windows are.
class DraggedWindow : public QWidget
{
public:
    DraggedWindow() : QWidget(nullptr, Qt::FramelessWindowHint)
    {
        drag.setSystemMove([](QWindow *) { return false; });
    }

protected:
    void mousePressEvent(QMouseEvent *event) override { drag.press(event); }
    void mouseMoveEvent(QMouseEvent *event) override { drag.follow(event); }

private:
    WindowDrag drag{this};
};

} // namespace

class TestButtonLabel : public QObject
{
    Q_OBJECT

private slots:
    void releaseEmitsOnlyForLeftButton_data();
    void releaseEmitsOnlyForLeftButton();
    void releaseAwayFromThePressStillClicks();
    void pressTravelsUpToTheWindow_data();
    void pressTravelsUpToTheWindow();
    void keyDragsTheWindowWithoutClicking_data();
    void keyDragsTheWindowWithoutClicking();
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

// Keys as the forms make them: a picture, and keys with a caption that Tab reaches (plain and
// rich text).
void addKeyKinds()
{
    QTest::addColumn<QString>("caption");
    QTest::newRow("picture") << QString();
    QTest::newRow("caption") << "+";
    QTest::newRow("rich caption") << "<p align=\"right\">CLOSE</p>";
}

void makeKey(ButtonLabel *label, const QString &caption)
{
    label->setGeometry(10, 10, 40, 20);
    if (!caption.isEmpty()) {
        label->setText(caption);
        label->setFocusPolicy(Qt::TabFocus);
    }
}

void TestButtonLabel::pressTravelsUpToTheWindow_data()
{
    addKeyKinds();
}

void TestButtonLabel::pressTravelsUpToTheWindow()
{
    QFETCH(QString, caption);
    PressRecorder window;
    window.resize(100, 100);
    auto *label = new ButtonLabel(&window);
    makeKey(label, caption);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QSignalSpy clicked(label, &ButtonLabel::clicked);
    QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(window.presses, 1);
    QCOMPARE(clicked.count(), 1);
}

void TestButtonLabel::keyDragsTheWindowWithoutClicking_data()
{
    addKeyKinds();
}

// A press on a key, a move of 30 px and the release: the window has followed the mouse, and
// the key, only a handle this time, has not clicked.
void TestButtonLabel::keyDragsTheWindowWithoutClicking()
{
    QFETCH(QString, caption);
    DraggedWindow window;
    window.setGeometry(200, 200, 100, 100);
    auto *label = new ButtonLabel(&window);
    makeKey(label, caption);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QPoint start = window.pos();
    QSignalSpy clicked(label, &ButtonLabel::clicked);
    const QPoint grip(20, 10);
    QTest::mousePress(label, Qt::LeftButton, {}, grip);
    QTest::mouseMove(label, grip + QPoint(15, 0));
    QTest::mouseMove(label, grip + QPoint(30, 0) - (window.pos() - start));
    QTest::mouseRelease(label, Qt::LeftButton, {}, grip);
    QCOMPARE(window.pos(), start + QPoint(30, 0));
    QCOMPARE(clicked.count(), 0);
    // The next click on it is a click again.
    QTest::mouseClick(label, Qt::LeftButton, {}, grip);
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
