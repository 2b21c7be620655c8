// The frame shared by the secondary windows, on a small window of the test's own: three
// pages, a Close key and a text page on each.
#include "buttonlabel.h"
#include "informationdialog.h"
#include "soundplayer.h"

#include <QAction>
#include <QBitmap>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QTextBrowser>

namespace {

// A text page that notes the events its viewport receives past any event filter.
class RecordingText : public QTextBrowser
{
public:
    using QTextBrowser::QTextBrowser;
    // Event types in order of arrival, including those from building the window, so a test clears
    // the list before it sends its own event.
    QList<QEvent::Type> received;

protected:
    // A scroll area hands its viewport's events to this method from a filter of its own. A filter
    // installed later runs earlier, and by returning true it keeps the event out of the list.
    bool viewportEvent(QEvent *event) override
    {
        received << event->type();
        return QTextBrowser::viewportEvent(event);
    }
};

// The smallest window that exercises the shared frame: the base class is given a stack of pages,
// and the tests then check its look, sounds, closing and dragging. It has no Q_OBJECT, so its
// meta-object is that of its base class.
class FramedWindow : public InformationDialog
{
public:
    FramedWindow(const QString &theme, bool playSounds)
        : InformationDialog(nullptr, theme, playSounds)
    {
        resize(500, 400);
        stack = new QStackedWidget(this);
        stack->setGeometry(0, 0, 500, 400);
        std::array<QAbstractScrollArea *, 3> texts{};
        const char *names[] = {"LCARS", "TOS", "ENT"};
        for (int i = 0; i < 3; ++i) {
            auto *page = new QWidget;
            page->setObjectName(QLatin1String(names[i]));
            auto *close = new ButtonLabel(page);
            // Gives pb_LCARS_Close, pb_TOS_Close and pb_ENT_Close; the tests of the ways out look
            // the keys up by these names.
            close->setObjectName(QStringLiteral("pb_%1_Close").arg(QLatin1String(names[i])));
            close->setGeometry(225, 360, 50, 30);
            auto *text = new RecordingText(page);
            // Text and key leave the strip above y = 60 free, so the drag test's press at (40, 30)
            // lands on neither.
            text->setGeometry(25, 60, 450, 240);
            texts[std::size_t(i)] = text;
            stack->addWidget(page);
        }
        // Matches slots to children by object name and sees only children that already exist, so
        // it has to follow the loop that creates and names the keys.
        QMetaObject::connectSlotsByName(this);
        setTextPages(texts);
        showThemePage(stack);
    }

    // Takes a page index from 0 to 2. The search is for QTextBrowser because RecordingText has no
    // meta-object of its own; the cast holds since the constructor puts no other text browser on a
    // page.
    RecordingText *text(int page) const
    {
        return static_cast<RecordingText *>(stack->widget(page)->findChild<QTextBrowser *>());
    }

    QStackedWidget *stack = nullptr;
};

// Delivers the event synchronously and straight to the target, so its effects can be checked on
// return. `button` is the one that caused the event and `buttons` those held afterwards: a move
// passes NoButton with the held button, a release leaves out the one let go.
void sendMouse(QWidget *target, QEvent::Type type, QPoint local, Qt::MouseButton button,
               Qt::MouseButtons buttons)
{
    QMouseEvent event(type, local, target->mapToGlobal(local), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

} // namespace

// Qt Test runs the private slots in the order declared. A slot with a `_data` partner runs once
// per row of that table, so the two names must stay in step.
class TestThemedDialog : public QObject
{
    Q_OBJECT

private slots:
    void themeTable_data();
    void themeTable();
    void everyOpeningIsCutAlike_data();
    void everyOpeningIsCutAlike();
    void waysOutPlayTheClosingCue_data();
    void waysOutPlayTheClosingCue();
    void contextMenuHasOnlyExit();
    void soundsOffStaysSilent_data();
    void soundsOffStaysSilent();
    void dragsOnlyWithTheLeftButton_data();
    void dragsOnlyWithTheLeftButton();
    void textGuardSwallowsPressesAndMoves_data();
    void textGuardSwallowsPressesAndMoves();
    void pressOnTheTextStartsNoDrag();
    void playerOutlivesTheWindowUntilReleased();
};

// The last two rows hold names that match no theme: they open on page 0, uncut and without a cue.
// "lcars" is among them because matching is case-sensitive.
void TestThemedDialog::themeTable_data()
{
    QTest::addColumn<QString>("theme");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("shape");
    QTest::addColumn<QString>("openingCue");
    QTest::newRow("LCARS") << "LCARS" << 0 << "mask"
                           << "sounds/lcars-open.wav";
    QTest::newRow("TOS") << "TOS" << 1 << "mask"
                         << "sounds/tos-button-6.wav";
    QTest::newRow("ENT") << "ENT" << 2 << "rectangle"
                         << "sounds/ent-open.wav";
    QTest::newRow("lower case") << "lcars" << 0 << "none"
                                << "";
    QTest::newRow("empty") << "" << 0 << "none"
                           << "";
}

void TestThemedDialog::themeTable()
{
    QFETCH(QString, theme);
    QFETCH(QString, shape);
    FramedWindow window(theme, true);
    // QTEST compares with the named column of the current row, which is why "page" and
    // "openingCue" are not fetched.
    QTEST(window.stack->currentIndex(), "page");
    QTEST(window.cuePlayer()->currentSource(), "openingCue");
    // The name comes back as given, even when it matches no theme.
    QCOMPARE(window.theme(), theme);

    const QRegion mask = window.mask();
    if (shape == "none") {
        // A widget without a mask reports an empty region.
        QVERIFY(mask.isEmpty());
    } else if (shape == "rectangle") {
        QCOMPARE(mask, QRegion(0, 0, 500, 400));
    } else {
        // Cut from the picture: the middle stays, the transparent corner is gone.
        QVERIFY(mask.contains(QPoint(250, 200)));
        QVERIFY(!mask.contains(QPoint(0, 0)));
        QVERIFY(mask.boundingRect().width() <= 500);
    }
}

// Only the two looks whose windows are cut from a picture; ENT is a plain rectangle.
void TestThemedDialog::everyOpeningIsCutAlike_data()
{
    QTest::addColumn<QString>("theme");
    QTest::addColumn<QString>("maskPath");
    QTest::newRow("LCARS") << "LCARS"
                           << ":/LCARS/LCARSMask-Generic-Window-500x400.png";
    QTest::newRow("TOS") << "TOS"
                         << ":/TOS/TOSMask-Window-Monitor.png";
}

// The mask is decoded once and kept; the windows opened after the first, and a window of
// the other look in between, must still be cut from their own picture's opaque pixels.
void TestThemedDialog::everyOpeningIsCutAlike()
{
    QFETCH(QString, theme);
    QFETCH(QString, maskPath);
    const QImage picture(maskPath);
    // Without this check a wrong resource path would make the expected region empty instead of
    // stopping the test here.
    QVERIFY(!picture.isNull());
    // The expected shape is worked out here from the picture's alpha channel, independently of
    // what the window has kept.
    const QRegion cut(QBitmap::fromImage(picture.createAlphaMask(Qt::AutoColor), Qt::AutoColor));
    const QString otherLook = theme == "LCARS" ? "TOS" : "LCARS";
    // The looks alternate, for instance LCARS, TOS, LCARS, TOS, LCARS, TOS. The second and third
    // rounds check the kept masks, and a single mask shared by both looks would fail.
    for (int opening = 0; opening < 3; ++opening) {
        FramedWindow window(theme, false);
        QCOMPARE(window.mask(), cut);
        FramedWindow other(otherLook, false);
        QVERIFY(other.mask() != cut);
    }
}

// `way` is "esc", "menu" or else the object name of the Close key to click.
void TestThemedDialog::waysOutPlayTheClosingCue_data()
{
    QTest::addColumn<QString>("theme");
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("closingCue");
    const QString lcars = "sounds/lcars-close.wav", tos = "sounds/tos-rocket-switch.wav",
                  ent = "sounds/ent-close.wav";
    QTest::newRow("LCARS Esc") << "LCARS"
                               << "esc" << lcars;
    QTest::newRow("LCARS menu") << "LCARS"
                                << "menu" << lcars;
    QTest::newRow("LCARS key") << "LCARS"
                               << "pb_LCARS_Close" << lcars;
    QTest::newRow("TOS Esc") << "TOS"
                             << "esc" << tos;
    QTest::newRow("TOS key") << "TOS"
                             << "pb_TOS_Close" << tos;
    QTest::newRow("ENT menu") << "ENT"
                              << "menu" << ent;
    QTest::newRow("ENT key") << "ENT"
                             << "pb_ENT_Close" << ent;
    // A theme that is not recognised must still close on Esc, but without a cue.
    QTest::newRow("unknown theme Esc") << "Lcars"
                                       << "esc"
                                       << "";
}

void TestThemedDialog::waysOutPlayTheClosingCue()
{
    QFETCH(QString, theme);
    QFETCH(QString, way);
    FramedWindow window(theme, true);
    window.show();
    // Esc is the shortcut of the exit action, and shortcuts work only in the active window.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // Attached after the window has opened, so only cues requested while closing are counted.
    QSignalSpy cues(window.cuePlayer(), &SoundPlayer::cueRequested);

    if (way == "esc")
        QTest::keyClick(&window, Qt::Key_Escape);
    else if (way == "menu")
        window.exitAction()->trigger();
    else
        QTest::mouseClick(window.findChild<ButtonLabel *>(way), Qt::LeftButton, {}, QPoint(10, 10));

    QVERIFY(!window.isVisible());
    QFETCH(QString, closingCue);
    if (closingCue.isEmpty()) {
        QCOMPARE(cues.count(), 0);
    } else {
        // Exactly one: a way out that ran the closing code twice would fail here.
        QCOMPARE(cues.count(), 1);
        QCOMPARE(cues.at(0).at(0).toString(), closingCue);
    }
}

void TestThemedDialog::contextMenuHasOnlyExit()
{
    FramedWindow window("TOS", false);
    // Under this policy the menu is built from the widget's own actions, so checking that list
    // checks the menu.
    QCOMPARE(window.contextMenuPolicy(), Qt::ActionsContextMenu);
    QCOMPARE(window.actions().size(), 1);
    QCOMPARE(window.actions().at(0)->text(), QString("E&xit"));
    QCOMPARE(window.actions().at(0)->shortcut(), QKeySequence(Qt::Key_Escape));
    QVERIFY(window.windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(window.windowFlags() & Qt::WindowSystemMenuHint);
}

void TestThemedDialog::soundsOffStaysSilent_data()
{
    QTest::addColumn<QString>("theme");
    QTest::addColumn<int>("page");
    QTest::newRow("LCARS") << "LCARS" << 0;
    QTest::newRow("TOS") << "TOS" << 1;
    QTest::newRow("ENT") << "ENT" << 2;
}

// Opening and closing need separate checks: the spy can only be attached once the constructor has
// run, so silence on opening is read from the player's empty source.
void TestThemedDialog::soundsOffStaysSilent()
{
    QFETCH(QString, theme);
    FramedWindow window(theme, false);
    QVERIFY(window.cuePlayer()->currentSource().isEmpty());
    QTEST(window.stack->currentIndex(), "page");
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QSignalSpy cues(window.cuePlayer(), &SoundPlayer::cueRequested);
    QTest::keyClick(&window, Qt::Key_Escape);
    QVERIFY(!window.isVisible());
    QCOMPARE(cues.count(), 0);
}

void TestThemedDialog::dragsOnlyWithTheLeftButton_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<bool>("moves");
    QTest::newRow("left") << Qt::LeftButton << true;
    QTest::newRow("right") << Qt::RightButton << false;
    QTest::newRow("middle") << Qt::MiddleButton << false;
}

void TestThemedDialog::dragsOnlyWithTheLeftButton()
{
    QFETCH(Qt::MouseButton, button);
    QFETCH(bool, moves);
    FramedWindow window("ENT", false);
    window.move(300, 200);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Read back after showing, since the window system may not place the window exactly at (300,
    // 200).
    const QPoint start = window.pos();

    // Grab the background at (40, 30) and move the mouse by (70, 50).
    sendMouse(&window, QEvent::MouseButtonPress, QPoint(40, 30), button, button);
    // The end point is (40, 30) + (70, 50) = (110, 80), turned into a global position before the
    // window moves.
    QMouseEvent move(QEvent::MouseMove, QPoint(110, 80), window.mapToGlobal(QPoint(110, 80)),
                     Qt::NoButton, button, Qt::NoModifier);
    QApplication::sendEvent(&window, &move);

    QCOMPARE(window.pos(), moves ? start + QPoint(70, 50) : start);
}

// Only presses and moves on the text of the page being shown are swallowed; releases and double
// clicks get through. In the last row ENT shows page 2, so a press on the text of page 0 is not
// held back.
void TestThemedDialog::textGuardSwallowsPressesAndMoves_data()
{
    QTest::addColumn<QString>("theme");
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("eventType");
    QTest::addColumn<bool>("swallowed");
    QTest::newRow("press") << "LCARS" << 0 << int(QEvent::MouseButtonPress) << true;
    QTest::newRow("move") << "TOS" << 1 << int(QEvent::MouseMove) << true;
    QTest::newRow("release") << "ENT" << 2 << int(QEvent::MouseButtonRelease) << false;
    QTest::newRow("double click") << "ENT" << 2 << int(QEvent::MouseButtonDblClick) << false;
    QTest::newRow("hidden page press") << "ENT" << 0 << int(QEvent::MouseButtonPress) << false;
}

void TestThemedDialog::textGuardSwallowsPressesAndMoves()
{
    QFETCH(QString, theme);
    QFETCH(int, page);
    QFETCH(int, eventType);
    FramedWindow window(theme, false);
    RecordingText *text = window.text(page);
    // Drops what arrived during construction, leaving only the event sent below.
    text->received.clear();
    const auto type = QEvent::Type(eventType);
    sendMouse(text->viewport(), type, QPoint(20, 20), Qt::LeftButton,
              type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton);
    QFETCH(bool, swallowed);
    QCOMPARE(!text->received.contains(type), swallowed);
}

void TestThemedDialog::pressOnTheTextStartsNoDrag()
{
    FramedWindow window("LCARS", false);
    window.move(300, 200);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QPoint start = window.pos();
    QWidget *viewport = window.text(0)->viewport();
    sendMouse(viewport, QEvent::MouseButtonPress, QPoint(20, 20), Qt::LeftButton, Qt::LeftButton);
    // From (20, 20) to (90, 70) is again (70, 50), the distance that moves the window when its
    // background is dragged.
    sendMouse(viewport, QEvent::MouseMove, QPoint(90, 70), Qt::NoButton, Qt::LeftButton);
    QCOMPARE(window.pos(), start);
}

void TestThemedDialog::playerOutlivesTheWindowUntilReleased()
{
    // QPointer becomes null when the player is deleted, so it can be tested after the window is
    // gone.
    QPointer<SoundPlayer> player;
    {
        FramedWindow window("LCARS", false);
        player = window.cuePlayer();
        // A child would be destroyed together with the window, cutting off a closing cue still
        // playing.
        QVERIFY(player->parent() != &window);
    }
    // A silent player has nothing left to play: it goes with the next deferred delete.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(player.isNull());
}

// Supplies a main() that creates the QApplication the widgets need.
QTEST_MAIN(TestThemedDialog)
#include "tst_themeddialog.moc"
