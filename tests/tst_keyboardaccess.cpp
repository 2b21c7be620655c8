// Every key to the keyboard and to a screen reader: named push buttons that press as a
// click does, Tab and Return alone from start-up to the About window, a focus mark that
// only the keyboard shows, the convert fields, and read-outs that speak up sparingly.
#include "infotexts.h"
#include "keyaccessible.h"
#include "mainwidgetform.h"
#include "panelfixture.h"
#include "widget_about.h"
#include "widget_credit.h"
#include "widget_full.h"
#include "widget_stardatespec.h"

#include <QAccessible>
#include <QApplication>
#include <QDesktopServices>
#include <QScrollBar>
#include <QTextBrowser>
#include <QTimer>
#include <cmath>
#include <memory>

// Where the links of the about window would have gone.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    // QDesktopServices calls this by its name, "open", so it must remain a slot that takes one
    // QUrl.
    void open(const QUrl &url) { opened << url; }
};

namespace {

// The instant the clocks of both windows read, so that their read-outs agree.
const QDateTime Now(QDate(2026, 12, 15), QTime(18, 0), Qt::UTC);

// Keys that are pictures only: the form gives them no slot, so they are not buttons.
const QStringList pictureKeys{"pb_TOS_CONVERT_Stardate",
                              "pb_TOS_CONVERT_Epoch",
                              "pb_TOS_CONVERT_Year",
                              "pb_TOS_CONVERT_Month",
                              "pb_TOS_CONVERT_Day",
                              "pb_TOS_CONVERT_Hour",
                              "pb_TOS_CONVERT_Minute",
                              "pb_TOS_CONVERT_Seconds",
                              "pb_ENT_Stardate",
                              "pb_ENT_Epoch",
                              "pb_ENT_Year",
                              "pb_ENT_Month",
                              "pb_ENT_Day",
                              "pb_ENT_Hour",
                              "pb_ENT_Minute",
                              "pb_ENT_Seconds"};

const QStringList themes{"LCARS", "TOS", "ENT"};
// The order is that of the pages in each look's options area: none is 0, Convert 1, Display 2 and
// Mode 3. The first test's table turns a name into a page number by its position here.
const QStringList panels{"", "Convert", "Display", "Mode"};

QAccessibleInterface *accessible(QWidget *widget)
{
    // Qt keeps and owns the interface it returns, so callers must not delete it. It is null when
    // the widget has none.
    return QAccessible::queryAccessibleInterface(widget);
}

// A screen reader's Press: the call returns before the key acts (a key that opens a window
// would otherwise hold the reader's call for as long as the window is open), and the key
// acts once, from the event loop.
void pressThroughInterface(ButtonLabel *key)
{
    QAccessibleInterface *iface = accessible(key);
    // A failing check in this helper is recorded but returns only from the helper; the calling
    // test goes on to its next line.
    QVERIFY(iface && iface->actionInterface());
    QSignalSpy pressed(key, &ButtonLabel::clicked);
    iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // Checked before the event loop has run again: a count of 1 here would mean that the key acted
    // inside the reader's call.
    QCOMPARE(pressed.count(), 0);
    QTRY_COMPARE(pressed.count(), 1);
}

// Closes whatever window a key opens, noting its class, so a modal loop cannot hang a test.
class WindowCloser : public QObject
{
public:
    WindowCloser()
    {
        // A modal window runs its own event loop inside the call that opened it. Timers still fire
        // there, so a poll every 10 ms reaches a window that the blocked test code cannot.
        timer.setInterval(10);
        connect(&timer, &QTimer::timeout, this, [this] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *dialog = qobject_cast<QDialog *>(w); dialog && dialog->isVisible()) {
                    // Noted before reject, which hides the window, so a later turn of the timer
                    // passes it by and one opening gives one entry.
                    opened << dialog->metaObject()->className();
                    dialog->reject();
                }
        });
        timer.start();
    }
    QStringList opened;

private:
    QTimer timer;
};

// Everything a key can change in the main window, as text.
QStringList snapshot(PanelFixture &f, const QStringList &opened)
{
    MainWidgetProbe p = f.probe();
    // Two snapshots are meant to be compared whole, and only from windows brought to the same
    // look, size and panel; the entries have no labels to tell them apart.
    QStringList seen{f.cues().join('|'),
                     opened.join('|'),
                     QString::number(f.page()),
                     p.windowTheme() + p.windowSize() + p.windowTimeType() +
                         QString::number(p.windowPrecision()),
                     p.settingsTheme() + p.settingsSize() + p.settingsTimeType() +
                         QString::number(p.settingsPrecision()) +
                         QString::number(p.settingsSaveOnExit()),
                     f.storedKeys().join('|')};
    // The options areas of the three looks are all asked, also those on pages not shown, so a key
    // that moved the wrong area is noticed.
    for (const QString &theme : themes)
        if (auto *area = f.widget<QStackedWidget>("stackedWidget_" + theme + "_options"))
            seen << QString::number(area->currentIndex());
    auto *window = f.widget<QStackedWidget>("stackedWidget")->window();
    // The style sheet is kept with the text, as a key can change its colours and leave its words
    // alone. Hidden labels are left out.
    for (QLabel *label : window->findChildren<QLabel *>())
        if (label->isVisible())
            seen << label->objectName() + '=' + label->text() + ';' + label->styleSheet();
    for (QLineEdit *field : window->findChildren<QLineEdit *>())
        if (field->isVisible())
            seen << field->objectName() + '=' + field->text();
    return seen;
}

// A fresh window on the page of the look and size, with the panel opened by its key.
std::unique_ptr<PanelFixture> arrive(const QString &theme, const QString &size,
                                     const QString &panel)
{
    auto f = std::make_unique<PanelFixture>();
    // Only the Big pages have panels, so for the other sizes the panel's name is dropped and the
    // page is chosen afterwards.
    MainWidget &window = f->open(theme, size == "BIG" ? panel : QString());
    // The clock is fixed before the read-outs are refreshed below. With the real time, two windows
    // opened a moment apart would show different digits and their snapshots would not match.
    MainWidgetProbe(window).setNow(Now);
    if (size != "BIG")
        f->probe().showPage(pageOf(theme, size));
    f->probe().updateDateTime();
    return f;
}

// Sends a key to the widget with the keyboard focus, as the keyboard does.
void type(QWidget *window, Qt::Key key)
{
    // Asked anew for each key, because the key before may have moved the focus. With no focus at
    // all the window itself gets the key.
    QWidget *focus = QApplication::focusWidget();
    QTest::keyClick(focus ? focus : window, key);
}

// Presses Tab until the named widget has the focus; false when a whole round misses it.
bool tabTo(QWidget *window, const QString &name)
{
    // The longest round listed in tabFollowsThePanel_data has 18 stops, so 40 presses go round it
    // twice. Tab is pressed before the first look: a widget that already has the focus is reached
    // again by keyboard, not accepted as it stands.
    for (int i = 0; i < 40; ++i) {
        type(window, Qt::Key_Tab);
        QWidget *focus = QApplication::focusWidget();
        if (focus && focus->objectName() == name)
            return true;
    }
    return false;
}

} // namespace

// The tests open windows of their own and share none, so their order is free. What reaches beyond
// a window, the URL handlers and the read-out listener, is put back by the test that set it. Many
// tests press keys through the helpers type and tabTo, which need an active window; hence the wait
// for it at the start.
class TestKeyboardAccess : public QObject
{
    Q_OBJECT

private slots:
    void keysArePushButtonsThatPressLikeAClick_data();
    void keysArePushButtonsThatPressLikeAClick();
    void pictureKeysAreNamedTextOnly();
    void informationKeysPressLikeAClick_data();
    void informationKeysPressLikeAClick();
    void informationWindowsStartOnTheirFirstKey();
    void aboutLinksArePressableLinks();
    void tabAndReturnAloneReachTheAboutWindow();
    void tabFollowsThePanel_data();
    void tabFollowsThePanel();
    void focusMarkShowsOnlyForTheKeyboard_data();
    void focusMarkShowsOnlyForTheKeyboard();
    void convertFieldsAreNamedAndReturnConverts_data();
    void convertFieldsAreNamedAndReturnConverts();
    void spaceTypesInAFieldAndTogglesElsewhere();
    void escapeLeavesFromAField();
    void readoutsAreNamedForWhatTheyShow_data();
    void readoutsAreNamedForWhatTheyShow();
    void readoutsSpeakUpOncePerMinute();
    void settingKeysTellTheirState_data();
    void settingKeysTellTheirState();
    void entKeysTellTheirValueOnce();
    void returnPressesOnlyAMarkedKey_data();
    void focusMarkStandsOutOnEveryKey_data();
    void focusMarkStandsOutOnEveryKey();
    void returnPressesOnlyAMarkedKey();
};

void TestKeyboardAccess::keysArePushButtonsThatPressLikeAClick_data()
{
    QTest::addColumn<QString>("theme");
    QTest::addColumn<QString>("size");
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QString>("key");
    // The keys as the forms hold them: on each page, and in each panel of the Big pages.
    ScratchSettings scratch;
    // This window serves only to list the keys. The rows come from the forms, so a key added to a
    // page is tested without a change here, unless it is a picture and has to be named in
    // pictureKeys.
    MainWidget window;
    MainWidgetProbe probe(window);
    for (const QString &theme : themes) {
        for (const QString size : {"SMALL", "BIG", "MINI"}) {
            probe.showPage(pageOf(theme, size));
            QWidget *page = window.findChild<QStackedWidget *>("stackedWidget")->currentWidget();
            // Null on a page that has no options area, which is why area is tested before each
            // use.
            auto *area = page->findChild<QStackedWidget *>("stackedWidget_" + theme + "_options");
            for (const QString &panel : size == QLatin1String("BIG") ? panels : QStringList{""}) {
                const int panelPage = panels.indexOf(panel);
                for (ButtonLabel *key : page->findChildren<ButtonLabel *>()) {
                    if (pictureKeys.contains(key->objectName()))
                        continue;
                    // Gives each key its row where it can be seen. With no panel only keys outside
                    // the options area pass; with a panel only those on that panel's own page. So
                    // pb_LCARS_DISPLAY_About is passed over for "page", Convert and Mode and gets
                    // one row, under Display.
                    const bool inArea = area && area->isAncestorOf(key);
                    if (inArea != !panel.isEmpty() ||
                        (inArea && !area->widget(panelPage)->isAncestorOf(key)))
                        continue;
                    QTest::addRow("%s %s %s %s", qPrintable(theme), qPrintable(size),
                                  qPrintable(panel.isEmpty() ? "page" : panel),
                                  qPrintable(key->objectName()))
                        << theme << QString(size) << panel << key->objectName();
                }
            }
        }
    }
}

void TestKeyboardAccess::keysArePushButtonsThatPressLikeAClick()
{
    QFETCH(QString, theme);
    QFETCH(QString, size);
    QFETCH(QString, panel);
    QFETCH(QString, key);

    // The effect of a mouse click is taken as the measure. It is noted in one fresh window and
    // compared with that of a reader's press in another, as a key pressed twice in one window
    // could undo its first effect.
    QStringList clicked;
    {
        auto f = arrive(theme, size, panel);
        // Has to exist before the click: a key that opens a modal window would otherwise not
        // return from it.
        WindowCloser closer;
        f->click(key);
        clicked = snapshot(*f, closer.opened);
    }
    auto f = arrive(theme, size, panel);
    auto *label = f->widget<ButtonLabel>(key);
    QAccessibleInterface *iface = accessible(label);
    QVERIFY(iface);
    // A key for a setting is a check box, one for a choice a radio button (see
    // settingKeysTellTheirState); every other key a push button.
    const QAccessible::Role role = iface->role();
    // The two other roles count only together with the checkable state, without which a reader
    // could not tell whether the setting is on.
    QVERIFY2(role == QAccessible::PushButton ||
                 (iface->state().checkable &&
                  (role == QAccessible::CheckBox || role == QAccessible::RadioButton)),
             qPrintable(QString::number(role)));
    // Trimmed, so that a name made of blanks does not count as one.
    QVERIFY(!iface->text(QAccessible::Name).trimmed().isEmpty());
    QVERIFY(iface->actionInterface());
    QVERIFY(iface->actionInterface()->actionNames().contains(
        QAccessibleActionInterface::pressAction()));
    // One Tab stop per function: the ENT word under a code key is pressed, not visited.
    QCOMPARE(iface->state().focusable, !key.endsWith("_sub"));

    // A second closer with an empty list, so that the windows noted are those of the press alone.
    WindowCloser closer;
    pressThroughInterface(label);
    // One comparison covers cues, windows opened, page, settings in use and stored, panels, labels
    // and fields.
    QCOMPARE(snapshot(*f, closer.opened), clicked);
}

void TestKeyboardAccess::pictureKeysAreNamedTextOnly()
{
    PanelFixture f;
    MainWidget &window = f.open("TOS", "Convert");
    // The window holds the pages of all looks at once. The TOS page is opened first and the ENT
    // page shown after it, as the list names keys of both.
    MainWidgetProbe(window).showPage(pageOf("ENT", "BIG"));
    for (const QString &name : pictureKeys) {
        auto *key = f.widget<ButtonLabel>(name);
        QVERIFY2(key, qPrintable(name));
        QAccessibleInterface *iface = accessible(key);
        QCOMPARE(iface->role(), QAccessible::StaticText);
        QVERIFY(!iface->text(QAccessible::Name).isEmpty());
        // Either answer is right: no actions at all, or actions without Press among them.
        QVERIFY(!iface->actionInterface() || !iface->actionInterface()->actionNames().contains(
                                                 QAccessibleActionInterface::pressAction()));
        // Tab passes over a widget that takes no focus, so the pictures add no stops.
        QCOMPARE(key->focusPolicy(), Qt::NoFocus);
    }
}

void TestKeyboardAccess::informationKeysPressLikeAClick_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("theme");
    QTest::addColumn<QString>("key");
    for (const QString &theme : themes) {
        for (const QString window : {"about", "credits", "specification"})
            QTest::addRow("%s %s close", qPrintable(window), qPrintable(theme))
                << QString(window) << theme << "pb_" + theme + "_Close";
        // The ENT scroll keys come in pairs, a key ending in _main and its twin ending in _sub.
        // The twin gets a row of its own below, since it has to act as well.
        const QString twin = theme == "ENT" ? "_main" : "";
        for (const QString key : {"Up", "Down"}) {
            QTest::addRow("specification %s %s", qPrintable(theme), qPrintable(key))
                << "specification" << theme << "pb_" + theme + "_" + key + twin;
            if (theme == "ENT")
                QTest::addRow("specification ENT %s_sub", qPrintable(key))
                    << "specification" << theme << "pb_ENT_" + QString(key) + "_sub";
        }
        QTest::addRow("specification %s auto", qPrintable(theme))
            << "specification" << theme << "pb_" + theme + "_Auto";
    }
    // This key's object name has no pb_ in front, unlike those in the other rows.
    QTest::newRow("fullscreen ENT exit") << "fullscreen"
                                         << "ENT"
                                         << "ENT_Exit";
}

void TestKeyboardAccess::informationKeysPressLikeAClick()
{
    QFETCH(QString, window);
    QFETCH(QString, theme);
    QFETCH(QString, key);
    // Builds the window but does not show it, and hands it to the caller, whose unique_ptr deletes
    // it. A name that is none of the first three gives the specification window.
    const auto open = [&]() {
        std::unique_ptr<ThemedDialog> dialog;
        if (window == "about")
            dialog = std::make_unique<Widget_About>(nullptr, theme, true);
        else if (window == "credits")
            dialog = std::make_unique<Widget_Credit>(nullptr, theme, true);
        else if (window == "fullscreen")
            dialog = std::make_unique<Widget_Full>(nullptr, theme, "ST", true);
        else
            dialog = std::make_unique<Widget_StardateSpec>(nullptr, theme, true);
        // The text stands still, so both windows scroll from the same place.
        for (QTimer *timer : dialog->findChildren<QTimer *>())
            timer->stop();
        return dialog;
    };
    // Lists what a key in these windows can change. The first entry tells whether the window is
    // still open, which is the effect of a CLOSE key.
    const auto outcome = [&](ThemedDialog &dialog, QSignalSpy &cues) {
        QStringList seen{QString::number(dialog.isVisible())};
        for (const auto &cue : cues)
            seen << cue.at(0).toString();
        if (auto *spec = qobject_cast<Widget_StardateSpec *>(&dialog))
            seen << QString::number(spec->isAutoScrolling());
        // isVisibleTo asks whether the text would show if the window did. The answer stays the
        // same after CLOSE has hidden the window, where isVisible would be false.
        for (QTextBrowser *text : dialog.findChildren<QTextBrowser *>())
            if (text->isVisibleTo(&dialog))
                seen << QString::number(text->verticalScrollBar()->value());
        for (ButtonLabel *k : dialog.findChildren<ButtonLabel *>())
            seen << k->styleSheet();
        return seen;
    };

    QStringList clicked;
    {
        // The block ends the first window's life before the second is built, so the two are never
        // open together.
        auto dialog = open();
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        // Set up once the window is on the screen, so a cue asked for while it opens is not
        // counted as the key's.
        QSignalSpy cues(dialog->cuePlayer(), &SoundPlayer::cueRequested);
        auto *label = dialog->findChild<ButtonLabel *>(key);
        QTest::mouseClick(label, Qt::LeftButton, {}, label->rect().center());
        clicked = outcome(*dialog, cues);
    }
    auto dialog = open();
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    QSignalSpy cues(dialog->cuePlayer(), &SoundPlayer::cueRequested);
    auto *label = dialog->findChild<ButtonLabel *>(key);
    QAccessibleInterface *iface = accessible(label);
    QCOMPARE(iface->role(), QAccessible::PushButton);
    QVERIFY(!iface->text(QAccessible::Name).isEmpty());
    // The twin can be pressed but is no Tab stop, as in the main window.
    QCOMPARE(iface->state().focusable, !key.endsWith("_sub"));
    pressThroughInterface(label);
    QCOMPARE(outcome(*dialog, cues), clicked);
}

void TestKeyboardAccess::informationWindowsStartOnTheirFirstKey()
{
    // Opened from the keyboard, a window shows its focus at once, on its first key; Tab
    // goes on through the keys, then the text page.
    QWidget opener;
    // Qt sets this attribute on a window when the keyboard moves its focus. Setting it by hand
    // stands for a user who came here with Tab, and the window opened from it has to show its mark
    // at once.
    opener.setAttribute(Qt::WA_KeyboardFocusChange);
    Widget_StardateSpec spec(&opener, "LCARS", false);
    spec.show();
    QVERIFY(QTest::qWaitForWindowActive(&spec));
    // The focus can arrive a little after the window has become active, so the check is repeated
    // until it holds.
    QTRY_VERIFY(spec.focusWidget() && spec.focusWidget()->hasFocus());
    QCOMPARE(spec.focusWidget()->objectName(), QString("pb_LCARS_Up"));
    // The name was compared first, and a mismatch returns there, so the cast meets only the key it
    // expects.
    QVERIFY(static_cast<ButtonLabel *>(spec.focusWidget())->showsFocusMark());
    QStringList visited;
    for (int i = 0; i < 4; ++i) {
        // The focus widget is asked for again in each turn, because each Tab has moved it. Four
        // presses pass the three other keys and end on the text page.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited, QStringList({"pb_LCARS_Down", "pb_LCARS_Auto", "pb_LCARS_Close",
                                   "tb_LCARS_Specification"}));
    QCOMPARE(accessible(QApplication::focusWidget())->text(QAccessible::Name),
             QString("STARDATE SPECIFICATION"));
}

void TestKeyboardAccess::aboutLinksArePressableLinks()
{
    UrlCatcher catcher;
    const QStringList schemes{"file", "http", "https", "mailto"};
    // From here on links go to the catcher and no browser or mail program starts. All four schemes
    // are taken, so the test does not depend on which of them the two addresses use.
    for (const QString &scheme : schemes)
        QDesktopServices::setUrlHandler(scheme, &catcher, "open");
    for (const QString &theme : themes) {
        Widget_About about(nullptr, theme, false);
        about.show();
        const std::pair<const char *, QUrl> links[] = {{"BlogLink", InfoTexts::websiteUrl()},
                                                       {"Feedback", InfoTexts::feedbackUrl()}};
        for (const auto &[link, url] : links) {
            auto *label = about.findChild<QLabel *>("label_" + theme + "_" + link);
            QAccessibleInterface *iface = accessible(label);
            QCOMPARE(iface->role(), QAccessible::Link);
            QVERIFY(!iface->text(QAccessible::Name).isEmpty());
            QVERIFY(iface->state().focusable);
            // Emptied for each link, so the comparison below also shows that one press opens one
            // address.
            catcher.opened.clear();
            QVERIFY(iface->actionInterface());
            iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
            // No event loop runs between press and check: a link opens its address within the
            // call, while pressThroughInterface expects a key to wait.
            QCOMPARE(catcher.opened, QList<QUrl>{url});
        }
    }
    // The catcher is a local object, so Qt must stop sending addresses to it before it goes.
    for (const QString &scheme : schemes)
        QDesktopServices::unsetUrlHandler(scheme);
}

void TestKeyboardAccess::tabAndReturnAloneReachTheAboutWindow()
{
    ScratchSettings scratch; // a first start: LCARS, Small
    MainWidget window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    auto *stack = window.findChild<QStackedWidget *>("stackedWidget");

    // The Small page leads to the Big one through this key, and the panels used below are on the
    // Big page.
    QVERIFY(tabTo(&window, "pb_LCARS_Expand"));
    QVERIFY(window.findChild<ButtonLabel *>("pb_LCARS_Expand")->showsFocusMark());
    type(&window, Qt::Key_Return);
    QCOMPARE(stack->currentIndex(), pageOf("LCARS", "BIG"));

    QVERIFY(tabTo(&window, "pb_LCARS_Display"));
    type(&window, Qt::Key_Return);
    // 2 is the Display page, by the order of the panels list above.
    QCOMPARE(window.findChild<QStackedWidget *>("stackedWidget_LCARS_options")->currentIndex(), 2);

    QVERIFY(tabTo(&window, "pb_LCARS_DISPLAY_Theme_TOS"));
    type(&window, Qt::Key_Return);
    // The look changes under the focus: the key just pressed is on a page no longer shown, and the
    // next Tabs have to find keys of the new page.
    QCOMPARE(stack->currentIndex(), pageOf("TOS", "BIG"));
    QCOMPARE(MainWidgetProbe(window).windowTheme(), QString("TOS"));

    QVERIFY(tabTo(&window, "pb_TOS_Display"));
    QVERIFY(window.findChild<ButtonLabel *>("pb_TOS_Display")->showsFocusMark());
    type(&window, Qt::Key_Return);
    QVERIFY(tabTo(&window, "pb_TOS_DISPLAY_About"));

    QString opened, firstFocus;
    bool closedByEsc = false;
    // Queued before Return is pressed, because that press returns only after the About window has
    // closed. The timer fires inside the window's own event loop, looks at it there and leaves its
    // findings in the variables declared above.
    QTimer::singleShot(0, &window, [&] {
        auto *about = window.findChild<Widget_About *>();
        // If no window was opened the strings stay empty, and the comparisons after the press
        // fail.
        if (!about)
            return;
        opened = about->theme();
        // The window's focus starts on CLOSE, and Esc still leaves.
        if (QTest::qWaitForWindowActive(about) && QTest::qWaitFor([about] {
                return about->focusWidget() && about->focusWidget()->hasFocus();
            })) {
            firstFocus = about->focusWidget()->objectName();
            QTest::keyClick(about->focusWidget(), Qt::Key_Escape);
        }
        // Noted first and only then closed by force: if Esc did nothing, the test fails below but
        // does not hang in the window.
        closedByEsc = !about->isVisible();
        if (about->isVisible())
            about->reject();
    });
    type(&window, Qt::Key_Return);
    QCOMPARE(opened, QString("TOS"));
    QCOMPARE(firstFocus, QString("pb_TOS_Close"));
    QVERIFY(closedByEsc);
}

void TestKeyboardAccess::tabFollowsThePanel_data()
{
    QTest::addColumn<QString>("theme");
    QTest::addColumn<QString>("panel");
    // Each list ends with the entry it began with, to show that the chain closes: the 19 entries
    // for LCARS are 18 stops and the first one again.
    QTest::addColumn<QStringList>("order"); // from the window's own focus, once round
    QTest::newRow("LCARS display") << "LCARS"
                                   << "Display"
                                   << QStringList{"pb_LCARS_PrecisionIncrease",
                                                  "pb_LCARS_PrecisionDecrease",
                                                  "pb_LCARS_Convert",
                                                  "pb_LCARS_Display",
                                                  "pb_LCARS_Mode",
                                                  "pb_LCARS_DISPLAY_Theme_LCARS",
                                                  "pb_LCARS_DISPLAY_Theme_TOS",
                                                  "pb_LCARS_DISPLAY_Theme_ENT",
                                                  "pb_LCARS_DISPLAY_Mini",
                                                  "pb_LCARS_DISPLAY_Small",
                                                  "pb_LCARS_DISPLAY_Big",
                                                  "pb_LCARS_DISPLAY_Full",
                                                  "pb_LCARS_DISPLAY_Time_ST",
                                                  "pb_LCARS_DISPLAY_Time_ET",
                                                  "pb_LCARS_DISPLAY_Stardate_Spec",
                                                  "pb_LCARS_DISPLAY_About",
                                                  "pb_LCARS_DISPLAY_Credit",
                                                  "pb_LCARS_Collapse",
                                                  "pb_LCARS_PrecisionIncrease"};
    // Each row of fields is followed by the key that converts it, so Tab goes from the last value
    // typed to the key that uses it.
    QTest::newRow("TOS convert") << "TOS"
                                 << "Convert"
                                 << QStringList{"pb_TOS_Convert",
                                                "pb_TOS_Display",
                                                "pb_TOS_Mode",
                                                "le_TOS_Stardate",
                                                "le_TOS_Epoch",
                                                "pb_TOS_CONVERT_Convert_Stardate",
                                                "le_TOS_Year",
                                                "le_TOS_Month",
                                                "le_TOS_Day",
                                                "le_TOS_Hour",
                                                "le_TOS_Minute",
                                                "le_TOS_Seconds",
                                                "pb_TOS_CONVERT_Convert_Earthdate",
                                                "pb_TOS_Collapse",
                                                "pb_TOS_Convert"};
    // Only the keys ending in _main are listed; their twins ending in _sub must not turn up in the
    // round.
    QTest::newRow("ENT mode") << "ENT"
                              << "Mode"
                              << QStringList{"pb_ENT_Convert",
                                             "pb_ENT_Display",
                                             "pb_ENT_Mode",
                                             "pb_ENT_MODE_SAVE_main",
                                             "pb_ENT_MODE_SaveOnExit_main",
                                             "pb_ENT_MODE_Theme_LCARS_main",
                                             "pb_ENT_MODE_Theme_TOS_main",
                                             "pb_ENT_MODE_Theme_ENT_main",
                                             "pb_ENT_MODE_SizeMini_main",
                                             "pb_ENT_MODE_SizeSmall_main",
                                             "pb_ENT_MODE_SizeBig_main",
                                             "pb_ENT_MODE_Time_Type_main",
                                             "pb_ENT_MODE_Precision_main",
                                             "pb_ENT_Collapse",
                                             "pb_ENT_Convert"};
}

void TestKeyboardAccess::tabFollowsThePanel()
{
    QFETCH(QString, theme);
    QFETCH(QString, panel);
    QFETCH(QStringList, order);
    PanelFixture f({{"theme", theme}, {"size", "BIG"}});
    MainWidget &window = f.open(theme, panel);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // With the focus on the window itself the first Tab lands on the first stop, wherever the
    // focus was after opening.
    window.setFocus();
    QStringList visited;
    for (int i = 0; i < order.size(); ++i) {
        type(&window, Qt::Key_Tab);
        // A Tab that leaves nothing focused is noted as an empty name, so it shows as a difference
        // and not as a crash.
        visited << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName()
                                                : QString());
    }
    QCOMPARE(visited, order);
}

void TestKeyboardAccess::focusMarkShowsOnlyForTheKeyboard_data()
{
    QTest::addColumn<QString>("theme");
    QTest::addColumn<QString>("key");
    QTest::newRow("LCARS") << "LCARS"
                           << "pb_LCARS_Display";
    QTest::newRow("TOS") << "TOS"
                         << "pb_TOS_Display";
    QTest::newRow("ENT") << "ENT"
                         << "pb_ENT_Display";
}

void TestKeyboardAccess::focusMarkShowsOnlyForTheKeyboard()
{
    QFETCH(QString, theme);
    QFETCH(QString, key);
    PanelFixture f;
    MainWidget &window = f.open(theme, "");
    QVERIFY(QTest::qWaitForWindowActive(&window));
    auto *label = f.widget<ButtonLabel>(key);
    // The pictures are compared pixel by pixel, so nothing else in the window may change between
    // them.
    const QImage plain = window.grab().toImage();

    // Focus that did not come from the keyboard (a click, the window's own start, a screen
    // reader) leaves the pixels as they were.
    label->setFocus(Qt::OtherFocusReason);
    QVERIFY(label->hasFocus());
    QCOMPARE(window.grab().toImage(), plain);

    // Gives the focus back to the window, so that tabTo reaches the key by Tab alone. Without this
    // the key would still hold the focus it was given in code.
    label->clearFocus();
    window.setFocus();
    QVERIFY(tabTo(&window, key));
    const QImage marked = window.grab().toImage();
    QVERIFY(marked != plain);
    // The mark stays on the key: outside it the window is unchanged.
    const QRect keyRect(label->mapTo(&window, QPoint(0, 0)), label->size());
    // Both pictures get the same value in all pixels of the key, its last row and column included.
    // What still differs after that lies outside the key.
    QImage outside = marked, before = plain;
    for (QImage *image : {&outside, &before})
        for (int y = keyRect.top(); y <= keyRect.bottom(); ++y)
            for (int x = keyRect.left(); x <= keyRect.right(); ++x)
                image->setPixel(x, y, 0);
    QCOMPARE(outside, before);

    // The mouse takes over: the mark goes.
    QTest::mousePress(&window, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(&window, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(window.grab().toImage(), plain);
}

void TestKeyboardAccess::convertFieldsAreNamedAndReturnConverts_data()
{
    QTest::addColumn<QString>("theme");
    for (const QString &theme : themes)
        QTest::newRow(qPrintable(theme)) << theme;
}

void TestKeyboardAccess::convertFieldsAreNamedAndReturnConverts()
{
    QFETCH(QString, theme);
    PanelFixture f;
    MainWidget &window = f.open(theme, "Convert");
    QVERIFY(QTest::qWaitForWindowActive(&window));
    for (const QString name :
         {"Stardate", "Epoch", "Year", "Month", "Day", "Hour", "Minute", "Seconds"}) {
        // The expected name is the last part of the field's object name in capitals: le_TOS_Hour
        // must be called HOUR.
        QAccessibleInterface *iface = accessible(f.field("le_" + theme + "_" + name));
        QCOMPARE(iface->text(QAccessible::Name), QString(name).toUpper());
    }

    // Tab into a field selects its "0", so typing replaces it; Return converts its row.
    QVERIFY(tabTo(&window, "le_" + theme + "_Year"));
    // Typed without deleting first. If Tab had not selected the old content, the field would hold
    // more than 2161.
    QTest::keyClicks(QApplication::focusWidget(), "2161");
    QCOMPARE(f.field("le_" + theme + "_Year")->text(), QString("2161"));
    for (const QString name : {"Month", "Day"}) {
        // Tab leads from Year to Month and from there to Day, so this loop also relies on the
        // order of the fields.
        type(&window, Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), "1");
        QCOMPARE(f.field("le_" + theme + "_" + name)->text(), QString("1"));
    }
    type(&window, Qt::Key_Return);
    // With hour, minute and seconds left at 0 the row means the start of 1 January 2161, which is
    // stardate 0.00000.
    QCOMPARE(f.field("le_" + theme + "_Stardate")->text(), QString("0.00000"));
    // One cue for one conversion: neither typing nor Tab has asked for a sound.
    QCOMPARE(f.cues().size(), 1);

    // A screen reader's focus selects too; Return in the stardate row converts to Earth.
    f.field("le_" + theme + "_Epoch")->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(f.field("le_" + theme + "_Epoch"), "1");
    QCOMPARE(f.field("le_" + theme + "_Epoch")->text(), QString("1"));
    // The Enter key of the number pad, where the first row used Return; both have to work. The
    // stardate is still 0.00000 from the first conversion, and together with epoch 1 it falls in
    // the year 2560.
    type(&window, Qt::Key_Enter);
    QCOMPARE(f.field("le_" + theme + "_Year")->text(), QString("2560"));
}

void TestKeyboardAccess::spaceTypesInAFieldAndTogglesElsewhere()
{
    PanelFixture f;
    MainWidget &window = f.open("LCARS", "Convert");
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QVERIFY(tabTo(&window, "le_LCARS_Stardate"));
    type(&window, Qt::Key_Space);
    QCOMPARE(f.page(), pageOf("LCARS", "BIG"));
    // The space has replaced the selected content, and the window has kept its size.
    QCOMPARE(f.field("le_LCARS_Stardate")->text(), QString(" "));

    QVERIFY(tabTo(&window, "pb_LCARS_Convert"));
    // Space belongs to the window here and not to the marked key: it changes Big to Small and does
    // not open the Convert panel. The single cue shows that only one of the two happened.
    type(&window, Qt::Key_Space);
    QCOMPARE(f.page(), pageOf("LCARS", "SMALL"));
    QCOMPARE(f.cues(), QStringList{"sounds/lcars-click-accept.wav"});
}

void TestKeyboardAccess::escapeLeavesFromAField()
{
    PanelFixture f;
    MainWidget &window = f.open("ENT", "Convert");
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // A text field could keep Esc for itself; the window has to close all the same.
    QVERIFY(tabTo(&window, "le_ENT_Month"));
    type(&window, Qt::Key_Escape);
    QVERIFY(!window.isVisible());
}

void TestKeyboardAccess::readoutsAreNamedForWhatTheyShow_data()
{
    QTest::addColumn<QString>("theme");
    QTest::addColumn<QString>("size");
    QTest::addColumn<QString>("timeType");
    // Each entry is an object name, an equals sign and the accessible name expected for it.
    QTest::addColumn<QStringList>("names"); // of the shown read-outs, by object name
    QTest::newRow("LCARS big ST") << "LCARS"
                                  << "BIG"
                                  << "ST"
                                  << QStringList{"labelTime_LCARS_Big=Stardate",
                                                 "labelDate_LCARS_Big=Epoch"};
    QTest::newRow("LCARS small ET")
        << "LCARS"
        << "SMALL"
        << "ET" << QStringList{"labelTime_LCARS_Small=Earth time", "labelDate_LCARS_Small=Date"};
    // Here the time is split over two labels, so the seconds need a name of their own.
    QTest::newRow("TOS big ET") << "TOS"
                                << "BIG"
                                << "ET"
                                << QStringList{"labelTime_TOS_Big_HHMM=Earth time",
                                               "labelTime_TOS_Big_SS=Seconds",
                                               "labelDate_TOS_Big_Earth=Date"};
    QTest::newRow("TOS small ST") << "TOS"
                                  << "SMALL"
                                  << "ST"
                                  << QStringList{"labelTime_TOS_Small=Stardate",
                                                 "labelDate_TOS_Small=Epoch"};
    // The Mini row names one read-out only, where the other rows name two or three.
    QTest::newRow("ENT mini ST") << "ENT"
                                 << "MINI"
                                 << "ST" << QStringList{"labelTime_ENT_Mini=Stardate"};
    QTest::newRow("ENT big ET") << "ENT"
                                << "BIG"
                                << "ET"
                                << QStringList{"labelTime_ENT_Big=Earth time",
                                               "labelDate_ENT_Big=Date"};
}

void TestKeyboardAccess::readoutsAreNamedForWhatTheyShow()
{
    QFETCH(QString, theme);
    QFETCH(QString, size);
    QFETCH(QString, timeType);
    QFETCH(QStringList, names);
    PanelFixture f({{"theme", theme}, {"size", size}, {"time", timeType}});
    MainWidget &window = f.open(theme, "");
    // The time type is set before the page is shown, because the names follow it: the same LCARS
    // label is called Stardate or Earth time.
    f.probe().setTimeType(timeType);
    f.probe().showPage(pageOf(theme, size));
    window.show();
    for (const QString &entry : names) {
        const QString object = entry.section('=', 0, 0);
        auto *label = f.widget<QLabel>(object);
        QVERIFY2(label && label->isVisible(), qPrintable(object));
        QAccessibleInterface *iface = accessible(label);
        QCOMPARE(iface->role(), QAccessible::StaticText);
        // Takes all that follows the first equals sign, so the expected name may hold blanks.
        QCOMPARE(iface->text(QAccessible::Name), entry.section('=', 1));
        // Asked, it tells what it shows now.
        QCOMPARE(iface->text(QAccessible::Value), label->text());
    }
}

void TestKeyboardAccess::readoutsSpeakUpOncePerMinute()
{
    PanelFixture f({{"theme", "LCARS"}, {"size", "BIG"}});
    MainWidget &window = f.open("LCARS", "");
    qint64 now = Now.toMSecsSinceEpoch();
    // The clock reads this variable by reference, so adding to now moves the window's time and no
    // real waiting is needed.
    f.probe().setClock([&now] { return now; });
    // Only the calls in the loops below may refresh the read-outs; a timer of the window's own
    // would add ticks that are not counted.
    f.probe().stopRefreshTimer();
    auto *stardate = f.widget<QLabel>("labelTime_LCARS_Big");
    // The LCARS Big page shows both times in one label, so this is a second name for the same
    // object.
    auto *earthTime = stardate;

    QHash<const QLabel *, int> valueChanges;
    // The listener writes into a local table by reference, so it has to be taken away before the
    // test ends, as the last lines do.
    setReadoutListener([&valueChanges](const QLabel *label) { ++valueChanges[label]; });
    const QString name = stardate->accessibleName();
    // Ten minutes of ticks at five decimals: the last digit changes every 1.26 s.
    int changedTexts = 0;
    // 480 ticks of 1.26 seconds make 604.8 seconds, a little over ten minutes.
    for (int tick = 0; tick < 480; ++tick) {
        const QString before = stardate->text();
        now += 1260;
        f.probe().updateDateTime();
        changedTexts += stardate->text() != before;
    }
    // Makes the next check mean something: the text has changed on more than 400 of the 480 ticks,
    // yet a reader is told about ten times. One more or less is allowed, as the start and end may
    // fall anywhere within a minute.
    QVERIFY(changedTexts > 400);
    QVERIFY2(valueChanges.value(stardate) >= 9 && valueChanges.value(stardate) <= 11,
             qPrintable(QString::number(valueChanges.value(stardate))));
    QCOMPARE(stardate->accessibleName(), name); // a tick never renames it

    // Earth time: a new name at once, then a word a minute however often the seconds move.
    valueChanges.clear();
    f.click("pb_LCARS_Display");
    f.click("pb_LCARS_DISPLAY_Time_ET");
    QCOMPARE(accessible(earthTime)->text(QAccessible::Name), QString("Earth time"));
    // The one report is for the change of time type itself. The 300 seconds that follow add about
    // five, so the total lies near 6, and 5 to 7 is accepted.
    QCOMPARE(valueChanges.value(earthTime), 1);
    for (int second = 0; second < 300; ++second) {
        now += 1000;
        f.probe().updateDateTime();
    }
    QVERIFY2(valueChanges.value(earthTime) >= 5 && valueChanges.value(earthTime) <= 7,
             qPrintable(QString::number(valueChanges.value(earthTime))));
    setReadoutListener({});
    Q_UNUSED(window);
}

void TestKeyboardAccess::settingKeysTellTheirState_data()
{
    QTest::addColumn<QString>("theme");
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<bool>("clickedChecked"); // after a click on it
    for (const QString &theme : themes) {
        const QString twin = theme == "ENT" ? "_main" : "";
        const QString p = "pb_" + theme + "_MODE_";
        // The TOS size keys have no "Size" in their names: pb_TOS_MODE_Small beside
        // pb_LCARS_MODE_SizeSmall.
        const QString size = theme == "TOS" ? "" : "Size";
        // Save on exit is the one key here that a click turns off again. The others are choices,
        // so a click on the checked one leaves it checked.
        QTest::addRow("%s save on exit", qPrintable(theme))
            << theme << "Mode" << p + "SaveOnExit" + twin << true << false;
        // The stored look is TOS in all rows, also when the panel is opened in LCARS or ENT: MODE
        // marks what is saved, not what is shown.
        QTest::addRow("%s saved theme", qPrintable(theme))
            << theme << "Mode" << p + "Theme_TOS" + twin << true << true;
        QTest::addRow("%s other theme", qPrintable(theme))
            << theme << "Mode" << p + "Theme_ENT" + twin << false << true;
        QTest::addRow("%s saved size", qPrintable(theme))
            << theme << "Mode" << p + size + "Small" + twin << true << true;
        QTest::addRow("%s other size", qPrintable(theme))
            << theme << "Mode" << p + size + "Mini" + twin << false << true;
    }
    QTest::newRow("LCARS display stardate") << "LCARS"
                                            << "Display"
                                            << "pb_LCARS_DISPLAY_Time_ST" << true << true;
    QTest::newRow("LCARS display earth time") << "LCARS"
                                              << "Display"
                                              << "pb_LCARS_DISPLAY_Time_ET" << false << true;
    // A click on another look leaves this page; the look shown is the checked one.
    QTest::newRow("LCARS display this look") << "LCARS"
                                             << "Display"
                                             << "pb_LCARS_DISPLAY_Theme_LCARS" << true << true;
    QTest::newRow("TOS display this look") << "TOS"
                                           << "Display"
                                           << "pb_TOS_DISPLAY_Theme_TOS" << true << true;
    QTest::newRow("ENT display this look") << "ENT"
                                           << "Display"
                                           << "pb_ENT_DISPLAY_Theme_ENT_main" << true << true;
}

// Keys for a setting that is on or off, and the keys of a row of choices, are checkable, and
// checked as the panel shows them: the saved settings in MODE, the clock as it is in DISPLAY.
void TestKeyboardAccess::settingKeysTellTheirState()
{
    QFETCH(QString, theme);
    QFETCH(QString, panel);
    QFETCH(QString, key);
    QFETCH(bool, checked);
    QFETCH(bool, clickedChecked);
    // The column checked in the table is worked out from these four values; change one here and
    // the rows must follow.
    PanelFixture f({{"theme", "TOS"}, {"size", "SMALL"}, {"time", "ST"}, {"save_on_exit", true}});
    f.open(theme, panel);
    auto *label = f.widget<ButtonLabel>(key);
    QVERIFY2(label && label->isVisible(), qPrintable(key));
    QAccessibleInterface *iface = accessible(label);
    QVERIFY(iface->state().checkable);
    // Save on exit stands alone and is a check box; all other keys in the table belong to a row of
    // choices.
    QCOMPARE(iface->role(),
             key.contains("SaveOnExit") ? QAccessible::CheckBox : QAccessible::RadioButton);
    // The accessible state is made of bit-fields, so it is turned into a bool to be compared with
    // the column.
    QCOMPARE(bool(iface->state().checked), checked);
    f.click(key);
    // The interface asks the key for its state at each call, so the one fetched before the click
    // serves here too.
    QCOMPARE(bool(iface->state().checked), clickedChecked);
}

// The ENT keys that show a setting as a code ("ST", "5") tell it in words; the word under
// each code key is the same function and stays out of a screen reader's way; the window is a
// window.
void TestKeyboardAccess::entKeysTellTheirValueOnce()
{
    PanelFixture f({{"time", "ST"}, {"precision", 5}});
    MainWidget &window = f.open("ENT", "Display");
    QCOMPARE(accessible(&window)->role(), QAccessible::Window);
    // The name says what the key is for and stays the same; the value in words is in the
    // description, which has to follow the click below.
    QAccessibleInterface *timeType = accessible(f.widget("pb_ENT_DISPLAY_Time_Type_main"));
    QCOMPARE(timeType->text(QAccessible::Name), QString("TIME TYPE"));
    QCOMPARE(timeType->text(QAccessible::Description), QString("STARDATE"));
    QCOMPARE(accessible(f.widget("pb_ENT_DISPLAY_Precision_main"))->text(QAccessible::Description),
             QString("5"));
    f.click("pb_ENT_DISPLAY_Time_Type_main");
    QCOMPARE(timeType->text(QAccessible::Description), QString("EARTH TIME"));

    int codeKeys = 0;
    for (ButtonLabel *key : window.findChildren<ButtonLabel *>()) {
        // Keys on other pages are left out, and so are the pictures, which have no action.
        if (!key->isVisible() || !key->hasAction())
            continue;
        const bool twin = key->objectName().endsWith("_sub");
        // A twin can be seen on the screen but is reported as invisible, so a reader meets each
        // function once.
        QCOMPARE(bool(accessible(key)->state().invisible), twin);
        codeKeys += key->objectName().endsWith("_main");
    }
    // Keeps the loop from passing on nothing: with no visible keys it would have compared nothing
    // at all.
    QVERIFY(codeKeys >= 10);
}

void TestKeyboardAccess::returnPressesOnlyAMarkedKey_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("theme");
    QTest::newRow("main LCARS") << "main"
                                << "LCARS";
    QTest::newRow("main ENT") << "main"
                              << "ENT";
    for (const QString &theme : themes) {
        QTest::addRow("about %s", qPrintable(theme)) << "about" << theme;
        QTest::addRow("specification %s", qPrintable(theme)) << "specification" << theme;
    }
    QTest::newRow("fullscreen ENT") << "fullscreen"
                                    << "ENT";
}

// A window opened by a shortcut or a click has its focus on a key with no mark: Return
// leaves that key alone. Once Tab has shown the mark, Return presses the marked key.
void TestKeyboardAccess::returnPressesOnlyAMarkedKey()
{
    QFETCH(QString, window);
    QFETCH(QString, theme);
    PanelFixture f;
    std::unique_ptr<ThemedDialog> dialog;
    QWidget *shown = nullptr;
    if (window == "main") {
        shown = &f.open(theme, "");
        // A focus that did not come from the keyboard, so the key holds it without a mark. The
        // information windows put their focus on a key themselves when they open.
        f.widget("pb_" + theme + "_Display")->setFocus(Qt::OtherFocusReason);
    } else {
        if (window == "about")
            dialog = std::make_unique<Widget_About>(nullptr, theme, true);
        else if (window == "fullscreen")
            dialog = std::make_unique<Widget_Full>(nullptr, theme, "ST", true);
        else
            dialog = std::make_unique<Widget_StardateSpec>(nullptr, theme, true);
        dialog->show();
        // Points to a window that the fixture or the unique_ptr owns; it must not be deleted here.
        shown = dialog.get();
    }
    QVERIFY(QTest::qWaitForWindowExposed(shown));
    shown->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(shown));
    // Null when the focus is on something that is no key, such as the text page, and then the next
    // line ends the test.
    auto *key = qobject_cast<ButtonLabel *>(shown->focusWidget());
    QVERIFY(key);
    QVERIFY(!key->showsFocusMark());
    QSignalSpy pressed(key, &ButtonLabel::clicked);
    QTest::keyClick(key, Qt::Key_Return);
    QCOMPARE(pressed.count(), 0);

    // Round the window's Tab chain back to the key.
    QTest::keyClick(shown->focusWidget(), Qt::Key_Tab);
    // The bound stops the search if the key is not part of the chain; the comparison after the
    // loop then fails.
    for (int i = 0; i < 60 && shown->focusWidget() != key; ++i)
        QTest::keyClick(shown->focusWidget(), Qt::Key_Tab);
    QCOMPARE(shown->focusWidget(), key);
    QVERIFY(key->showsFocusMark());
    QTest::keyClick(key, Qt::Key_Return);
    QCOMPARE(pressed.count(), 1);
}

namespace {

// Brightness as the eye weighs it, from 0 for black to 1 for white. Each channel is first taken
// back from its stored curve to linear light.
double relativeLuminance(QRgb c)
{
    const auto linear = [](int v) {
        const double s = v / 255.0;
        // Dark values lie on a straight line: 10 gives 0.0392 and, divided by 12.92, about 0.003.
        // From 11 on, 0.0431, the power applies.
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(qRed(c)) + 0.7152 * linear(qGreen(c)) + 0.0722 * linear(qBlue(c));
}

double contrast(QRgb a, QRgb b)
{
    const double la = relativeLuminance(a), lb = relativeLuminance(b);
    // The order of the two colours does not matter. Equal colours give 1, black against white 1.05
    // / 0.05 = 21, and the added 0.05 keeps the divisor above zero.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace

void TestKeyboardAccess::focusMarkStandsOutOnEveryKey_data()
{
    QTest::addColumn<QString>("theme");
    QTest::addColumn<QString>("panel");
    for (const QString &theme : themes)
        for (const QString &panel : panels)
            QTest::addRow("%s %s", qPrintable(theme), qPrintable(panel.isEmpty() ? "page" : panel))
                << theme << panel;
}

// On every key Tab reaches, whatever its colour, the mark differs from the key under it by a
// contrast of at least 3:1 within the key's outer 6 pixels, seen from each of its four sides.
void TestKeyboardAccess::focusMarkStandsOutOnEveryKey()
{
    QFETCH(QString, theme);
    QFETCH(QString, panel);
    PanelFixture f;
    MainWidget &window = f.open(theme, panel);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    window.setFocus();
    // The plain window is taken once, before any key is marked, and serves as the ground for all
    // keys. Both pictures are brought to one format so that their pixels can be compared directly.
    const QImage plain = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const qreal dpr = window.grab().devicePixelRatio();
    int keys = 0;
    for (ButtonLabel *key : window.findChildren<ButtonLabel *>()) {
        // Passes over hidden keys and those that Tab does not stop at, as a mark is of no use
        // there.
        if (!key->isVisible() || key->focusPolicy() == Qt::NoFocus)
            continue;
        // Attribute and focus reason together stand for an arrival by Tab, so each key can be
        // marked directly and need not be reached through the chain.
        window.setAttribute(Qt::WA_KeyboardFocusChange);
        key->setFocus(Qt::TabFocusReason);
        QVERIFY(key->showsFocusMark());
        const QImage marked = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
        ++keys;
        // Only the part of the key that can be seen counts; an edge that is clipped or covered
        // would show no mark.
        const QRect shown = key->visibleRegion().boundingRect();
        // The grabbed picture is in device pixels, so the rectangle is scaled: at a ratio of 2 a
        // key 40 wide spans 80 pixels.
        const QRect r(key->mapTo(&window, shown.topLeft()) * dpr, shown.size() * dpr);
        const QPoint middle = r.center();
        // Each probe starts in the middle of one side and steps inwards, so the right one begins
        // at r.right() and goes left.
        const struct
        {
            const char *side;
            QPoint start, step;
        } probes[] = {{"left", {r.left(), middle.y()}, {1, 0}},
                      {"right", {r.right(), middle.y()}, {-1, 0}},
                      {"top", {middle.x(), r.top()}, {0, 1}},
                      {"bottom", {middle.x(), r.bottom()}, {0, -1}}};
        for (const auto &probe : probes) {
            // 1.0 is the contrast of two equal colours, the lowest there is, and remains if the
            // mark changes none of the six pixels.
            double best = 1.0;
            for (int i = 0; i < 6; ++i) {
                const QPoint p = probe.start + i * probe.step;
                // The same pixel is compared with and without the mark, so the mark is judged
                // against the colour it covers. One pixel of the six with enough contrast is
                // enough for that side.
                best = std::max(best, contrast(marked.pixel(p), plain.pixel(p)));
            }
            // The message names key, side and best contrast, and the unmarked colour three pixels
            // in from the edge, which tells which ground the mark fails on.
            QVERIFY2(
                best >= 3.0,
                qPrintable(QStringLiteral("%1 %2: %3:1 on %4")
                               .arg(key->objectName(), probe.side)
                               .arg(best, 0, 'f', 2)
                               .arg(QColor(plain.pixel(probe.start + 3 * probe.step)).name())));
        }
    }
    // Guards against a loop that found no keys: each look has at least its three panel keys on the
    // page.
    QVERIFY(keys >= 3);
}

// These tests need a QApplication and windows that can become active, unlike the install tests,
// which only start other programs.
QTEST_MAIN(TestKeyboardAccess)
#include "tst_keyboardaccess.moc"
