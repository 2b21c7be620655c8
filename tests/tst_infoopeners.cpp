// The main window opens the information windows: in the present look, modally, and leaves
// no window or sound player behind once they close.
#include "panelfixture.h"
#include "themeddialog.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>

namespace {

// What the test saw of the window an opener ran, before closing it with Esc.
struct Seen
{
    QString className;
    QString theme;
    // No page has index -1, so if the inspection finds no window, the comparison with 0, 1 or 2
    // fails.
    int page = -1;
    QSize size;
    bool visible = false;
    QString openingCue;
    QStringList cuesAfterwards;
    bool closedByEsc = false;
    QPointer<SoundPlayer> player; // lives on after the window until its cue is done
};

// Once the opened window is up, notes what it shows, runs `whileOpen`, and presses Esc.
// A window that Esc does not close is rejected, so a fault fails the test, never hangs it.
void inspectThenEscape(MainWidget &owner, Seen &seen, std::function<void()> whileOpen = {})
{
    // The opener blocks in the window's own event loop, so this must be armed before the opener is
    // called: the zero timer then fires inside that loop, with the window up. `seen` is held by
    // reference and must still exist at that moment.
    QTimer::singleShot(0, &owner, [&owner, &seen, whileOpen] {
        auto *dialog = owner.findChild<ThemedDialog *>();
        if (!dialog)
            return;
        seen.className = dialog->metaObject()->className();
        seen.theme = dialog->theme();
        seen.page = dialog->findChild<QStackedWidget *>("stackedWidget")->currentIndex();
        seen.size = dialog->size();
        seen.visible = dialog->isVisible();
        // The opening cue has been asked for before the inspection runs, so it is read from the
        // player; the connection made below hears later cues only.
        seen.openingCue = dialog->cuePlayer()->currentSource();
        seen.player = dialog->cuePlayer();
        QObject::connect(dialog->cuePlayer(), &SoundPlayer::cueRequested, &owner,
                         [&seen](const QString &cue) { seen.cuesAfterwards << cue; });
        if (whileOpen)
            whileOpen();
        if (QTest::qWaitForWindowActive(dialog))
            QTest::keyClick(dialog, Qt::Key_Escape);
        // Noted before the fallback below, so a window that had to be rejected still counts as a
        // failure.
        seen.closedByEsc = !dialog->isVisible();
        if (dialog->isVisible())
            dialog->reject();
    });
}

// Searches the application object's children, not the windows': a player belonging to a window is
// not counted here and is followed through Seen::player instead.
int soundPlayersLeft()
{
    return qApp->findChildren<SoundPlayer *>().size();
}

// Catches an information window that has no parent, which a search below the main window would
// miss; hidden ones are found too.
bool anyDialogLeft()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::any_of(windows.begin(), windows.end(),
                       [](QWidget *w) { return qobject_cast<ThemedDialog *>(w); });
}

} // namespace

// Every test arms inspectThenEscape first and opens the window second; by the time the opener
// returns, the window has come and gone and Seen holds the findings.
class TestInfoOpeners : public QObject
{
    Q_OBJECT

private slots:
    void displayKeysOpenTheWindow_data();
    void displayKeysOpenTheWindow();
    void altAOpensAboutInTheSavedLook();
    void clockKeepsTickingWhileOpen();
    void repeatedOpeningsLeaveNothing();
};

void TestInfoOpeners::displayKeysOpenTheWindow_data()
{
    QTest::addColumn<QString>("theme");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("className");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("openingCue");
    QTest::addColumn<QString>("closingCue");
    const QString lcarsOpen = "sounds/lcars-open.wav", lcarsClose = "sounds/lcars-close.wav";
    const QString tosOpen = "sounds/tos-button-6.wav", tosClose = "sounds/tos-rocket-switch.wav";
    const QString entOpen = "sounds/ent-open.wav", entClose = "sounds/ent-close.wav";
    // Page 0 is the LCARS form, 1 the TOS and 2 the ENT one. Here a click on the About key must
    // bring Widget_About on page 0, opening with lcars-open and closing with lcars-close.
    QTest::newRow("LCARS ABOUT") << "LCARS"
                                 << "pb_LCARS_DISPLAY_About"
                                 << "Widget_About" << 0 << lcarsOpen << lcarsClose;
    QTest::newRow("LCARS CREDIT") << "LCARS"
                                  << "pb_LCARS_DISPLAY_Credit"
                                  << "Widget_Credit" << 0 << lcarsOpen << lcarsClose;
    QTest::newRow("LCARS STARDATE") << "LCARS"
                                    << "pb_LCARS_DISPLAY_Stardate_Spec"
                                    << "Widget_StardateSpec" << 0 << lcarsOpen << lcarsClose;
    QTest::newRow("TOS ABOUT") << "TOS"
                               << "pb_TOS_DISPLAY_About"
                               << "Widget_About" << 1 << tosOpen << tosClose;
    QTest::newRow("TOS CREDIT") << "TOS"
                                << "pb_TOS_DISPLAY_Credit"
                                << "Widget_Credit" << 1 << tosOpen << tosClose;
    QTest::newRow("TOS STARDATE") << "TOS"
                                  << "pb_TOS_DISPLAY_Stardate_Spec"
                                  << "Widget_StardateSpec" << 1 << tosOpen << tosClose;
    QTest::newRow("ENT ABOUT") << "ENT"
                               << "pb_ENT_DISPLAY_About_main"
                               << "Widget_About" << 2 << entOpen << entClose;
    QTest::newRow("ENT CREDIT") << "ENT"
                                << "pb_ENT_DISPLAY_Credit_sub"
                                << "Widget_Credit" << 2 << entOpen << entClose;
    QTest::newRow("ENT STARDATE") << "ENT"
                                  << "pb_ENT_DISPLAY_Stardate_Spec_main"
                                  << "Widget_StardateSpec" << 2 << entOpen << entClose;
}

void TestInfoOpeners::displayKeysOpenTheWindow()
{
    QFETCH(QString, theme);
    QFETCH(QString, key);
    PanelFixture panel;
    MainWidget &window = panel.open(theme, "Display");
    Seen seen;
    inspectThenEscape(window, seen);
    panel.click(key);
    QCoreApplication::processEvents(); // runs the inspection if no window opened

    QTEST(seen.className, "className");
    QCOMPARE(seen.theme, theme);
    QTEST(seen.page, "page");
    QCOMPARE(seen.size, QSize(500, 400));
    QVERIFY(seen.visible);
    QTEST(seen.openingCue, "openingCue");
    QVERIFY(seen.closedByEsc);
    QFETCH(QString, closingCue);
    // The whole list is compared: a missing closing cue fails, and so does a second one.
    QCOMPARE(seen.cuesAfterwards, QStringList{closingCue});

    // A deleteLater() request waits for control to return to the event loop, which a test function
    // does not do by itself, so pending deletions are carried out by hand before looking for
    // leftovers.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(window.findChildren<ThemedDialog *>().isEmpty());
    QVERIFY(!anyDialogLeft());
    // The player may outlast its window while the closing cue sounds, hence a wait; the count
    // below is right only after it.
    QTRY_VERIFY(seen.player.isNull());
    QCOMPARE(soundPlayersLeft(), 0);
    QVERIFY(window.isVisible());
}

void TestInfoOpeners::altAOpensAboutInTheSavedLook()
{
    // The saved settings must be in place before the main window is built, as it takes its look
    // from them.
    PanelFixture panel({{"theme", "ENT"}, {"size", "SMALL"}, {"play_sounds", false}});
    MainWidget window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    Seen seen;
    inspectThenEscape(window, seen);
    QTest::keyClick(&window, Qt::Key_A, Qt::AltModifier);
    QCoreApplication::processEvents();
    QCOMPARE(seen.className, QString("Widget_About"));
    QCOMPARE(seen.theme, QString("ENT"));
    QCOMPARE(seen.page, 2);
    QVERIFY(seen.openingCue.isEmpty()); // sounds are off
    QVERIFY(seen.closedByEsc);
    QVERIFY(seen.cuesAfterwards.isEmpty());
}

void TestInfoOpeners::clockKeepsTickingWhileOpen()
{
    ScratchSettings scratch;
    MainWidget window;
    MainWidgetProbe probe(window);
    int readings = 0;
    // Each reading is one second later than the last, 1,700,000,001,000 first, and counts itself,
    // so a growing count shows that the refresh timer still fires.
    probe.setClock([&readings] { return 1'700'000'000'000 + 1000 * qint64(++readings); });
    probe.setTimeType("ET");
    probe.restartRefreshTimer();
    window.show();
    Seen seen;
    bool ticked = false;
    inspectThenEscape(window, seen, [&] {
        // The waiting macro returns from this lambda only, so a timeout leaves `ticked` false and
        // the check at the end of the test reports it as well.
        const int before = readings;
        QTRY_VERIFY_WITH_TIMEOUT(readings > before, 5000);
        ticked = true;
    });
    QVERIFY(QMetaObject::invokeMethod(&window, "showCreditDialog"));
    QCOMPARE(seen.className, QString("Widget_Credit"));
    QVERIFY(ticked);
}

void TestInfoOpeners::repeatedOpeningsLeaveNothing()
{
    ScratchSettings scratch;
    MainWidget window;
    MainWidgetProbe probe(window);
    window.show();
    int opened = 0;
    QList<QPointer<SoundPlayer>> players;
    for (int round = 0; round < 3; ++round) {
        for (const char *opener :
             {"showAboutDialog", "showCreditDialog", "showStardateSpecDialog"}) {
            // Rounds 0 and 2 are in LCARS and round 1 in TOS, so the openers also run across a
            // change of look.
            probe.setTheme(round == 1 ? "TOS" : "LCARS");
            Seen seen;
            inspectThenEscape(window, seen);
            QVERIFY(QMetaObject::invokeMethod(&window, opener));
            opened += seen.closedByEsc ? 1 : 0;
            players << seen.player;
        }
    }
    QCOMPARE(opened, 9);
    QCOMPARE(players.size(), 9);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(window.findChildren<ThemedDialog *>().isEmpty());
    QVERIFY(!anyDialogLeft());
    // A window never found would leave a null pointer as well; the nine counted closings above
    // rule that out.
    QTRY_VERIFY(std::all_of(players.begin(), players.end(), [](auto &p) { return p.isNull(); }));
    QCOMPARE(soundPlayersLeft(), 0);
}

QTEST_MAIN(TestInfoOpeners)
#include "tst_infoopeners.moc"
