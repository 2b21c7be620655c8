// The about, credits and specification windows on their own: forms, texts, links and
// scrolling, in each look.
#include "buildinfo.h"
#include "buttonlabel.h"
#include "infotexts.h"
#include "soundplayer.h"
#include "widget_about.h"
#include "widget_credit.h"
#include "widget_stardatespec.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTimer>

namespace {

// Builds a window without a parent, owned by the caller. A kind other than "about" and "credits"
// gives the specification, so a misspelt kind in a table is not reported here. Sounds are on
// unless a test turns them off.
std::unique_ptr<InformationDialog> makeWindow(const QString &kind, const QString &theme,
                                              bool playSounds = true)
{
    if (kind == "about")
        return std::make_unique<Widget_About>(nullptr, theme, playSounds);
    if (kind == "credits")
        return std::make_unique<Widget_Credit>(nullptr, theme, playSounds);
    return std::make_unique<Widget_StardateSpec>(nullptr, theme, playSounds);
}

// A label's rich text as a document, to read its lines and links.
std::unique_ptr<QTextDocument> labelDocument(const QWidget &window, const QString &name)
{
    // A missing label gives an empty document rather than a crash. That still fails the callers:
    // it has one block where the tables expect two or three, no text and no links.
    auto *label = window.findChild<QLabel *>(name);
    auto doc = std::make_unique<QTextDocument>();
    if (label)
        doc->setHtml(label->text());
    return doc;
}

// Collects the target of each text fragment that is an anchor. A link whose formatting changes
// midway spans several fragments and is listed once for each, so a comparison with a single URL
// also demands a link in one format.
QStringList linksOf(const QTextDocument &doc)
{
    QStringList links;
    for (QTextBlock block = doc.begin(); block != doc.end(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isAnchor())
                links << it.fragment().charFormat().anchorHref();
    return links;
}

// Null if the window has no such browser; marblesOfTheLookOnlyDoNothing uses this to tell the
// credits from the about window.
QScrollBar *barOf(const QWidget &window, const QString &browser)
{
    auto *page = window.findChild<QTextBrowser *>(browser);
    return page ? page->verticalScrollBar() : nullptr;
}

// Clicks the middle of a key by sending the event straight to its label. If the key is missing the
// test is marked as failed, but the macro leaves only this helper, so the caller's next lines
// still run.
void click(const QWidget &window, const QString &key)
{
    auto *label = window.findChild<ButtonLabel *>(key);
    QVERIFY2(label, qPrintable("no key " + key));
    QTest::mouseClick(label, Qt::LeftButton, {}, label->rect().center());
}

// Receives what the windows hand to the desktop.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    // In order of arrival, so that a link handed over twice shows up as two entries.
    QList<QUrl> opened;
public slots:
    // Qt calls this by its name, given as "open" to setUrlHandler, so it must remain a slot that
    // takes a single QUrl.
    void open(const QUrl &url) { opened << url; }
};

} // namespace

// The tests run in the order of declaration and build their own windows, without a main window.
// What they share is the set of registered fonts, whose LCARS id is kept in lcarsFace. Tests of
// single scroll steps stop the window's timer and call its slot themselves, so the positions do
// not depend on timing.
class TestInfoWindows : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void forms_data();
    void forms();
    void closeKeysClose_data();
    void closeKeysClose();
    void releaseFacts_data();
    void releaseFacts();
    void noticeLines_data();
    void noticeLines();
    void linksLeadSomewhereReal_data();
    void linksLeadSomewhereReal();
    void feedbackLeadsToTheBugReportSection();
    void linksPreferTheInstalledReadme();
    void clickingALinkHandsItToTheDesktop();
    void marblesOfTheLookOnlyDoNothing_data();
    void marblesOfTheLookOnlyDoNothing();

    void creditsScroll_data();
    void creditsScroll();
    void creditRowsEndAtTheRightMargin_data();
    void creditRowsEndAtTheRightMargin();
    void creditsRefittedWhenTheFacesChange();

    void specificationScroll_data();
    void specificationScroll();
    void specificationKeysPlayTheirCues_data();
    void specificationKeysPlayTheirCues();
    void specificationKeysSilentWithSoundsOff();
    void autoKeyStopsAndRestarts_data();
    void autoKeyStopsAndRestarts();
    void unknownThemeScrollsNothing();
    void specificationFactsFollowFromTheUnit();

    void textPageIsGuarded_data();
    void textPageIsGuarded();

private:
    // The id Qt gave the LCARS face, needed to remove it again; -1 is Qt's answer for a font that
    // did not load. creditsRefittedWhenTheFacesChange replaces it when it registers the face anew.
    int lcarsFace = -1;
};

// Runs before all other tests, and a failure here keeps them from running, so none of them
// measures rows in a substitute font.
void TestInfoWindows::initTestCase()
{
    // The program registers its faces at start; the rows are fitted in them.
    lcarsFace = QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/LCARS.ttf"));
    QVERIFY(lcarsFace >= 0);
    const int corporateFace =
        QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/CorporateCondensed.ttf"));
    QVERIFY(corporateFace >= 0);
}

// Three kinds in four looks make twelve rows. The unknown look is "tos" in small letters: theme
// names are matched by case, and one that does not match falls back to page 0, the LCARS form.
void TestInfoWindows::forms_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("theme");
    QTest::addColumn<int>("page");
    for (const char *kind : {"about", "credits", "specification"}) {
        QTest::addRow("%s LCARS", kind) << kind << "LCARS" << 0;
        QTest::addRow("%s TOS", kind) << kind << "TOS" << 1;
        QTest::addRow("%s ENT", kind) << kind << "ENT" << 2;
        QTest::addRow("%s unknown", kind) << kind << "tos" << 0;
    }
}

// All three pages and their close keys exist in every window, whatever its look; the theme only
// selects the current page. Other tests rely on this when they read labels of a look that is not
// shown.
void TestInfoWindows::forms()
{
    QFETCH(QString, kind);
    QFETCH(QString, theme);
    auto window = makeWindow(kind, theme);
    QCOMPARE(window->size(), QSize(500, 400));
    QCOMPARE(window->windowTitle(), QString("About Quellion"));
    // Blocks the window's parent and not the whole application.
    QCOMPARE(window->windowModality(), Qt::WindowModal);
    auto *pages = window->findChild<QStackedWidget *>("stackedWidget");
    QVERIFY(pages);
    QCOMPARE(pages->count(), 3);
    QCOMPARE(pages->widget(0)->objectName(), QString("LCARS"));
    QCOMPARE(pages->widget(1)->objectName(), QString("TOS"));
    QCOMPARE(pages->widget(2)->objectName(), QString("ENT"));
    QTEST(pages->currentIndex(), "page");
    for (const char *close : {"pb_LCARS_Close", "pb_TOS_Close", "pb_ENT_Close"})
        QVERIFY(window->findChild<ButtonLabel *>(close));
}

void TestInfoWindows::closeKeysClose_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("theme");
    QTest::addColumn<QString>("closingCue");
    for (const char *kind : {"about", "credits", "specification"}) {
        QTest::addRow("%s LCARS", kind) << kind << "LCARS"
                                        << "sounds/lcars-close.wav";
        QTest::addRow("%s TOS", kind) << kind << "TOS"
                                      << "sounds/tos-rocket-switch.wav";
        QTest::addRow("%s ENT", kind) << kind << "ENT"
                                      << "sounds/ent-close.wav";
    }
}

// Uses the close key of the shown look, for instance pb_TOS_Close in a TOS window, which must both
// hide the window and ask for the closing cue of that look.
void TestInfoWindows::closeKeysClose()
{
    QFETCH(QString, kind);
    QFETCH(QString, theme);
    auto window = makeWindow(kind, theme);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // Attached after the window is up, so a cue asked for while opening is not counted and the one
    // signal left is the closing cue.
    QSignalSpy cues(window->cuePlayer(), &SoundPlayer::cueRequested);
    click(*window, "pb_" + theme + "_Close");
    QVERIFY(!window->isVisible());
    QCOMPARE(cues.count(), 1);
    QTEST(cues.at(0).at(0).toString(), "closingCue");
}

void TestInfoWindows::releaseFacts_data()
{
    QTest::addColumn<QString>("theme");
    QTest::newRow("LCARS") << "LCARS";
    QTest::newRow("TOS") << "TOS";
    QTest::newRow("ENT") << "ENT";
}

void TestInfoWindows::releaseFacts()
{
    QFETCH(QString, theme);
    Widget_About window(nullptr, theme, false);
    // Puts together names such as label_TOS_Version. A label that is not there yields an empty
    // text, which fails the comparisons below instead of crashing.
    const auto text = [&](const char *what) {
        auto *label = window.findChild<QLabel *>(QString("label_%1_%2").arg(theme, what));
        return label ? label->text() : QString();
    };
    QCOMPARE(text("Version"), QString("VERSION: ") + BuildInfo::version);
    // An ISO date is year, month, day, as in 2024-03-05; other spellings give an invalid date and
    // fail at once.
    const QDate released = QDate::fromString(BuildInfo::releaseDate, Qt::ISODate);
    QVERIFY(released.isValid());
    QVERIFY(released.year() > 2011);
    // The C locale has English month names on every machine, and a single d writes the day without
    // a leading zero: 2024-03-05 would read MARCH 5, 2024.
    QCOMPARE(text("ReleaseDate"),
             "RELEASE DATE: " + QLocale::c().toString(released, "MMMM d, yyyy").toUpper());
    QVERIFY(text("ProgramAuthor").endsWith("AUTHOR: THE TOVIMAR DEVELOPERS"));
    QVERIFY(text("StardateAuthor").endsWith("AUTHOR: THE TOVIMAR DEVELOPERS"));
    const QString notice = labelDocument(window, "label_" + theme + "_Copyright")->toPlainText();
    // The year of the notice is tied to the release date, so the two cannot drift apart.
    QVERIFY(notice.contains(QString("© %1 THE TOVIMAR DEVELOPERS").arg(released.year())));
    // The phrase may run over several lines of the notice; simplified() turns each line break and
    // run of spaces into one space, so the match does not depend on where the lines are broken.
    QVERIFY(notice.simplified().contains(
        "NOT ENDORSED, SPONSORED BY OR AFFILIATED WITH THE OWNERS OF THE FICTION"));
}

// The expected number of text blocks for each notice, which differs between looks of the same
// window: two in the LCARS form of the about window, three in its TOS and ENT forms.
void TestInfoWindows::noticeLines_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("lines");
    QTest::newRow("about LCARS") << "about"
                                 << "label_LCARS_Copyright" << 2;
    QTest::newRow("about TOS") << "about"
                               << "label_TOS_Copyright" << 3;
    QTest::newRow("about ENT") << "about"
                               << "label_ENT_Copyright" << 3;
    QTest::newRow("about feedback") << "about"
                                    << "label_TOS_Feedback" << 2;
    QTest::newRow("credits LCARS") << "credits"
                                   << "label_LCARS_Copyright" << 2;
    QTest::newRow("credits ENT") << "credits"
                                 << "label_ENT_Copyright" << 3;
    QTest::newRow("specification LCARS") << "specification"
                                         << "label_LCARS_Copyright" << 2;
    QTest::newRow("specification ENT") << "specification"
                                       << "label_ENT_Copyright" << 2;
}

// The window is always in the LCARS look, even for TOS and ENT labels, since the texts of all
// pages are filled in. Blocks are counted in the label's source text, so wrapping on the screen
// adds none.
void TestInfoWindows::noticeLines()
{
    QFETCH(QString, kind);
    QFETCH(QString, label);
    auto window = makeWindow(kind, "LCARS", false);
    QTEST(labelDocument(*window, label)->blockCount(), "lines");
}

// Two links in three looks give six rows. The expected addresses are asked of InfoTexts when the
// table is built, so the rows follow whatever links the build was given.
void TestInfoWindows::linksLeadSomewhereReal_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("url");
    for (const char *theme : {"LCARS", "TOS", "ENT"}) {
        QTest::addRow("%s website", theme)
            << QString("label_%1_BlogLink").arg(theme) << InfoTexts::websiteUrl().toString();
        QTest::addRow("%s feedback", theme)
            << QString("label_%1_Feedback").arg(theme) << InfoTexts::feedbackUrl().toString();
    }
}

void TestInfoWindows::linksLeadSomewhereReal()
{
    QFETCH(QString, label);
    QFETCH(QString, url);
    Widget_About window(nullptr, "ENT", false);
    // The label must hold this link and no other.
    QCOMPARE(linksOf(*labelDocument(window, label)), QStringList{url});
    // With this set the label passes a click on to QDesktopServices; without it, it would only
    // emit a signal.
    QVERIFY(window.findChild<QLabel *>(label)->openExternalLinks());
    const QUrl link(url);
    // What follows depends on the kind of link: a local one must name an existing file or the
    // place of the installed README, a mail link must hold an address, and the rest must be web
    // links.
    QVERIFY(link.isValid());
    // A README beside the program, or where installing puts it for a program not installed.
    if (link.isLocalFile())
        QVERIFY2(QFileInfo(link.toLocalFile()).isFile() ||
                     link.toLocalFile() == QLatin1String(BuildInfo::installedReadme),
                 qPrintable(url));
    else if (link.scheme() == "mailto")
        QVERIFY(link.path().contains('@'));
    else
        QVERIFY(link.scheme() == "https" || link.scheme() == "http");
}

// An installed program's links lead to the README installed beside it, which outlives
// the source it was built from.
// The about window's feedback notice names the README's section on reporting bugs, and
// the README has it.
void TestInfoWindows::feedbackLeadsToTheBugReportSection()
{
    const QUrl url = InfoTexts::feedbackUrl();
    // A build may be given another feedback address, and then there is no README section to look
    // for, so the test is skipped and not failed.
    if (!url.isLocalFile())
        QSKIP("this build sends feedback elsewhere");
    // The README the link names is this source's, installed (or to be installed) as it is.
    QCOMPARE(url.fileName(), QStringLiteral("README.md"));
    // Read from the source tree, whose path is a string literal joined to the file name at compile
    // time.
    QFile readme(TOVIMAR_SOURCE_DIR "/README.md");
    QVERIFY(readme.open(QIODevice::ReadOnly));
    // The line breaks on both sides make this match the heading as a complete line, not a mention
    // within a sentence or a longer heading.
    QVERIFY(readme.readAll().contains("\n## Reporting a bug\n"));
    Widget_About window(nullptr, "LCARS", false);
    QVERIFY(labelDocument(window, "label_LCARS_Feedback")
                ->toPlainText()
                .contains("README.MD, \"REPORTING A BUG\""));
}

// Checks the order of preference: a README found relative to the program wins over the path fixed
// at build time. It makes such a file, compares the links before and after, and clears it away.
void TestInfoWindows::linksPreferTheInstalledReadme()
{
    // Looks at the first character of each string, so one non-empty setting is enough to skip the
    // test.
    if (*BuildInfo::websiteUrl || *BuildInfo::feedbackUrl)
        QSKIP("this build sets its own links");
    // For a program in /opt/x/bin this is /opt/x/share/doc/tovimar/README.md; cleanPath removes
    // the "..", as the URLs are compared literally.
    const QString installed =
        QDir::cleanPath(QCoreApplication::applicationDirPath() + "/../share/doc/tovimar/README.md");
    // No file is there yet, so the built-in path must be the answer. It needs a tree without
    // leftovers from an earlier run.
    QCOMPARE(InfoTexts::websiteUrl(), QUrl::fromLocalFile(BuildInfo::installedReadme));
    QVERIFY(QDir().mkpath(QFileInfo(installed).path()));
    QFile readme(installed);
    // Opening for writing creates the file. It stays empty, because its presence alone decides the
    // link.
    QVERIFY(readme.open(QIODevice::WriteOnly));
    readme.close();
    // The same function now answers differently within one run, so the place must be looked up
    // again on each call and not remembered from the first.
    QCOMPARE(InfoTexts::websiteUrl(), QUrl::fromLocalFile(installed));
    QCOMPARE(InfoTexts::feedbackUrl(), QUrl::fromLocalFile(installed));
    // Removes the whole share directory, so that later tests, and the first comparison of the next
    // run, find no README beside the program.
    QVERIFY(QDir(QCoreApplication::applicationDirPath() + "/../share").removeRecursively());
}

void TestInfoWindows::clickingALinkHandsItToTheDesktop()
{
    // The handler is set for the scheme of the actual link, so the test holds for a local README
    // and for a web address alike.
    const QUrl website = InfoTexts::websiteUrl();
    UrlCatcher catcher;
    QDesktopServices::setUrlHandler(website.scheme(), &catcher, "open");
    Widget_About window(nullptr, "LCARS", false);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The link is the whole of the label's one centred line.
    auto *label = window.findChild<QLabel *>("label_LCARS_BlogLink");
    QTest::mouseClick(label, Qt::LeftButton, {}, label->rect().center());
    // Done before the comparisons, since a failing one returns at once and would leave Qt holding
    // a handler that is destroyed with this function.
    QDesktopServices::unsetUrlHandler(website.scheme());
    QCOMPARE(catcher.opened, QList<QUrl>{website});
    QVERIFY(window.isVisible());
}

// The specification is not listed, because there the keys of the same names do scroll.
void TestInfoWindows::marblesOfTheLookOnlyDoNothing_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("about") << "about";
    QTest::newRow("credits") << "credits";
}

void TestInfoWindows::marblesOfTheLookOnlyDoNothing()
{
    QFETCH(QString, kind);
    auto window = makeWindow(kind, "TOS");
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // Sounds are on in this window, so the silence comes from the keys themselves and not from the
    // setting.
    QSignalSpy cues(window->cuePlayer(), &SoundPlayer::cueRequested);
    for (const char *key : {"pb_TOS_Up", "pb_TOS_Auto", "pb_TOS_Down"})
        click(*window, key);
    QCOMPARE(cues.count(), 0);
    QVERIFY(window->isVisible());
    if (QScrollBar *bar = barOf(*window, "tb_TOS_Credits")) {
        const int before = bar->value();
        // The AUTO marble was among the keys clicked, so a climb that goes on shows that it did
        // not stop the timer's steps. At one pixel per 32 ms the wait is short.
        QTRY_VERIFY(bar->value() > before); // the credits climb on
    }
}

// Scroll positions in the tables: a number of pixels from the top, or ("end") from the
// maximum.
struct Position
{
    // Chooses the end that the offset counts from.
    bool fromEnd = false;
    // In pixels. Counted from the end it is zero or negative; a position past the maximum would be
    // cut back by the scroll bar.
    int offset = 0;
    // The maximum depends on fonts and layout and is unknown when the tables are built, so a
    // position becomes a number only here. With a maximum of 900, end(-15) is 885, while top(20)
    // is 20 for any bar.
    int on(const QScrollBar &bar) const { return fromEnd ? bar.maximum() + offset : offset; }
};
// Lets a Position stand in a test table. The macro has to be used outside any namespace and before
// the first addColumn<Position>, which is why the type is not in the unnamed namespace with its
// two helpers.
Q_DECLARE_METATYPE(Position)

namespace {
Position top(int px)
{
    return {false, px};
}
Position end(int px)
{
    return {true, px};
}
} // namespace

void TestInfoWindows::creditsScroll_data()
{
    QTest::addColumn<QString>("theme");
    QTest::addColumn<QString>("browser");
    QTest::addColumn<bool>("shortText");
    QTest::addColumn<Position>("start");
    QTest::addColumn<Position>("expected");
    // A step is one pixel down, 0 to 1 here.
    QTest::newRow("ENT climbs") << "ENT"
                                << "tb_ENT_Credits" << false << top(0) << top(1);
    // The credits do stop at the maximum for one step: from maximum - 1 they go to the maximum,
    // and only the next step, in the row below, takes them back to 0.
    QTest::newRow("ENT reaches the end") << "ENT"
                                         << "tb_ENT_Credits" << false << end(-1) << end(0);
    QTest::newRow("ENT wraps to the top") << "ENT"
                                          << "tb_ENT_Credits" << false << end(0) << top(0);
    QTest::newRow("LCARS climbs") << "LCARS"
                                  << "tb_LCARS_Credits" << false << top(300) << top(301);
    QTest::newRow("TOS wraps") << "TOS"
                               << "tb_TOS_Credits" << false << end(0) << top(0);
    // With nothing to scroll the maximum is 0, so start and end are the same place and the step
    // must leave the bar there.
    QTest::newRow("short text stays") << "TOS"
                                      << "tb_TOS_Credits" << true << top(0) << top(0);
    // "Ent" is no known look: the LCARS page is shown, but the step moves nothing, and 300 stays
    // 300.
    QTest::newRow("unknown theme") << "Ent"
                                   << "tb_LCARS_Credits" << false << top(300) << top(300);
}

void TestInfoWindows::creditsScroll()
{
    QFETCH(QString, theme);
    QFETCH(QString, browser);
    QFETCH(bool, shortText);
    QFETCH(Position, start);
    QFETCH(Position, expected);
    Widget_Credit window(nullptr, theme, false);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *timer = window.findChild<QTimer *>();
    QVERIFY(timer && timer->isActive());
    // One pixel every 32 ms is about 31 pixels a second.
    QCOMPARE(timer->interval(), 32);
    timer->stop(); // the test takes the steps

    if (shortText)
        window.findChild<QTextBrowser *>(browser)->setHtml("<p>CREDITS</p>");
    // The maximum is right only once the shown window has laid out its text, so it is read after
    // the wait and after the text has been swapped.
    QScrollBar *bar = barOf(window, browser);
    // More than 500 pixels keep the start at 300 well within the range and apart from the wrap at
    // the end.
    QVERIFY(shortText ? bar->maximum() == 0 : bar->maximum() > 500);
    // The timer has been stopped by now; a tick between this line and the step would shift the
    // result by a pixel.
    bar->setValue(start.on(*bar));
    QVERIFY(QMetaObject::invokeMethod(&window, "scrollTB"));
    QCOMPARE(bar->value(), expected.on(*bar));
}

void TestInfoWindows::creditRowsEndAtTheRightMargin_data()
{
    QTest::addColumn<QString>("theme");
    QTest::addColumn<QString>("browser");
    QTest::newRow("LCARS") << "LCARS"
                           << "tb_LCARS_Credits";
    QTest::newRow("TOS") << "TOS"
                         << "tb_TOS_Credits";
    QTest::newRow("ENT") << "ENT"
                         << "tb_ENT_Credits";
}

// Goes through the laid-out text and measures each row of dots: it must fit on one line and leave
// no room for a further dot.
void TestInfoWindows::creditRowsEndAtTheRightMargin()
{
    QFETCH(QString, theme);
    QFETCH(QString, browser);
    Widget_Credit window(nullptr, theme, false);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTextDocument *doc = window.findChild<QTextBrowser *>(browser)->document();
    doc->size(); // lays it out

    int rows = 0;
    for (QTextBlock block = doc->begin(); block != doc->end(); block = block.next()) {
        const QString text = block.text();
        // A row with a leader has two dots, a space and then text, as in "NAME ..... VALUE";
        // headings and plain paragraphs are passed over.
        if (!text.contains(QRegularExpression("\\.\\. \\S")))
            continue; // not a row with a leader
        ++rows;
        const QTextLayout *layout = block.layout();
        // A row too wide by a little would wrap, and the width of its first line alone would then
        // say nothing.
        QCOMPARE(layout->lineCount(), 1);
        const QTextBlockFormat format = block.blockFormat();
        // The width left for text. With a text width of 450, a document margin of 4 and no block
        // margins it is 450 - 8 = 442.
        const qreal room = doc->textWidth() - 2 * doc->documentMargin() - format.leftMargin() -
                           format.rightMargin();
        // Measured in the row's own font, since the width of a dot differs between the looks.
        const qreal dot = QFontMetricsF(block.charFormat().font()).horizontalAdvance('.');
        const qreal used = layout->lineAt(0).naturalTextWidth();
        // With room 442 and a dot 3 wide, the row must be wider than 436 and at most 442: one more
        // dot would not fit, give or take 3 pixels for rounding.
        QVERIFY2(used <= room && used > room - dot - 3,
                 qPrintable(QString("%1: %2 of %3").arg(text).arg(used).arg(room)));
    }
    // Guards against a pattern that matches nothing, with which the loop would pass without
    // measuring.
    QVERIFY(rows >= 15);
}

// The fitted credits are kept between openings; a face that comes or goes changes every
// row's dots, and the credits must follow it.
void TestInfoWindows::creditsRefittedWhenTheFacesChange()
{
    using InfoTexts::DocumentLook;
    const int pageWidth = 450;
    // Fitted with the LCARS face registered; the later results are compared with this one.
    const QString inTheFace = InfoTexts::creditsDocument(DocumentLook::Lcars, pageWidth);
    QCOMPARE(InfoTexts::creditsDocument(DocumentLook::Lcars, pageWidth), inTheFace);
    // The look and the width both change the dots, so a kept result must not be handed out for
    // another look or another width.
    QVERIFY(InfoTexts::creditsDocument(DocumentLook::Tos, pageWidth) != inTheFace);
    QVERIFY(InfoTexts::creditsDocument(DocumentLook::Lcars, pageWidth + 100) != inTheFace);

    QVERIFY(QFontDatabase::removeApplicationFont(lcarsFace));
    const QString withoutTheFace = InfoTexts::creditsDocument(DocumentLook::Lcars, pageWidth);
    // The face is put back before the results are checked, so that a failed comparison does not
    // leave later tests without it. It may come back under a new id, hence the assignment.
    lcarsFace = QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/LCARS.ttf"));
    QVERIFY(lcarsFace >= 0);
    QVERIFY(withoutTheFace != inTheFace);
    // With the face back the first text must return, so the result made without it must not be
    // kept either.
    QCOMPARE(InfoTexts::creditsDocument(DocumentLook::Lcars, pageWidth), inTheFace);
}

void TestInfoWindows::specificationScroll_data()
{
    QTest::addColumn<QString>("theme");
    QTest::addColumn<QString>("browser");
    QTest::addColumn<QString>("action"); // a key's name, or "tick"
    QTest::addColumn<bool>("shortText");
    QTest::addColumn<Position>("start");
    QTest::addColumn<Position>("expected");
    const QString lcars = "tb_LCARS_Specification", tos = "tb_TOS_Specification",
                  ent = "tb_ENT_Specification";
    // A tick climbs one pixel, a key jumps 20, and both wrap at the ends; the rows take each rule
    // just before and at its limit.
    QTest::newRow("tick climbs") << "LCARS" << lcars << "tick" << false << top(0) << top(1);
    QTest::newRow("tick to the last") << "ENT" << ent << "tick" << false << end(-2) << end(-1);
    // Unlike the credits, the climb here does not rest on the maximum: maximum - 1 is its last
    // position, and the next tick goes to 0.
    QTest::newRow("tick after the last") << "TOS" << tos << "tick" << false << end(-1) << top(0);
    // 15 pixels from the end a jump of 20 would pass it, so DOWN goes to the top.
    QTest::newRow("DOWN near the end")
        << "LCARS" << lcars << "pb_LCARS_Down" << false << end(-15) << top(0);
    // From 25 pixels before the end the jump still fits: -25 + 20 = -5.
    QTest::newRow("DOWN before the end")
        << "TOS" << tos << "pb_TOS_Down" << false << end(-25) << end(-5);
    QTest::newRow("DOWN ENT code")
        << "ENT" << ent << "pb_ENT_Down_main" << false << top(0) << top(20);
    QTest::newRow("DOWN ENT word")
        << "ENT" << ent << "pb_ENT_Down_sub" << false << top(100) << top(120);
    // UP from 20 would land on 0, which already counts as passing the top, so it goes to 10 pixels
    // before the end. From 35, in the rows below, it lands on 15 as usual.
    QTest::newRow("UP near the top")
        << "ENT" << ent << "pb_ENT_Up_main" << false << top(20) << end(-10);
    QTest::newRow("UP ENT word") << "ENT" << ent << "pb_ENT_Up_sub" << false << top(35) << top(15);
    QTest::newRow("UP LCARS") << "LCARS" << lcars << "pb_LCARS_Up" << false << top(35) << top(15);
    QTest::newRow("UP TOS at the top")
        << "TOS" << tos << "pb_TOS_Up" << false << top(0) << end(-10);
    // With a maximum of 0 neither the wrap to the top nor the one to 10 before the end may move
    // the bar.
    QTest::newRow("short text DOWN") << "TOS" << tos << "pb_TOS_Down" << true << top(0) << top(0);
    QTest::newRow("short text UP") << "TOS" << tos << "pb_TOS_Up" << true << top(0) << top(0);
    QTest::newRow("short text tick") << "ENT" << ent << "tick" << true << top(0) << top(0);
}

void TestInfoWindows::specificationScroll()
{
    QFETCH(QString, theme);
    QFETCH(QString, browser);
    QFETCH(QString, action);
    QFETCH(bool, shortText);
    QFETCH(Position, start);
    QFETCH(Position, expected);
    Widget_StardateSpec window(nullptr, theme, false);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *timer = window.findChild<QTimer *>();
    QVERIFY(timer && timer->isActive());
    QCOMPARE(timer->interval(), 32);
    // Stopping the timer leaves the window's own climbing state on, which is what the last check
    // of this test reads.
    timer->stop();

    if (shortText)
        window.findChild<QTextBrowser *>(browser)->setHtml("<p>RULES</p>");
    QScrollBar *bar = barOf(window, browser);
    QVERIFY(shortText ? bar->maximum() == 0 : bar->maximum() > 500);
    bar->setValue(start.on(*bar));
    // The slot is called by its name, in place of the timer; any other action is taken as the name
    // of a key to click.
    if (action == "tick")
        QVERIFY(QMetaObject::invokeMethod(&window, "autoScrollTB"));
    else
        click(window, action);
    QCOMPARE(bar->value(), expected.on(*bar));
    QVERIFY(window.isAutoScrolling()); // the jumps leave the climb as it was
}

// The LCARS and ENT keys share one cue per look, whereas each TOS key has its own. The two parts
// of an ENT key, _main and _sub, must sound alike.
void TestInfoWindows::specificationKeysPlayTheirCues_data()
{
    QTest::addColumn<QString>("theme");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("cue");
    const QString lcars = "sounds/lcars-click-accept.wav", ent = "sounds/ent-click-accept.wav";
    QTest::newRow("LCARS UP") << "LCARS"
                              << "pb_LCARS_Up" << lcars;
    QTest::newRow("LCARS DOWN") << "LCARS"
                                << "pb_LCARS_Down" << lcars;
    QTest::newRow("LCARS AUTO") << "LCARS"
                                << "pb_LCARS_Auto" << lcars;
    QTest::newRow("TOS UP") << "TOS"
                            << "pb_TOS_Up"
                            << "sounds/tos-button-3.wav";
    QTest::newRow("TOS DOWN") << "TOS"
                              << "pb_TOS_Down"
                              << "sounds/tos-button-1.wav";
    QTest::newRow("TOS AUTO") << "TOS"
                              << "pb_TOS_Auto"
                              << "sounds/tos-button-4.wav";
    QTest::newRow("ENT UP code") << "ENT"
                                 << "pb_ENT_Up_main" << ent;
    QTest::newRow("ENT UP word") << "ENT"
                                 << "pb_ENT_Up_sub" << ent;
    QTest::newRow("ENT DOWN code") << "ENT"
                                   << "pb_ENT_Down_main" << ent;
    QTest::newRow("ENT DOWN word") << "ENT"
                                   << "pb_ENT_Down_sub" << ent;
    QTest::newRow("ENT AUTO") << "ENT"
                              << "pb_ENT_Auto" << ent;
}

// The window is not shown; the click goes directly to the label. One click must ask for exactly
// one cue.
void TestInfoWindows::specificationKeysPlayTheirCues()
{
    QFETCH(QString, theme);
    QFETCH(QString, key);
    Widget_StardateSpec window(nullptr, theme, true);
    QSignalSpy cues(window.cuePlayer(), &SoundPlayer::cueRequested);
    click(window, key);
    QCOMPARE(cues.count(), 1);
    QTEST(cues.at(0).at(0).toString(), "cue");
}

void TestInfoWindows::specificationKeysSilentWithSoundsOff()
{
    for (const char *theme : {"LCARS", "TOS", "ENT"}) {
        Widget_StardateSpec window(nullptr, theme, false);
        QSignalSpy cues(window.cuePlayer(), &SoundPlayer::cueRequested);
        // Finds the keys of all three pages, hidden ones included. The close keys are left out,
        // since they would end the window before the others are tried.
        for (ButtonLabel *key : window.findChildren<ButtonLabel *>())
            if (!key->objectName().endsWith("_Close"))
                QTest::mouseClick(key, Qt::LeftButton, {}, key->rect().center());
        QCOMPARE(cues.count(), 0);
    }
}

// Only the style of the stopped state is listed; the style of the running state is read from the
// key itself before the first click.
void TestInfoWindows::autoKeyStopsAndRestarts_data()
{
    QTest::addColumn<QString>("theme");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("browser");
    QTest::addColumn<QString>("offStyle");
    QTest::newRow("LCARS") << "LCARS"
                           << "pb_LCARS_Auto"
                           << "tb_LCARS_Specification"
                           << "font: normal 16pt \"LCARS\", \"Helvetica LT UltraCompressed\";\n"
                              "background-image: url(:/LCARS/LCARS-FFFF99-60x30.png);";
    QTest::newRow("TOS") << "TOS"
                         << "pb_TOS_Auto"
                         << "tb_TOS_Specification"
                         << "background-image: url(:/TOS/Marble_Button-Shadow_Green-OFF.png);";
    QTest::newRow("ENT") << "ENT"
                         << "pb_ENT_Auto"
                         << "tb_ENT_Specification"
                         << "background-image: url(:/ENT/ENT-Button-Auto-Off.png);";
}

// Two clicks must bring the window back to where it was. In each state a single tick shows whether
// the climb really is off or on: the bar stays at 100, then moves to 101.
void TestInfoWindows::autoKeyStopsAndRestarts()
{
    QFETCH(QString, theme);
    QFETCH(QString, key);
    QFETCH(QString, browser);
    Widget_StardateSpec window(nullptr, theme, false);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.findChild<QTimer *>()->stop();
    auto *autoKey = window.findChild<ButtonLabel *>(key);
    // Must be read before the first click, which replaces it.
    const QString onStyle = autoKey->styleSheet();
    QVERIFY(window.isAutoScrolling());
    QScrollBar *bar = barOf(window, browser);
    bar->setValue(100);

    click(window, key);
    QVERIFY(!window.isAutoScrolling());
    QTEST(autoKey->styleSheet(), "offStyle");
    // The tick is delivered all the same while the climb is off, so the slot itself has to ignore
    // it.
    QMetaObject::invokeMethod(&window, "autoScrollTB");
    QCOMPARE(bar->value(), 100);

    click(window, key);
    QVERIFY(window.isAutoScrolling());
    QCOMPARE(autoKey->styleSheet(), onStyle);
    QMetaObject::invokeMethod(&window, "autoScrollTB");
    QCOMPARE(bar->value(), 101);
}

// With the unknown look "Lcars" the LCARS page is shown and its keys react, but there is no
// browser to move: UP, DOWN and a tick all leave the bar at 100.
void TestInfoWindows::unknownThemeScrollsNothing()
{
    Widget_StardateSpec window(nullptr, "Lcars", true);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.findChild<QTimer *>()->stop();
    QScrollBar *bar = barOf(window, "tb_LCARS_Specification");
    bar->setValue(100);
    QSignalSpy cues(window.cuePlayer(), &SoundPlayer::cueRequested);
    for (const char *key : {"pb_LCARS_Up", "pb_LCARS_Down"})
        click(window, key);
    QMetaObject::invokeMethod(&window, "autoScrollTB");
    QCOMPARE(bar->value(), 100);
    // The shown AUTO key still sounds, flips the climb and its own look.
    click(window, "pb_LCARS_Auto");
    QVERIFY(!window.isAutoScrolling());
    QVERIFY(window.findChild<ButtonLabel *>("pb_LCARS_Auto")->styleSheet().contains("FFFF99"));
    // One cue each for UP, DOWN and AUTO: the keys sound even when they have nothing to scroll.
    QCOMPARE(cues.count(), 3);
}

// Works out the figures of the specification from the length of one stardate and looks for them in
// the text, so a wrong digit or a unit changed in one place only is found.
void TestInfoWindows::specificationFactsFollowFromTheUnit()
{
    // One stardate is 126,000 SI seconds and an epoch 100,000 stardates.
    constexpr qint64 stardateSeconds = 126000;
    // The number of caesium periods that defines the SI second. Times 126,000 it is
    // 1,158,271,603,020,000, small enough for a double to hold exactly.
    constexpr double caesiumHz = 9192631770.0;
    Widget_StardateSpec window(nullptr, "TOS", false);
    const QString text =
        window.findChild<QTextBrowser *>("tb_TOS_Specification")->document()->toPlainText();

    // 12,600,000,000 seconds, too many for 32 bits.
    const qint64 epoch = 100000 * stardateSeconds;
    // The mean Gregorian year of 365.2425 days, 31,556,952 seconds; divided by 126,000 it gives
    // the 250.452 stardates looked for below.
    const qint64 year = qint64(365.2425 * 86400);
    // 399 whole years fit into an epoch and 8,776,152 seconds remain, which are 101 days, 13
    // hours, 49 minutes and 12 seconds.
    const qint64 rest = epoch % year;
    // The English locale writes the large number with commas on every machine. The two last
    // conversions come to 35 hours for a stardate and 1.26 seconds for 0.00001 of one.
    const QStringList facts = {
        QLocale(QLocale::English).toString(qint64(caesiumHz * stardateSeconds)) + " PERIODS",
        QString::number(double(year) / stardateSeconds, 'f', 3) + " STARDATES",
        QString::number(1.0 / stardateSeconds, 'f', 17) + " STARDATES",
        QString("%1 YEARS %2 DAYS %3 HOURS %4 MINUTES AND %5 SECONDS")
            .arg(epoch / year)
            .arg(rest / 86400)
            .arg(rest % 86400 / 3600)
            .arg(rest % 3600 / 60)
            .arg(rest % 60),
        QString("ONE STARDATE EQUALS %1 EARTH HOURS").arg(stardateSeconds / 3600),
        QString("0.00001 STARDATES EQUAL %1 EARTH SECONDS").arg(0.00001 * stardateSeconds),
        "JANUARY 1, 2161, 00:00:00 UTC",
    };
    for (const QString &fact : facts)
        QVERIFY2(text.contains(fact), qPrintable(fact));
    // The leading line break demands that each of the six numbers starts a line, so a digit inside
    // a sentence does not count.
    for (int rule = 1; rule <= 6; ++rule)
        QVERIFY(text.contains(QString("\n%1. ").arg(rule)));
    QVERIFY(text.contains("- STARDATE TIME SYSTEM SPECIFICATION, FINAL -"));
}

void TestInfoWindows::textPageIsGuarded_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("theme");
    QTest::addColumn<QString>("browser");
    QTest::newRow("credits LCARS") << "credits"
                                   << "LCARS"
                                   << "tb_LCARS_Credits";
    QTest::newRow("credits ENT") << "credits"
                                 << "ENT"
                                 << "tb_ENT_Credits";
    QTest::newRow("specification TOS") << "specification"
                                       << "TOS"
                                       << "tb_TOS_Specification";
    QTest::newRow("specification ENT") << "specification"
                                       << "ENT"
                                       << "tb_ENT_Specification";
}

// Drags first inside the text and then on the frame by the same means, so the second half proves
// that the events sent would have moved the window had the text let them through.
void TestInfoWindows::textPageIsGuarded()
{
    QFETCH(QString, kind);
    QFETCH(QString, theme);
    QFETCH(QString, browser);
    auto window = makeWindow(kind, theme, false);
    window->move(400, 300);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // Read after the window is up, because the window system need not put it exactly where it was
    // asked to.
    const QPoint start = window->pos();
    // A text browser receives its mouse events in its viewport, so that is where a real press
    // would arrive.
    QWidget *text = window->findChild<QTextBrowser *>(browser)->viewport();
    // Takes a point in the target's own coordinates and adds the matching screen point. The left
    // button is reported as held throughout; a move names no button of its own, as no button
    // changes during it.
    const auto send = [](QWidget *target, QEvent::Type type, QPoint at, Qt::MouseButton button) {
        QMouseEvent event(type, at, target->mapToGlobal(at), button, Qt::LeftButton, {});
        QApplication::sendEvent(target, &event);
    };
    send(text, QEvent::MouseButtonPress, QPoint(30, 30), Qt::LeftButton);
    send(text, QEvent::MouseMove, QPoint(90, 80), Qt::NoButton);
    // The pointer went 60 right and 50 down over the text, and the window must not have followed.
    QCOMPARE(window->pos(), start);
    // The frame around it still drags.
    send(window.get(), QEvent::MouseButtonPress, QPoint(5, 200), Qt::LeftButton);
    send(window.get(), QEvent::MouseMove, QPoint(45, 230), Qt::NoButton);
    // From (5, 200) to (45, 230) is 40 right and 30 down, and the window must have moved by just
    // that.
    QCOMPARE(window->pos(), start + QPoint(40, 30));
}

QTEST_MAIN(TestInfoWindows)
#include "tst_infowindows.moc"
