/*
 * Builds the full-screen page of one theme and writes the values handed to updateTime() into its
 * labels. readout() maps a theme name to labels and captions, so both updateTime() overloads work
 * without knowing the pages. The ENT page also runs a timer that takes a column number and a line
 * from the shared generator and pushes the line onto that column's label.
 */
#include "widget_full.h"
#include "numbercolumns.h"
#include "ui_widget_full.h"

#include <QGuiApplication>
#include <QLocale>
#include <QScreen>
#include <QTimer>

namespace {

// These numbers go to setCurrentIndex() through the theme table, so they must follow the order of
// the pages in the form.
enum Page
{
    LcarsPage = 0,
    TosPage = 1,
    EntPage = 2,
};

// No shape: the window covers the whole screen.
const DialogThemeTable fullscreenThemes{{
    {"LCARS", LcarsPage, WindowShape::None, "", "sounds/lcars-open.wav", "sounds/lcars-close.wav"},
    {"TOS", TosPage, WindowShape::None, "", "sounds/tos-button-5.wav", "sounds/tos-button-8.wav"},
    {"ENT", EntPage, WindowShape::None, "", "sounds/ent-open.wav", "sounds/ent-close.wav"},
}};

} // namespace

QScreen *Widget_Full::screenShowing(const QWidget *widget)
{
    QScreen *screen = widget ? widget->screen() : nullptr;
    return screen ? screen : QGuiApplication::primaryScreen();
}

Widget_Full::Widget_Full(QWidget *parent, QString windowTheme, QString windowTimeType,
                         bool playSounds)
    : ThemedDialog(parent, std::move(windowTheme), playSounds, fullscreenThemes, Dragging::Off),
      ui(new Ui::Widget_Full)
{
    ui->setupUi(this);
    // Full screen on the main window's screen, which need not be the primary one.
    setGeometry(screenShowing(parent)->geometry());
    setWindowState(Qt::WindowFullScreen);
    // Seeded at each opening, in any theme, so showings begun in different seconds draw different
    // numbers.
    NumberColumnGenerator::shared().seed(quint32(QDateTime::currentSecsSinceEpoch()));
    // Made for each theme but started for ENT alone.
    generatorTimer = new QTimer(this);

    // The lambda holds references to the constructor's parameters. That works because
    // showThemePage() calls it before returning; it must not be stored for later.
    showThemePage(ui->stackedWidget, [&](const DialogTheme &entry) {
        // LCARS needs no preparation and has no case. On the TOS page "ST" hides the Earth panel
        // and "ET" the stardate panel; another value hides neither.
        switch (entry.page) {
        case TosPage:
            if (windowTimeType == QLatin1String("ST"))
                ui->label_TOS_Earth->hide();
            else if (windowTimeType == QLatin1String("ET"))
                ui->label_TOS_Stardate->hide();
            fitTosPageToScreen(parent);
            break;
        case EntPage:
            // The position in this list is the column number the generator returns, so the order
            // matters. It is filled before the timer starts.
            numberColumns = {ui->label_0, ui->label_1, ui->label_2, ui->label_3,
                             ui->label_4, ui->label_5, ui->label_6, ui->label_7};
            connect(generatorTimer, &QTimer::timeout, this, &Widget_Full::randomGeneratorENT);
            generatorTimer->start(GeneratorIntervalMs);
            fitEntPageToScreen(parent);
            break;
        }
    });
}

Widget_Full::~Widget_Full()
{
    delete ui;
}

Widget_Full::Readout Widget_Full::readout(const QString &theme) const
{
    // Stardate and Earth time share one label here, as do epoch and date, so whichever
    // updateTime() overload ran last is what shows. TOS has separate labels for them.
    if (theme == QLatin1String("LCARS"))
        return {ui->label_LCARS_Time,
                ui->label_LCARS_Date,
                ui->label_LCARS_Time,
                nullptr,
                ui->label_LCARS_Date,
                "STARDATE: ",
                "EPOCH: ",
                "TIME: ",
                ""};
    if (theme == QLatin1String("TOS"))
        return {ui->label_TOS_Time, ui->label_TOS_Date, ui->label_TOS_HHMM, ui->label_TOS_SS,
                ui->label_TOS_Earth_Date};
    if (theme == QLatin1String("ENT"))
        return {
            ui->label_ENT_Time, ui->label_ENT_Date, ui->label_ENT_Time, nullptr, ui->label_ENT_Date,
            "STARDATE: ",       "EPOCH: ",          "TIME: ",           "DATE: "};
    // An unknown theme gives null labels throughout; the others set their main labels together, so
    // callers test just one.
    return {};
}

void Widget_Full::updateTime(StardateDataType stardateTime, EpochDataType epochDate,
                             int stardateTimePrecision, QString settingsWindowTheme)
{
    const Readout labels = readout(settingsWindowTheme);
    if (!labels.stardate)
        return;
    // The texts the main window shows, a stardate that rounds to a whole epoch included.
    StardateValue shown(stardateTime, epochDate);
    shown.setPrecision(stardateTimePrecision);
    labels.stardate->setText(QLatin1String(labels.stardateCaption) + shown.stardateText());
    labels.epoch->setText(QLatin1String(labels.epochCaption) + shown.epochText());
}

void Widget_Full::updateTime(const QDateTime &time, QString windowTheme)
{
    const Readout labels = readout(windowTheme);
    if (!labels.earthTime)
        return;
    // Where the seconds have a face of their own, the time shows hours and minutes only.
    const QString timeFormat =
        labels.seconds ? QStringLiteral("hh:mm") : QStringLiteral("hh:mm:ss");
    // At 14:05:09 LCARS shows "TIME: 14:05:09", while TOS shows "14:05" here and "09" in the
    // seconds label.
    labels.earthTime->setText(QLatin1String(labels.timeCaption) + time.toString(timeFormat));
    if (labels.seconds)
        labels.seconds->setText(time.toString(QStringLiteral("ss")));
    // Month names follow the user's language, in capitals like the rest of the display.
    labels.earthDate->setText(QLatin1String(labels.dateCaption) +
                              QLocale().toString(time, QStringLiteral("MMM d, yyyy")).toUpper());
}

void Widget_Full::randomGeneratorENT()
{
    const auto [column, line] = NumberColumnGenerator::shared().next();
    // value() gives null for an index outside the list, where operator[] would not be allowed.
    QLabel *label = numberColumns.value(column);
    if (label)
        label->setText(pushColumnLine(label->text(), line));
}

// Connected by setupUi() through its name, so button and slot must be renamed together.
void Widget_Full::on_ENT_Exit_clicked()
{
    closeWindow();
}
