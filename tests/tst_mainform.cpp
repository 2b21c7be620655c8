// The main window's form as uic builds it: page stacks and their order, where every kind of
// widget sits and how it looks before any code touches it, the converter fields and their tab
// chain, and the initial pages. Each test sets the form up on a fresh plain QWidget host, with
// all nine pages built.
#include "buttonlabel.h"
#include "mainwidgetform.h"

#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTest>

#include <memory>

namespace {

// Qt takes the part before each comma as text, not as a separator, when a family is set with one
// string, so this value is one family name. The fonts() test compares it with the widget's own
// family() and, for a polished widget, with the families() list joined by commas.
const QString lcarsFamily = QStringLiteral("LCARS,Helvetica LT UltraCompressed,Helvetica LT");
// The same three families as in lcarsFamily, each quoted on its own, which is how they stand in a
// style sheet. styleSheets() searches for this text literally, so the spacing after the commas
// counts as well.
const QString lcarsSheetFonts =
    QStringLiteral("\"LCARS\", \"Helvetica LT UltraCompressed\", \"Helvetica LT\"");
const QString corporate = QStringLiteral("Corporate Condensed");
const QString gothic = QStringLiteral("Century Gothic");

// AlignCenter combines horizontal and vertical centring. The data tables pass alignments on as
// int, and the tests convert the widget's value the same way before comparing.
const Qt::Alignment centred = Qt::AlignCenter;
const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;

// The order is the Tab order within one theme's converter: tabChain() and
// tabMovesThroughShownPanel() take it as the expected sequence. Reordering the list changes what
// those tests demand, not just how names are produced.
const QStringList fieldNames = {"Stardate", "Epoch", "Year",   "Month",
                                "Day",      "Hour",  "Minute", "Seconds"};

// Builds the object names of one theme's converter fields in the order of fieldNames, so
// fieldsOf("TOS") starts with "le_TOS_Stardate" and ends with "le_TOS_Seconds".
QStringList fieldsOf(const QString &theme)
{
    QStringList names;
    for (const QString &field : fieldNames)
        names << QStringLiteral("le_%1_%2").arg(theme, field);
    return names;
}

// Looks at direct children only and keeps their order in children(), which for widgets is also the
// stacking order from bottom to top. Layouts and other children that are not widgets are left out,
// so a stack's internal layout never shows up in a comparison.
QStringList childWidgetNames(const QWidget *parent)
{
    QStringList names;
    for (const QObject *child : parent->children()) {
        if (child->isWidgetType())
            names << child->objectName();
    }
    return names;
}

} // namespace

// Qt Test runs the private slots as tests, and a slot whose name ends in _data fills the table for
// the slot without that ending. init() and cleanup() run around each row of such a table, so a row
// may change the form freely, as fonts() and lineEdits() do. The tests find widgets by object name
// with find(), which makes those names part of what is being checked.
class TestMainForm : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void window();
    void presetObjectNameKept();
    void stackPages_data();
    void stackPages();
    void initialIndices_data();
    void initialIndices();
    void widgets_data();
    void widgets();
    void creationOrder_data();
    void creationOrder();
    void styleSheets_data();
    void styleSheets();
    void styleSheetsParse();
    void fonts_data();
    void fonts();
    void everyWidgetDrawsAntialiased();
    void texts_data();
    void texts();
    void lineEdits_data();
    void lineEdits();
    void tabChain();
    void tabMovesThroughShownPanel_data();
    void tabMovesThroughShownPanel();
    void entGrid_data();
    void entGrid();
    void entPanelsDoNotOverlap_data();
    void entPanelsDoNotOverlap();

private:
    // Searches the whole tree below the host, at any depth. The result is null when no widget has
    // the name or when the one that has it is not a T, so a test verifies the pointer before use
    // and thereby checks the type too.
    template <typename T = QWidget> T *find(const QString &name) const
    {
        return host->findChild<T *>(name);
    }

    // Root of the widget tree and owner of the widgets in it. Deleting it deletes them.
    std::unique_ptr<QWidget> host;
    // Gives direct access to form members such as stackedWidget, which live in the host's tree.
    // cleanup() leaves this object in place while the host goes, so its widget pointers must not
    // be used again until init() has made a new form.
    std::unique_ptr<MainWidgetForm> ui;
};

// Gives each test row an untouched form. setupUi() has to come first because it puts the page
// stack on the host; buildAllPages() then makes sure that widgets of pages other than the initial
// one can be found by name as well.
void TestMainForm::init()
{
    host = std::make_unique<QWidget>();
    ui = std::make_unique<MainWidgetForm>();
    ui->setupUi(host.get());
    ui->buildAllPages();
}

// Deletes the widget tree after each row, so that a window shown by one test cannot keep the focus
// or active state while the next one runs. The form object itself is replaced in init().
void TestMainForm::cleanup()
{
    host.reset();
}

// The host had no object name before setupUi(), so it must now carry the form's own, "MainWidget";
// presetObjectNameKept() covers the other case.
void TestMainForm::window()
{
    QCOMPARE(host->objectName(), QStringLiteral("MainWidget"));
    QCOMPARE(host->windowTitle(), QStringLiteral("TOVIMAR"));
    QCOMPARE(host->size(), QSize(600, 425));
    // A fixed policy in both directions makes the size hint the only acceptable size for a layout
    // that might hold the window.
    QCOMPARE(host->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    QCOMPARE(host->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
    QCOMPARE(host->font().styleStrategy(), QFont::PreferAntialias);
    // A sheet on the window would cascade into all widgets below it, so the window has to stay
    // without one.
    QVERIFY(host->styleSheet().isEmpty());

    // The page stack fills the window and is its only child widget.
    const QStringList direct = childWidgetNames(host.get());
    QCOMPARE(direct, QStringList{"stackedWidget"});
    QCOMPARE(ui->stackedWidget->geometry(), QRect(0, 0, 600, 425));
}

// setupUi() may name the host only when it has no name yet. The host here is named beforehand and
// must come out unchanged. No pages are built, since the name is settled by setupUi() alone.
void TestMainForm::presetObjectNameKept()
{
    QWidget named;
    named.setObjectName("ownName");
    MainWidgetForm other{};
    other.setupUi(&named);
    QCOMPARE(named.objectName(), QStringLiteral("ownName"));
}

// The position of a page in its list is the index that code passes to setCurrentIndex(). In the
// main stack this gives 1 for lcarsbig, 4 for tosbig and 7 for entbig, the numbers that
// tabMovesThroughShownPanel() uses.
void TestMainForm::stackPages_data()
{
    QTest::addColumn<QString>("stack");
    QTest::addColumn<QStringList>("pages");

    QTest::newRow("main") << "stackedWidget" << QStringList{"lcarssmall", "lcarsbig", "lcarsmini",
                                                            "tossmall",   "tosbig",   "tosmini",
                                                            "entsmall",   "entbig",   "entmini"};
    // Each literal is converted to a QString for its pass, so the names can be joined with +. For
    // "TOS" the row expects TOS_empty, TOS_convert, TOS_display and TOS_mode, which puts the
    // converter at index 1 in each option stack.
    for (const QString theme : {"LCARS", "TOS", "ENT"}) {
        QStringList pages;
        for (const QString page : {"empty", "convert", "display", "mode"})
            pages << theme + "_" + page;
        QTest::addRow("%s options", qPrintable(theme))
            << "stackedWidget_" + theme + "_options" << pages;
    }
}

// Collects the page names by index and compares the complete list, so a missing, additional or
// swapped page fails alike.
void TestMainForm::stackPages()
{
    QFETCH(QString, stack);
    QFETCH(QStringList, pages);

    auto *widget = find<QStackedWidget>(stack);
    QVERIFY(widget);
    QStringList actual;
    for (int i = 0; i < widget->count(); ++i) {
        actual << widget->widget(i)->objectName();
        // The class name must be exactly "QWidget": a page of a derived class with its own
        // meta-object would fail. QCOMPARE compares the two C strings by content, not by address.
        QCOMPARE(widget->widget(i)->metaObject()->className(), "QWidget");
    }
    QCOMPARE(actual, pages);
}

// The indices refer to the page order in stackPages_data(): 1 in the main stack is lcarsbig, while
// 3 in an option stack is its mode page and 0 its empty page. The three option stacks do not start
// alike, so each has a row of its own.
void TestMainForm::initialIndices_data()
{
    QTest::addColumn<QString>("stack");
    QTest::addColumn<int>("index");

    QTest::newRow("main shows lcarsbig") << "stackedWidget" << 1;
    QTest::newRow("LCARS shows mode") << "stackedWidget_LCARS_options" << 3;
    QTest::newRow("TOS shows empty") << "stackedWidget_TOS_options" << 0;
    QTest::newRow("ENT shows mode") << "stackedWidget_ENT_options" << 3;
}

void TestMainForm::initialIndices()
{
    QFETCH(QString, stack);
    QFETCH(int, index);

    auto *widget = find<QStackedWidget>(stack);
    QVERIFY(widget);
    QCOMPARE(widget->currentIndex(), index);
}

// Geometry is relative to the direct parent, not to the window. The field le_LCARS_Seconds at
// (250, 95) lies on LCARS_convert, inside an option stack at (145, 215), so with the page at the
// stack's origin it appears at (395, 310) in the window.
void TestMainForm::widgets_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("parentName");
    QTest::addColumn<QRect>("geometry");

    // Uses the object name both as the row's title and as its first column, so a failure report
    // names the widget directly. The braces at the calls build a QRect from x, y, width and
    // height.
    auto row = [](const char *name, const char *cls, const char *parent, QRect rect) {
        QTest::newRow(name) << QString(name) << QString(cls) << QString(parent) << rect;
    };
    const char *key = "ButtonLabel";
    const char *label = "QLabel";
    const char *edit = "QLineEdit";
    const char *stack = "QStackedWidget";

    row("pb_LCARS_Expand", key, "lcarssmall", {45, 185, 510, 20});
    row("labelTime_LCARS_Small", label, "lcarssmall", {40, 55, 520, 120});
    row("labelTitleBar_Small", label, "lcarssmall", {155, 20, 285, 20});
    row("pb_LCARS_PrecisionDecrease", key, "lcarsbig", {530, 185, 30, 10});
    row("pb_LCARS_Mode", key, "lcarsbig", {40, 295, 60, 30});
    row("stackedWidget_LCARS_options", stack, "lcarsbig", {145, 215, 415, 120});
    row("labelTime_LCARS_Big", label, "lcarsbig", {40, 55, 520, 120});
    row("le_LCARS_Seconds", edit, "LCARS_convert", {250, 95, 25, 25});
    row("pb_LCARS_CONVERT_Convert_Earthdate", key, "LCARS_convert", {305, 80, 110, 25});
    row("pb_LCARS_DISPLAY_Stardate_Spec", key, "LCARS_display", {300, 40, 115, 45});
    row("pb_LCARS_DISPLAY_Time_ET", key, "LCARS_display", {220, 70, 60, 25});
    row("label_LCARS_MODE___TOS_display", label, "LCARS_mode", {105, 50, 10, 20});
    row("label_LCARS_MODE_Precision_display", label, "LCARS_mode", {318, 72, 30, 30});
    row("pb_LCARS_MODE_SaveOnExit", key, "LCARS_mode", {0, 80, 85, 15});
    row("labelTime_LCARS_Mini", label, "lcarsmini", {10, 7, 160, 40});
    row("pb_LCARS_MINI_Button", key, "lcarsmini", {175, 10, 65, 30});

    row("pb_TOS_Expand", key, "tossmall", {535, 20, 20, 25});
    row("labelDate_TOS_Small_Earth", label, "tossmall", {365, 80, 190, 60});
    row("labelTime_TOS_Big_SS", label, "tosbig", {235, 80, 60, 60});
    row("stackedWidget_TOS_options", stack, "tosbig", {100, 210, 480, 195});
    row("pb_TOS_Mode", key, "tosbig", {33, 352, 34, 34});
    row("le_TOS_Stardate", edit, "TOS_convert", {30, 35, 125, 30});
    row("pb_TOS_CONVERT_Seconds", key, "TOS_convert", {420, 145, 30, 30});
    row("pb_TOS_DISPLAY_Credit", key, "TOS_display", {370, 143, 92, 52});
    row("label_TOS_DISPLAY_Time_ET", label, "TOS_display", {255, 70, 30, 30});
    row("label_TOS_DISPLAY_Precision", label, "TOS_display", {260, 150, 20, 20});
    row("pb_TOS_MODE_SaveOnExit", key, "TOS_mode", {30, 110, 60, 35});
    row("label_TOS_MODE_Precision", label, "TOS_mode", {380, 150, 20, 20});
    row("labelTime_TOS_Mini_SS", label, "tosmini", {140, 16, 45, 20});
    row("pb_TOS_MINI_Button", key, "tosmini", {215, 10, 20, 25});

    row("pb_ENT_Expand", key, "entsmall", {15, 167, 35, 30});
    row("labelTime_ENT_Small_Time", label, "entsmall", {60, 45, 507, 45});
    row("labelSubframe_ENT_Status", label, "entbig", {70, 245, 50, 150});
    row("stackedWidget_ENT_options", stack, "entbig", {140, 225, 450, 190});
    row("pb_ENT_Mode", key, "entbig", {15, 368, 35, 30});
    row("le_ENT_Stardate", edit, "ENT_convert", {2, 130, 210, 35});
    row("pb_ENT_Stardate", key, "ENT_convert", {2, 167, 210, 13});
    // Code and caption form a pair: the code covers y 40 to 74 and its caption starts at 77, which
    // leaves two free pixel rows. entGrid() checks the same spacing on the display and mode pages.
    row("pb_ENT_CONVERT_Convert_Earthdate_main", key, "ENT_convert", {332, 40, 100, 35});
    row("pb_ENT_CONVERT_Convert_Earthdate_sub", key, "ENT_convert", {332, 77, 100, 13});
    row("pb_ENT_DISPLAY_Precision_main", key, "ENT_display", {222, 130, 100, 35});
    row("pb_ENT_DISPLAY_About_sub", key, "ENT_display", {332, 167, 100, 13});
    row("pb_ENT_MODE_SizeMini_main", key, "ENT_mode", {112, 10, 100, 35});
    row("pb_ENT_MODE_SaveOnExit_sub", key, "ENT_mode", {332, 167, 100, 13});
    row("labelTime_ENT_Mini", label, "entmini", {10, 10, 165, 30});
    row("pb_ENT_MINI_Button", key, "entmini", {180, 10, 60, 30});
}

// Checks class, parent, place and state in one go. The parent matters because the same geometry
// under another parent would put the widget somewhere else.
void TestMainForm::widgets()
{
    QFETCH(QString, name);
    QFETCH(QString, className);
    QFETCH(QString, parentName);
    QFETCH(QRect, geometry);

    QWidget *widget = find(name);
    QVERIFY(widget);
    // Compares the most derived class, so a widget of a subclass with its own meta-object does not
    // pass as its base class.
    QCOMPARE(QString(widget->metaObject()->className()), className);
    // The comparison above only matches text. The cast also proves that the object really is of
    // the ButtonLabel type this program is compiled with.
    if (className == "ButtonLabel")
        QVERIFY(qobject_cast<ButtonLabel *>(widget));
    QVERIFY(widget->parentWidget());
    QCOMPARE(widget->parentWidget()->objectName(), parentName);
    QCOMPARE(widget->geometry(), geometry);
    // The host is never shown here, so isVisible() would be false for each widget. isHidden() asks
    // only about the widget itself, and one on a page that is not current still counts as not
    // hidden.
    QVERIFY(!widget->isHidden());
    QVERIFY(widget->isEnabled());
}

// Siblings created later are drawn over earlier ones and receive the clicks where they overlap.
// The lists therefore fix the stacking, not just an arbitrary sequence.
void TestMainForm::creationOrder_data()
{
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QStringList>("children");

    QTest::newRow("lcarsbig") << "lcarsbig"
                              << QStringList{"pb_LCARS_Collapse",
                                             "pb_LCARS_PrecisionIncrease",
                                             "pb_LCARS_PrecisionDecrease",
                                             "pb_LCARS_Convert",
                                             "pb_LCARS_Display",
                                             "pb_LCARS_Mode",
                                             "stackedWidget_LCARS_options",
                                             "labelTime_LCARS_Big",
                                             "labelDate_LCARS_Big",
                                             "labelProgramName_LCARS_Big",
                                             "labelTitleBar_Big"};
    // Seconds and Minute are created before Hour here, the reverse of their order in fieldNames.
    // Qt's default focus chain follows creation, so the Tab order checked in tabChain() has to be
    // set explicitly and would be lost if it were left to this order.
    QTest::newRow("LCARS_convert") << "LCARS_convert"
                                   << QStringList{"le_LCARS_Stardate",
                                                  "le_LCARS_Epoch",
                                                  "le_LCARS_Year",
                                                  "le_LCARS_Month",
                                                  "le_LCARS_Day",
                                                  "le_LCARS_Seconds",
                                                  "le_LCARS_Minute",
                                                  "le_LCARS_Hour",
                                                  "pb_LCARS_CONVERT_Convert_Stardate",
                                                  "pb_LCARS_CONVERT_Convert_Earthdate"};
    // The overlapping stardate and Earth read-outs: later ones lie on top.
    QTest::newRow("tossmall") << "tossmall" << QStringList{"labelTime_TOS_Small",
                                                           "labelDate_TOS_Small",
                                                           "pb_TOS_Expand",
                                                           "labelProgramName_TOS_Small",
                                                           "labelTime_TOS_Small_HHMM",
                                                           "labelTime_TOS_Small_SS",
                                                           "labelDate_TOS_Small_Earth"};
    QTest::newRow("tosbig") << "tosbig"
                            << QStringList{"labelProgramName_TOS_Big",
                                           "pb_TOS_Collapse",
                                           "labelDate_TOS_Big_Earth",
                                           "labelTime_TOS_Big_HHMM",
                                           "labelTime_TOS_Big",
                                           "labelTime_TOS_Big_SS",
                                           "labelDate_TOS_Big",
                                           "stackedWidget_TOS_options",
                                           "pb_TOS_Convert",
                                           "pb_TOS_Display",
                                           "pb_TOS_Mode"};
    QTest::newRow("tosmini") << "tosmini"
                             << QStringList{"pb_TOS_MINI_Button", "labelTime_TOS_Mini_HHMM",
                                            "labelTime_TOS_Mini_SS", "labelTime_TOS_Mini"};
    QTest::newRow("entbig")
        << "entbig"
        << QStringList{"pb_ENT_Collapse",   "labelTime_ENT_Big_Time", "stackedWidget_ENT_options",
                       "labelDate_ENT_Big", "labelTime_ENT_Big",      "labelSubframe_ENT_Status",
                       "pb_ENT_Convert",    "pb_ENT_Display",         "pb_ENT_Mode"};
    // Stardate and Epoch come late in this list but first in the Tab order, so this page too
    // depends on an explicit tab chain.
    QTest::newRow("ENT_convert") << "ENT_convert"
                                 << QStringList{"pb_ENT_Year",
                                                "le_ENT_Year",
                                                "le_ENT_Month",
                                                "pb_ENT_Month",
                                                "le_ENT_Day",
                                                "pb_ENT_Day",
                                                "le_ENT_Hour",
                                                "pb_ENT_Hour",
                                                "le_ENT_Seconds",
                                                "pb_ENT_Seconds",
                                                "pb_ENT_Minute",
                                                "le_ENT_Minute",
                                                "le_ENT_Stardate",
                                                "pb_ENT_Stardate",
                                                "pb_ENT_CONVERT_Convert_Stardate_sub",
                                                "pb_ENT_Epoch",
                                                "le_ENT_Epoch",
                                                "pb_ENT_CONVERT_Convert_Earthdate_sub",
                                                "pb_ENT_CONVERT_Convert_Earthdate_main",
                                                "pb_ENT_CONVERT_Convert_Stardate_main"};
    // An empty expected list is a real demand: the page must exist and have no child widgets.
    QTest::newRow("empty pages") << "LCARS_empty" << QStringList{};
}

// Compares the complete list of direct child widgets, so adding a widget to one of these parents
// means adding its name to the table at the right place.
void TestMainForm::creationOrder()
{
    QFETCH(QString, parent);
    QFETCH(QStringList, children);

    QWidget *widget = find(parent);
    QVERIFY(widget);
    QCOMPARE(childWidgetNames(widget), children);
}

// Each row lists pieces of text that the widget's own sheet must contain and pieces it must not.
// Matching pieces instead of whole sheets leaves the order of the declarations open. An absent "{"
// means bare declarations without a selector, and an absent "url(" means no image.
void TestMainForm::styleSheets_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("absent");

    const QString black = "background-color: rgb(0, 0, 0)";
    const QString white = "color: rgb(255, 255, 255)";
    // This is the text colour. Where the same orange is wanted as a fill, the row spells out
    // "background-color:" itself.
    const QString orange = "color: rgb(255, 153, 0)";
    // Size and family only, so the piece also matches when a weight or style stands before the
    // size in the font declaration.
    const QString cc16 = "16pt \"Corporate Condensed\"";
    const QString cc9 = "9pt \"Corporate Condensed\"";
    const QString whiteCorner = "background-image: url(:/ENT/Button-Corner-Gray-White.png)";
    const QString blackCorner = "background-image: url(:/ENT/Button-Corner-Gray-Black.png)";
    const QString noRepeat = "background-repeat: no-repeat";
    // Builds the image declaration for a resource path; image(":/LCARS/DISPLAY.png") gives
    // "background-image: url(:/LCARS/DISPLAY.png)". The path has to match in upper and lower case
    // too.
    auto image = [](const char *path) {
        return QStringLiteral("background-image: url(%1)").arg(path);
    };

    // Page backgrounds select their page by name, so they do not reach the children.
    QTest::newRow("lcarssmall") << "lcarssmall"
                                << QStringList{"QWidget#lcarssmall{",
                                               image(":/LCARS/LCARS-Small.png"), noRepeat}
                                << QStringList{};
    // The big page must not set a repeat mode, unlike the small and mini ones. Qt then uses its
    // default, which tiles the image wherever it is smaller than the page.
    QTest::newRow("lcarsbig") << "lcarsbig"
                              << QStringList{"QWidget#lcarsbig{", image(":/LCARS/LCARS-Big.png")}
                              << QStringList{noRepeat};
    QTest::newRow("lcarsmini") << "lcarsmini"
                               << QStringList{"QWidget#lcarsmini{", image(":/LCARS/LCARS-Mini.png"),
                                              noRepeat}
                               << QStringList{};
    QTest::newRow("LCARS_empty") << "LCARS_empty" << QStringList{"QWidget#LCARS_empty{", black}
                                 << QStringList{"url("};
    // The page's sheet carries a second rule that reaches the line edits below it by type and asks
    // for 17pt. A field's own sheet wins over that of an ancestor, so the fields end up with their
    // own 16pt, as the "LCARS field" row here and in fonts_data() shows.
    QTest::newRow("LCARS_convert") << "LCARS_convert"
                                   << QStringList{"QWidget#LCARS_convert{",
                                                  image(":/LCARS/LCARSBig-Convert.png"),
                                                  "QLineEdit{",
                                                  "background-color: rgba(255, 255, 255, 0)",
                                                  "17pt \"Helvetica LT UltraCompressed\"",
                                                  "color: rgb(0, 0, 0)"}
                                   << QStringList{};
    QTest::newRow("LCARS_mode") << "LCARS_mode"
                                << QStringList{"QWidget#LCARS_mode{",
                                               image(":/LCARS/LCARSBig-Mode.png")}
                                << QStringList{};
    QTest::newRow("LCARS field") << "le_LCARS_Year"
                                 << QStringList{"font: normal 16pt " + lcarsSheetFonts,
                                                "color: rgb(0, 0, 0)"}
                                 << QStringList{"{"};
    QTest::newRow("LCARS read-out")
        << "labelTime_LCARS_Small" << QStringList{"font: normal 106pt " + lcarsSheetFonts, orange}
        << QStringList{};
    QTest::newRow("LCARS mini read-out")
        << "labelTime_LCARS_Mini" << QStringList{"font: normal 32pt " + lcarsSheetFonts, orange}
        << QStringList{};
    QTest::newRow("LCARS title bar")
        << "labelTitleBar_Big" << QStringList{"background-color: rgb(177, 149, 122)"}
        << QStringList{};
    // The arrows are sized in pixels, not points, which is why their row in fonts_data() has a
    // pixel size of 14 and a point size of -1.
    QTest::newRow("LCARS precision arrow")
        << "pb_LCARS_PrecisionIncrease"
        << QStringList{"font: normal 14px \"Times New Roman\", \"Arial\", \"Serif\", "
                       "\"Sans-Serif\""}
        << QStringList{"background"};
    QTest::newRow("LCARS panel key")
        << "pb_LCARS_Display" << QStringList{image(":/LCARS/DISPLAY.png")} << QStringList{};
    // Nothing is required to be present; the row only rules out an image and a colour, so that the
    // key lets the page's picture show through.
    QTest::newRow("LCARS click area")
        << "pb_LCARS_Collapse" << QStringList{} << QStringList{"url(", "rgb("};
    QTest::newRow("LCARS theme marker")
        << "label_LCARS_MODE___ENT_display" << QStringList{"background-color: rgb(255, 255, 153)"}
        << QStringList{"{"};
    QTest::newRow("LCARS time-type display")
        << "label_LCARS_MODE_Time_Type_display"
        << QStringList{"QLabel#label_LCARS_MODE_Time_Type_display{",
                       "font: normal 18pt " + lcarsSheetFonts, "color: rgb(255, 204, 0)"}
        << QStringList{};
    QTest::newRow("LCARS precision display")
        << "label_LCARS_MODE_Precision_display"
        << QStringList{"QLabel#label_LCARS_MODE_Precision_display{",
                       "font: normal 18pt " + lcarsSheetFonts, "color: rgb(255, 255, 153)"}
        << QStringList{};

    // The TOS pages start with their Earth look.
    QTest::newRow("tossmall") << "tossmall"
                              << QStringList{"QWidget#tossmall{background-image: "
                                             "url(:/TOS/TOS-Small-Earth.png); "
                                             "background-repeat: no-repeat;}"}
                              << QStringList{};
    QTest::newRow("tosbig") << "tosbig"
                            << QStringList{"QWidget#tosbig{", image(":/TOS/TOS-Big-Earth.png")}
                            << QStringList{noRepeat};
    QTest::newRow("tosmini") << "tosmini"
                             << QStringList{"QWidget#tosmini{", image(":/TOS/TOS-Mini-Earth.png")}
                             << QStringList{};
    QTest::newRow("TOS_empty") << "TOS_empty" << QStringList{"QWidget#TOS_empty{", black}
                               << QStringList{"url("};
    QTest::newRow("TOS_display") << "TOS_display"
                                 << QStringList{"QWidget#TOS_display{",
                                                image(":/TOS/TOSBig-Display.png")}
                                 << QStringList{};
    // The bare word "color" as absent text rules out a background colour as well as a text colour,
    // since "background-color" contains it.
    QTest::newRow("TOS digits") << "labelTime_TOS_Big_HHMM"
                                << QStringList{"38pt \"Century Gothic\""} << QStringList{"color"};
    QTest::newRow("TOS Earth date")
        << "labelDate_TOS_Big_Earth" << QStringList{"26pt \"Corporate Condensed\""}
        << QStringList{"color"};
    QTest::newRow("TOS name") << "labelProgramName_TOS_Small"
                              << QStringList{"19pt \"Corporate Condensed\"", white}
                              << QStringList{};
    QTest::newRow("TOS mini read-out")
        << "labelTime_TOS_Mini"
        << QStringList{"19pt \"Corporate Condensed\"", "color: rgb(0, 0, 0)"} << QStringList{};
    QTest::newRow("TOS field") << "le_TOS_Minute"
                               << QStringList{"QLineEdit#le_TOS_Minute{",
                                              "background-color: rgb(218, 220, 229)", cc16,
                                              "padding-left:3px;"}
                               << QStringList{};
    QTest::newRow("TOS marble key")
        << "pb_TOS_CONVERT_Seconds" << QStringList{image(":/TOS/Marble_Button-Salad-ON.png")}
        << QStringList{};
    QTest::newRow("TOS convert key")
        << "pb_TOS_CONVERT_Convert_Stardate" << QStringList{image(":/TOS/cnvrt_button_purple.png")}
        << QStringList{};
    QTest::newRow("TOS switch") << "pb_TOS_DISPLAY_Time_Type"
                                << QStringList{image(":/TOS/Switch-ON.png")} << QStringList{};
    QTest::newRow("TOS lamp") << "label_TOS_MODE_Time_ST"
                              << QStringList{image(":/TOS/Red_Light-ON.png")} << QStringList{};
    QTest::newRow("TOS save") << "pb_TOS_MODE_SAVE"
                              << QStringList{image(":/TOS/Save_Button-ON.png")} << QStringList{};
    QTest::newRow("TOS info key") << "pb_TOS_DISPLAY_Stardate_Spec"
                                  << QStringList{image(":/TOS/wbutton_stardtespecs.png")}
                                  << QStringList{};
    QTest::newRow("TOS precision digit")
        << "label_TOS_MODE_Precision" << QStringList{cc16} << QStringList{};

    QTest::newRow("entsmall") << "entsmall"
                              << QStringList{"QWidget#entsmall{", image(":/ENT/ENT-Small.png"),
                                             noRepeat}
                              << QStringList{};
    QTest::newRow("entbig") << "entbig"
                            << QStringList{"QWidget#entbig{", image(":/ENT/ENT-Big.png")}
                            << QStringList{noRepeat};
    QTest::newRow("ENT_mode") << "ENT_mode" << QStringList{"QWidget#ENT_mode{", black}
                              << QStringList{"url("};
    QTest::newRow("ENT read-out") << "labelTime_ENT_Big"
                                  << QStringList{"40pt \"Corporate Condensed\"", white}
                                  << QStringList{};
    QTest::newRow("ENT status") << "labelSubframe_ENT_Status" << QStringList{cc9, white}
                                << QStringList{};
    // The corner image tells two groups of keys apart: the display page's keys tested here use the
    // black corner, the mode page's keys below the white one. This row also checks that the other
    // corner is not used.
    QTest::newRow("ENT window key")
        << "pb_ENT_DISPLAY_Full_main"
        << QStringList{blackCorner, noRepeat, "background-color: rgb(255, 255, 51)", cc16}
        << QStringList{"{", whiteCorner};
    QTest::newRow("ENT info key") << "pb_ENT_DISPLAY_Credit_main"
                                  << QStringList{blackCorner, "background-color: rgb(255, 153, 0)",
                                                 cc16}
                                  << QStringList{};
    QTest::newRow("ENT theme key")
        << "pb_ENT_MODE_Theme_TOS_main"
        << QStringList{whiteCorner, noRepeat, "background-color: rgb(0, 153, 255)", cc16}
        << QStringList{};
    QTest::newRow("ENT save-on-exit key")
        << "pb_ENT_MODE_SaveOnExit_main"
        << QStringList{whiteCorner, "background-color: rgb(102, 51, 204)", cc16} << QStringList{};
    QTest::newRow("ENT state key")
        << "pb_ENT_MODE_Time_Type_main"
        << QStringList{whiteCorner, "background-color: rgb(51, 204, 255)", cc16} << QStringList{};
    QTest::newRow("ENT caption") << "pb_ENT_MODE_SaveOnExit_sub"
                                 << QStringList{"background-color: rgb(204, 204, 204)", cc9}
                                 << QStringList{"url("};
    QTest::newRow("ENT dark caption")
        << "pb_ENT_DISPLAY_Precision_sub"
        << QStringList{"background-color: rgb(102, 102, 102)", cc9} << QStringList{"url("};
    QTest::newRow("ENT convert caption")
        << "pb_ENT_CONVERT_Convert_Stardate_sub"
        << QStringList{"background-color: rgb(255, 255, 51)", cc9} << QStringList{};
    // The stardate field places its corner image at the right top. Without a position Qt puts a
    // background image at the left top, and the "ENT field" row below requires that the other kind
    // of field sets none.
    QTest::newRow("ENT stardate field")
        << "le_ENT_Stardate" << QStringList{"QLineEdit#le_ENT_Stardate{",
                                            whiteCorner,
                                            noRepeat,
                                            "background-position: right top",
                                            "background-color: rgb(0, 153, 255)",
                                            cc16}
        << QStringList{};
    QTest::newRow("ENT field") << "le_ENT_Day"
                               << QStringList{"QLineEdit#le_ENT_Day{", whiteCorner,
                                              "background-color: rgb(255, 255, 51)", cc16}
                               << QStringList{"background-position"};
}

// Reads the sheet set on the widget itself, not what it inherits from its page. On failure the
// message shows the complete sheet next to the piece that was missing or unwanted.
void TestMainForm::styleSheets()
{
    QFETCH(QString, name);
    QFETCH(QStringList, present);
    QFETCH(QStringList, absent);

    QWidget *widget = find(name);
    QVERIFY(widget);
    const QString sheet = widget->styleSheet();
    for (const QString &part : present)
        QVERIFY2(sheet.contains(part), qPrintable(sheet + " lacks " + part));
    for (const QString &part : absent)
        QVERIFY2(!sheet.contains(part), qPrintable(sheet + " has " + part));
}

void TestMainForm::styleSheetsParse()
{
    // The keys that get their image only at run time start without any sheet.
    for (const char *name : {"pb_LCARS_MODE_SizeMini", "pb_LCARS_MODE_SizeSmall",
                             "pb_LCARS_MODE_SizeBig", "pb_LCARS_MODE_SaveOnExit"}) {
        // The name is verified first because the next line uses the pointer without a check of its
        // own.
        QVERIFY(find(name));
        QVERIFY(find(name)->styleSheet().isEmpty());
    }
    // Every sheet of the form is valid style-sheet syntax: Qt parses a sheet when it is set
    // and again when the widget is polished, and warns when it cannot.
    QTest::failOnWarning(
        QRegularExpression("stylesheet", QRegularExpression::CaseInsensitiveOption));
    // The host from init() was built before warnings were made to fail the test, so anything
    // reported while its sheets were set has gone by unnoticed. A second form built at this point
    // has its sheets set under the stricter rule.
    QWidget fresh;
    MainWidgetForm form{};
    form.setupUi(&fresh);
    // Must run inside the test as well: sheets on pages that are built here would otherwise not be
    // parsed at all.
    form.buildAllPages();
    const QList<QWidget *> all = fresh.findChildren<QWidget *>();
    // A widget is normally polished when it is first shown, and this form never is. Forcing it
    // makes Qt evaluate the sheets for each widget, including those on pages that are not current.
    for (QWidget *widget : all)
        widget->ensurePolished();
}

// A row with families names what the sheet must produce. A row with an empty family stands for a
// widget that sets no font, and its two size columns are not used.
void TestMainForm::fonts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("families"); // comma-joined; empty: the window's family
    QTest::addColumn<int>("pointSize");    // -1: sized in pixels or not sized by the widget
    QTest::addColumn<int>("pixelSize");

    // Joined without spaces after the commas, because the test joins the families() list with a
    // plain comma before comparing.
    const QString arrowFamilies = QStringLiteral("Times New Roman,Arial,Serif,Sans-Serif");
    QTest::newRow("LCARS small read-out") << "labelTime_LCARS_Small" << lcarsFamily << 106 << -1;
    QTest::newRow("LCARS name") << "labelProgramName_LCARS_Big" << lcarsFamily << 20 << -1;
    QTest::newRow("LCARS field") << "le_LCARS_Stardate" << lcarsFamily << 16 << -1;
    QTest::newRow("LCARS mode display")
        << "label_LCARS_MODE_Time_Type_display" << lcarsFamily << 18 << -1;
    QTest::newRow("LCARS mini read-out") << "labelTime_LCARS_Mini" << lcarsFamily << 32 << -1;
    QTest::newRow("LCARS precision arrow")
        << "pb_LCARS_PrecisionIncrease" << arrowFamilies << -1 << 14;
    QTest::newRow("TOS digits") << "labelTime_TOS_Small" << gothic << 38 << -1;
    QTest::newRow("TOS Earth date") << "labelDate_TOS_Small_Earth" << corporate << 26 << -1;
    QTest::newRow("TOS name") << "labelProgramName_TOS_Big" << corporate << 19 << -1;
    QTest::newRow("TOS field") << "le_TOS_Epoch" << corporate << 16 << -1;
    QTest::newRow("TOS precision") << "label_TOS_DISPLAY_Precision" << corporate << 16 << -1;
    QTest::newRow("TOS mini read-out") << "labelTime_TOS_Mini_HHMM" << corporate << 19 << -1;
    QTest::newRow("ENT read-out") << "labelTime_ENT_Small" << corporate << 40 << -1;
    QTest::newRow("ENT date") << "labelDate_ENT_Big" << corporate << 25 << -1;
    QTest::newRow("ENT mini read-out") << "labelTime_ENT_Mini" << corporate << 22 << -1;
    QTest::newRow("ENT status") << "labelSubframe_ENT_Status" << corporate << 9 << -1;
    QTest::newRow("ENT code key") << "pb_ENT_DISPLAY_Theme_TOS_main" << corporate << 16 << -1;
    QTest::newRow("ENT caption key") << "pb_ENT_DISPLAY_Theme_TOS_sub" << corporate << 9 << -1;
    QTest::newRow("ENT field") << "le_ENT_Epoch" << corporate << 16 << -1;
    QTest::newRow("image key") << "pb_LCARS_Convert" << QString() << -1 << -1;
    QTest::newRow("click area") << "pb_ENT_Mode" << QString() << -1 << -1;
    QTest::newRow("marker") << "label_LCARS_MODE___TOS_display" << QString() << -1 << -1;
    QTest::newRow("marble key") << "pb_TOS_MODE_SAVE" << QString() << -1 << -1;
    QTest::newRow("page") << "tosbig" << QString() << -1 << -1;
    QTest::newRow("option stack") << "stackedWidget_ENT_options" << QString() << -1 << -1;
}

// Checks two layers in turn: the font while the sheets apply, then the widget's own font once they
// are removed. The second part strips sheets from the widget up to the host, which is harmless to
// other rows because init() builds a new form for each.
void TestMainForm::fonts()
{
    QFETCH(QString, name);
    QFETCH(QString, families);
    QFETCH(int, pointSize);
    QFETCH(int, pixelSize);

    QWidget *widget = find(name);
    QVERIFY(widget);
    // Fonts from a style sheet reach widget->font() only when the widget is polished. Nothing is
    // shown here, so without this call the widget's own font would be compared instead.
    widget->ensurePolished();
    const QFont shown = widget->font();
    QCOMPARE(shown.styleStrategy(), QFont::PreferAntialias);
    if (families.isEmpty()) {
        // A widget without a font of its own keeps the window's family and size.
        QCOMPARE(shown.family(), host->font().family());
        QCOMPARE(shown.pointSize(), host->font().pointSize());
        return;
    }

    // The font the style sheet draws with.
    QCOMPARE(shown.families().join(QLatin1Char(',')), families);
    QCOMPARE(shown.weight(), QFont::Normal);
    QVERIFY(!shown.italic());
    // A size of -1 means the row makes no demand on that unit. The arrow row is checked by pixels
    // only: Qt reports -1 as the point size of a font that was sized in pixels.
    if (pointSize > 0)
        QCOMPARE(shown.pointSize(), pointSize);
    if (pixelSize > 0)
        QCOMPARE(shown.pixelSize(), pixelSize);

    // The widget's own font, which shows once no style sheet applies: the same families as
    // one comma-joined family, the same point size; a sheet size in pixels is not copied.
    for (QWidget *w = widget; w; w = w->parentWidget())
        w->setStyleSheet(QString());
    // Read again after the sheets are gone, because the copy in "shown" still describes the styled
    // font and does not follow the widget.
    const QFont own = widget->font();
    QCOMPARE(own.family(), families);
    // For "LCARS name" this is 20. For the arrow, whose row has -1, the widget's own font sets no
    // size, so it must match its parent's point size.
    QCOMPARE(own.pointSize(),
             pointSize > 0 ? pointSize : widget->parentWidget()->font().pointSize());
    QCOMPARE(own.weight(), QFont::Normal);
    QVERIFY(!own.italic());
    QCOMPARE(own.styleStrategy(), QFont::PreferAntialias);
}

// Goes through the complete tree instead of a table, so a widget added to the form later is
// covered without a new row.
void TestMainForm::everyWidgetDrawsAntialiased()
{
    QList<QWidget *> all = host->findChildren<QWidget *>();
    // findChildren() returns descendants only, so the window itself has to be added by hand.
    all << host.get();
    for (QWidget *widget : std::as_const(all)) {
        // The form gives each widget a font, its own or the window's base font, so nothing
        // depends on fonts reaching children through the style-sheeted pages.
        QVERIFY2(widget->testAttribute(Qt::WA_SetFont), qPrintable(widget->objectName()));
        // Polishing can replace the font with one from a sheet. The strategy has to survive that
        // step, so it is read afterwards.
        widget->ensurePolished();
        // The strategy is a set of flags. Testing the single bit accepts a font that carries other
        // flags too, where fonts() demands an exact match.
        QVERIFY2(widget->font().styleStrategy() & QFont::PreferAntialias,
                 qPrintable(widget->objectName()));
    }
}

// Texts and formats as they are before any clock update has run: some read-outs start empty and
// one holds a sample value. The last column tells whether the label is fixed to plain text.
void TestMainForm::texts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<bool>("plain");

    const int c = int(centred);
    QTest::newRow("LCARS big read-out sample") << "labelTime_LCARS_Big"
                                               << "-37551.09" << c << false;
    QTest::newRow("LCARS small read-out empty") << "labelTime_LCARS_Small"
                                                << "" << c << false;
    QTest::newRow("LCARS epoch caption") << "labelDate_LCARS_Small"
                                         << "EPOCH:" << c << false;
    QTest::newRow("LCARS name") << "labelProgramName_LCARS_Small"
                                << "TOVIMAR" << c << true;
    QTest::newRow("LCARS increase") << "pb_LCARS_PrecisionIncrease"
                                    << "+" << c << true;
    // The caption is the character U+2212, built from its code. An ordinary hyphen looks much the
    // same but would fail the comparison.
    QTest::newRow("LCARS decrease, minus sign")
        << "pb_LCARS_PrecisionDecrease" << QString(QChar(0x2212)) << c << true;
    QTest::newRow("LCARS mode display") << "label_LCARS_MODE_Precision_display"
                                        << "" << c << false;
    QTest::newRow("TOS name") << "labelProgramName_TOS_Big"
                              << "TOVIMAR" << c << true;
    QTest::newRow("TOS read-out") << "labelTime_TOS_Big"
                                  << "" << c << false;
    QTest::newRow("TOS precision") << "label_TOS_MODE_Precision"
                                   << "" << c << false;
    // The only row that is not centred: a text of two lines, split by a newline, that starts in
    // the top left corner of its label.
    QTest::newRow("ENT status") << "labelSubframe_ENT_Status"
                                << "Select\nWindow" << int(Qt::AlignLeft | Qt::AlignTop) << false;
    QTest::newRow("ENT caption line") << "labelTime_ENT_Big_Time"
                                      << "" << c << false;
    QTest::newRow("ENT window code") << "pb_ENT_DISPLAY_Full_main"
                                     << "05-975" << c << false;
    QTest::newRow("ENT state code empty") << "pb_ENT_MODE_Precision_main"
                                          << "" << c << false;
    QTest::newRow("ENT mode code") << "pb_ENT_MODE_SizeBig_main"
                                   << "05-840" << c << false;
    QTest::newRow("ENT caption") << "pb_ENT_MODE_SaveOnExit_sub"
                                 << "SAVE ON EXIT" << c << false;
    QTest::newRow("ENT display caption") << "pb_ENT_DISPLAY_Stardate_Spec_sub"
                                         << "STRDT SPEC" << c << false;
    QTest::newRow("ENT convert code") << "pb_ENT_CONVERT_Convert_Stardate_main"
                                      << "05-254" << c << false;
    QTest::newRow("ENT convert caption") << "pb_ENT_CONVERT_Convert_Earthdate_sub"
                                         << "CNV TIME" << c << false;
    QTest::newRow("ENT field caption") << "pb_ENT_Seconds"
                                       << "SECONDS" << c << false;
}

// The keys in the table are looked up as QLabel too, so the test also relies on ButtonLabel being
// a kind of QLabel; otherwise find() would return null for them.
void TestMainForm::texts()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(int, alignment);
    QFETCH(bool, plain);

    auto *label = find<QLabel>(name);
    QVERIFY(label);
    QCOMPARE(label->text(), text);
    QCOMPARE(int(label->alignment()), alignment);
    // With AutoText a label decides from its content whether to treat it as rich text. The rows
    // marked plain must be fixed to PlainText, so that markup characters in them would be shown as
    // they are.
    QCOMPARE(label->textFormat(), plain ? Qt::PlainText : Qt::AutoText);
}

// Length limits and input hints differ by theme: the LCARS fields carry hints for on-screen
// keyboards and two of them a limit, while those of TOS and ENT keep Qt's default for both.
void TestMainForm::lineEdits_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<int>("hints");

    const int unlimited = 32767; // QLineEdit's own default
    const int number = Qt::ImhDigitsOnly | Qt::ImhFormattedNumbersOnly;
    const int digits = Qt::ImhDigitsOnly;

    QTest::newRow("le_LCARS_Stardate") << "le_LCARS_Stardate" << 12 << int(right) << number;
    QTest::newRow("le_LCARS_Epoch") << "le_LCARS_Epoch" << 5 << int(right) << number;
    // Year is the one field that combines the number hints with a preference for digits and no
    // word prediction, so it cannot share the loop below.
    QTest::newRow("le_LCARS_Year") << "le_LCARS_Year" << unlimited << int(right)
                                   << int(number | Qt::ImhPreferNumbers | Qt::ImhNoPredictiveText);
    for (const char *field : {"Month", "Day", "Hour", "Minute", "Seconds"}) {
        const QString name = QStringLiteral("le_LCARS_") + field;
        QTest::newRow(qPrintable(name)) << name << unlimited << int(right) << digits;
    }
    for (const QString &name : fieldsOf("TOS")) {
        // Within TOS only Stardate and Epoch are right-aligned: "le_TOS_Epoch" matches here, while
        // "le_TOS_Year" does not and is expected to be centred.
        const bool rightAligned = name.endsWith("Stardate") || name.endsWith("Epoch");
        QTest::newRow(qPrintable(name))
            << name << unlimited << int(rightAligned ? right : centred) << int(Qt::ImhNone);
    }
    for (const QString &name : fieldsOf("ENT"))
        QTest::newRow(qPrintable(name)) << name << unlimited << int(centred) << int(Qt::ImhNone);
}

// Checks the properties first and then types into the field, since the typing replaces the initial
// "0" that the first comparison needs.
void TestMainForm::lineEdits()
{
    QFETCH(QString, name);
    QFETCH(int, maxLength);
    QFETCH(int, alignment);
    QFETCH(int, hints);

    auto *edit = find<QLineEdit>(name);
    QVERIFY(edit);
    QCOMPARE(edit->text(), QStringLiteral("0"));
    QVERIFY(!edit->hasFrame());
    QCOMPARE(edit->maxLength(), maxLength);
    QCOMPARE(int(edit->alignment()), alignment);
    QCOMPARE(int(edit->inputMethodHints()), hints);

    // The limit applies to what the user types.
    edit->clear();
    // Forty digits go beyond both real limits, so 12 remain in le_LCARS_Stardate and 5 in
    // le_LCARS_Epoch. In the other fields all 40 must arrive, which also shows that no validator
    // or input mask cuts them short.
    QTest::keyClicks(edit, QString(40, QLatin1Char('7')));
    QCOMPARE(edit->text().size(), qMin(40, maxLength));
}

// The focus chain is a ring through the widgets of the window, shown or not. Walking it once from
// the host and keeping just the line edits must give the eight fields of LCARS, then TOS, then
// ENT, 24 names in total.
void TestMainForm::tabChain()
{
    const QStringList expected = fieldsOf("LCARS") + fieldsOf("TOS") + fieldsOf("ENT");

    QStringList chain;
    for (QWidget *w = host->nextInFocusChain(); w && w != host.get(); w = w->nextInFocusChain()) {
        if (qobject_cast<QLineEdit *>(w))
            chain << w->objectName();
        // Stops the walk as soon as a 25th field turns up. A ring that passes through fields but
        // never returns to the host would otherwise keep the loop going for ever.
        QVERIFY(chain.size() <= expected.size());
    }
    QCOMPARE(chain, expected);

    // Between two consecutive fields nothing else takes the focus by Tab.
    for (int i = 0; i + 1 < expected.size(); ++i) {
        // The comparison above has shown that the names exist and follow one another in the chain,
        // so the pointers are not checked again and the inner walk is sure to reach the next
        // field.
        QWidget *next = find(expected.at(i + 1));
        for (QWidget *w = find(expected.at(i))->nextInFocusChain(); w != next;
             w = w->nextInFocusChain()) {
            // Tests the Tab bit alone. A widget that takes the focus by click only may stand
            // between two fields; one with StrongFocus may not, because that policy includes Tab.
            QVERIFY2(!(w->focusPolicy() & Qt::TabFocus), qPrintable(w->objectName()));
        }
    }
}

// The page numbers are positions in the main stack, which lists small, big and mini for each
// theme: 1, 4 and 7 are the big pages, the ones that hold an option stack.
void TestMainForm::tabMovesThroughShownPanel_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("optionStack");
    QTest::addColumn<QString>("theme");

    QTest::newRow("LCARS") << 1 << "stackedWidget_LCARS_options"
                           << "LCARS";
    QTest::newRow("TOS") << 4 << "stackedWidget_TOS_options"
                         << "TOS";
    QTest::newRow("ENT") << 7 << "stackedWidget_ENT_options"
                         << "ENT";
}

// Complements tabChain(), which reads the chain without showing anything. Here real Tab presses
// move the focus, so visibility, enabled state and focus policy take part.
void TestMainForm::tabMovesThroughShownPanel()
{
    QFETCH(int, page);
    QFETCH(QString, optionStack);
    QFETCH(QString, theme);

    ui->stackedWidget->setCurrentIndex(page);
    // Index 1 is the convert page in each option stack. It has to be current before the focus is
    // set, since fields on a hidden page cannot take it.
    find<QStackedWidget>(optionStack)->setCurrentIndex(1);
    host->show();
    // QApplication::focusWidget() stays null while the window is not active, so the test waits for
    // that before it gives the first field the focus.
    QVERIFY(QTest::qWaitForWindowActive(host.get()));

    const QStringList fields = fieldsOf(theme);
    find(fields.first())->setFocus(Qt::OtherFocusReason);
    for (int i = 1; i < fields.size(); ++i) {
        // The key goes to whichever widget has the focus now, so each press starts where the
        // previous one landed. Eight fields take seven presses, and the step out of the last field
        // is not part of the test.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // Comes before the name is read, because a Tab that leaves no widget focused would make
        // the next line dereference null.
        QVERIFY(QApplication::focusWidget());
        QCOMPARE(QApplication::focusWidget()->objectName(), fields.at(i));
    }
}

// The grid has 4 columns and 3 rows. The 12 pairs of the display page fill it completely, while
// the mode page's 10 pairs leave two cells free.
void TestMainForm::entGrid_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<int>("pairs");

    QTest::newRow("ENT_display") << "ENT_display" << 12;
    QTest::newRow("ENT_mode") << "ENT_mode" << 10;
}

// Works from the code keys, named "_main", and derives the caption's name and place from each. The
// tests of single widgets in widgets_data() cover a few of these keys; this one covers the whole
// panel.
void TestMainForm::entGrid()
{
    QFETCH(QString, page);
    QFETCH(int, pairs);

    QWidget *panel = find(page);
    QVERIFY(panel);
    const QList<QWidget *> keys = panel->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    // Each pair is two widgets, so the display page has 24 direct children. A stray widget on the
    // panel changes the count and fails here.
    QCOMPARE(keys.size(), 2 * pairs);

    // Columns are 110 apart, which is the key width of 100 plus a gap of 10. Rows are 60 apart: 35
    // for the code, 2 free, 13 for the caption and a gap of 10.
    const QList<int> columns = {2, 112, 222, 332};
    const QList<int> rows = {10, 70, 130};
    QList<QPoint> cells;
    for (QWidget *code : keys) {
        // Captions are skipped here because each is reached through its code key further down.
        if (!code->objectName().endsWith("_main"))
            continue;
        QString captionName = code->objectName();
        // The pattern is anchored to the end, so only the suffix changes:
        // "pb_ENT_MODE_SizeMini_main" becomes "pb_ENT_MODE_SizeMini_sub".
        captionName.replace(QRegularExpression("_main$"), "_sub");
        QWidget *caption = panel->findChild<QWidget *>(captionName);
        QVERIFY2(caption, qPrintable(captionName));

        const QRect c = code->geometry();
        QVERIFY2(columns.contains(c.x()) && rows.contains(c.y()), qPrintable(code->objectName()));
        QCOMPARE(c.size(), QSize(100, 35));
        // QRect::bottom() is the last row inside the rectangle, y + height - 1. For a code at y 10
        // that is 44, so the caption must start at 47, with rows 45 and 46 left free.
        QCOMPARE(caption->geometry(), QRect(c.x(), c.bottom() + 3, 100, 13));
        // Two codes in the same cell would each pass the position check, so the corners used so
        // far are kept and compared.
        QVERIFY(!cells.contains(c.topLeft()));
        cells << c.topLeft();
    }
    // Proves that the expected number of codes was really visited. Without it, a change in the
    // "_main" suffix would make the loop skip everything and still pass.
    QCOMPARE(cells.size(), pairs);
}

// Includes the convert page, which has wide fields off the common grid and so is not covered by
// entGrid().
void TestMainForm::entPanelsDoNotOverlap_data()
{
    QTest::addColumn<QString>("page");
    for (const char *page : {"ENT_convert", "ENT_display", "ENT_mode"})
        QTest::newRow(page) << QString(page);
}

void TestMainForm::entPanelsDoNotOverlap()
{
    QFETCH(QString, page);

    QWidget *panel = find(page);
    QVERIFY(panel);
    const QList<QWidget *> keys = panel->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    // With no children the loops below would have nothing to check and the test would pass without
    // testing anything.
    QVERIFY(!keys.isEmpty());
    for (int i = 0; i < keys.size(); ++i) {
        // The panel is as large as its option stack.
        QVERIFY(QRect(QPoint(), panel->parentWidget()->size()).contains(keys.at(i)->geometry()));
        // Starts after i, so each pair is compared once and no widget is compared with itself.
        for (int j = i + 1; j < keys.size(); ++j) {
            // Rectangles that merely touch do not intersect: one that covers x 2 to 101 may have a
            // neighbour that starts at 102. They have to share at least one pixel to fail.
            QVERIFY2(!keys.at(i)->geometry().intersects(keys.at(j)->geometry()),
                     qPrintable(keys.at(i)->objectName() + " / " + keys.at(j)->objectName()));
        }
    }
}

// Supplies main() with a QApplication, which must exist before a widget can be created, and runs
// the slots of the class. The class is declared in this source file, so the moc output for its
// Q_OBJECT macro is included below.
QTEST_MAIN(TestMainForm)
#include "tst_mainform.moc"
