/*
 * Shows the specification and scrolls it by keys or by timer. Each key's slot passes its theme to
 * pressUp(), pressDown() or pressAuto(), which play the cue found in Keys; the first two then move
 * the page that themeTextPage() returns. The timer runs all the while, and autoScroll decides
 * whether a tick moves anything. scrollUp() and scrollDown() are named for the way the text moves,
 * so the DOWN key calls scrollUp().
 */
#include "widget_stardatespec.h"
#include "infotexts.h"
#include "ui_widget_stardatespec.h"

#include <QScrollBar>
#include <QTimer>

namespace {

constexpr int ScrollIntervalMs = 32;
constexpr int JumpPx = 20;
// Where DOWN lands when it wraps: just short of the end, so some text is still in view.
constexpr int WrapBackPx = 10;

struct LookKeys
{
    const char *upCue;
    const char *downCue;
    const char *autoCue;
    const char *autoOnStyle;
    const char *autoOffStyle;
};

// Indexed by Look, so the rows must keep the order of its values. A style here replaces the key's
// whole style sheet, which is why the LCARS rows repeat the font in both states.
constexpr std::array<LookKeys, 3> Keys{{
    {"sounds/lcars-click-accept.wav", "sounds/lcars-click-accept.wav",
     "sounds/lcars-click-accept.wav",
     "font: normal 16pt \"LCARS\", \"Helvetica LT UltraCompressed\";\n"
     "background-image: url(:/LCARS/LCARS-FFCC00-60x30.png);",
     "font: normal 16pt \"LCARS\", \"Helvetica LT UltraCompressed\";\n"
     "background-image: url(:/LCARS/LCARS-FFFF99-60x30.png);"},
    {"sounds/tos-button-3.wav", "sounds/tos-button-1.wav", "sounds/tos-button-4.wav",
     "background-image: url(:/TOS/Marble_Button-Shadow_Green-ON.png);",
     "background-image: url(:/TOS/Marble_Button-Shadow_Green-OFF.png);"},
    {"sounds/ent-click-accept.wav", "sounds/ent-click-accept.wav", "sounds/ent-click-accept.wav",
     "background-image: url(:/ENT/ENT-Button-Auto-On.png);",
     "background-image: url(:/ENT/ENT-Button-Auto-Off.png);"},
}};

} // namespace

Widget_StardateSpec::Widget_StardateSpec(QWidget *parent, QString windowTheme, bool playSounds)
    : InformationDialog(parent, std::move(windowTheme), playSounds), ui(new Ui::Widget_StardateSpec)
{
    ui->setupUi(this);
    // Indexed by Look as well, in the same order as Keys.
    autoKeys = {ui->pb_LCARS_Auto, ui->pb_TOS_Auto, ui->pb_ENT_Auto};
    fillTexts();
    scrollTimer = new QTimer(this);
    setTextPages({ui->tb_LCARS_Specification, ui->tb_TOS_Specification, ui->tb_ENT_Specification});
    showThemePage(ui->stackedWidget);
    connect(scrollTimer, &QTimer::timeout, this, &Widget_StardateSpec::autoScrollTB);
    scrollTimer->start(ScrollIntervalMs);
}

Widget_StardateSpec::~Widget_StardateSpec()
{
    delete ui;
}

void Widget_StardateSpec::fillTexts()
{
    using InfoTexts::DocumentLook;
    ui->tb_LCARS_Specification->setHtml(InfoTexts::specificationDocument(DocumentLook::Lcars));
    ui->tb_TOS_Specification->setHtml(InfoTexts::specificationDocument(DocumentLook::Tos));
    ui->tb_ENT_Specification->setHtml(InfoTexts::specificationDocument(DocumentLook::Tos));
    ui->label_LCARS_Copyright->setText(InfoTexts::rightsNotice(
        QStringLiteral("'LCARS', 'Helvetica LT UltraCompressed'; font-size:16pt")));
    ui->label_ENT_Copyright->setText(
        InfoTexts::rightsNotice(QStringLiteral("'Corporate Condensed'; font-size:10pt")));
}

void Widget_StardateSpec::on_pb_LCARS_Up_clicked()
{
    pressUp(Lcars);
}

void Widget_StardateSpec::on_pb_LCARS_Down_clicked()
{
    pressDown(Lcars);
}

void Widget_StardateSpec::on_pb_TOS_Up_clicked()
{
    pressUp(Tos);
}

void Widget_StardateSpec::on_pb_TOS_Down_clicked()
{
    pressDown(Tos);
}

// ENT has two buttons for each direction, main and sub; both do the same.
void Widget_StardateSpec::on_pb_ENT_Up_main_clicked()
{
    pressUp(Ent);
}

void Widget_StardateSpec::on_pb_ENT_Up_sub_clicked()
{
    pressUp(Ent);
}

void Widget_StardateSpec::on_pb_ENT_Down_main_clicked()
{
    pressDown(Ent);
}

void Widget_StardateSpec::on_pb_ENT_Down_sub_clicked()
{
    pressDown(Ent);
}

void Widget_StardateSpec::on_pb_LCARS_Auto_clicked()
{
    pressAuto(Lcars);
}

void Widget_StardateSpec::on_pb_TOS_Auto_clicked()
{
    pressAuto(Tos);
}

void Widget_StardateSpec::on_pb_ENT_Auto_clicked()
{
    pressAuto(Ent);
}

// UP brings back what was read, DOWN goes on to what follows, as on a page being read.
void Widget_StardateSpec::pressUp(Look look)
{
    playSound(QLatin1String(Keys.at(look).upCue));
    // Lowers the bar's value by 20, so the text moves down and earlier lines return.
    scrollDown(JumpPx);
}

void Widget_StardateSpec::pressDown(Look look)
{
    playSound(QLatin1String(Keys.at(look).downCue));
    scrollUp(JumpPx);
}

void Widget_StardateSpec::pressAuto(Look look)
{
    playSound(QLatin1String(Keys.at(look).autoCue));
    // Flipped before the style is chosen, so the key shows the state just entered.
    autoScroll = !autoScroll;
    autoKeys.at(look)->setStyleSheet(
        QLatin1String(autoScroll ? Keys.at(look).autoOnStyle : Keys.at(look).autoOffStyle));
}

void Widget_StardateSpec::autoScrollTB()
{
    // One step every 32 ms makes about 31 steps a second; a text 620 steps long takes some 20
    // seconds.
    if (autoScroll)
        scrollUp(1);
}

void Widget_StardateSpec::scrollUp(int dy)
{
    QAbstractScrollArea *page = themeTextPage();
    if (!page)
        return;
    QScrollBar *bar = page->verticalScrollBar();
    const int next = bar->value() + dy;
    // With a maximum of 500 and a step of 20, 470 goes to 490, but 480 would reach 500 and returns
    // to the top instead. A text that fits its page stays at the minimum.
    bar->setValue(next >= bar->maximum() ? bar->minimum() : next);
}

void Widget_StardateSpec::scrollDown(int dy)
{
    QAbstractScrollArea *page = themeTextPage();
    if (!page)
        return;
    QScrollBar *bar = page->verticalScrollBar();
    const int next = bar->value() - dy;
    // With a maximum of 500, 30 goes to 10, while 20 would reach 0 and lands on 490. If the
    // maximum is below 10 the result is negative, and setValue() limits it to the minimum.
    bar->setValue(next <= bar->minimum() ? bar->maximum() - WrapBackPx : next);
}
