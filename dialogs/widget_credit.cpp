/*
 * Loads the credits into all three text pages and moves the shown one a step further at each timer
 * tick, about 31 times a second. The timer is a child of the window, so the climb ends with it.
 */
#include "widget_credit.h"
#include "infotexts.h"
#include "ui_widget_credit.h"

#include <QScrollBar>
#include <QTimer>

namespace {
constexpr int ScrollIntervalMs = 32;
}

Widget_Credit::Widget_Credit(QWidget *parent, QString windowTheme, bool playSounds)
    : InformationDialog(parent, std::move(windowTheme), playSounds), ui(new Ui::Widget_Credit)
{
    ui->setupUi(this);
    fillTexts();
    scrollTimer = new QTimer(this);
    setTextPages({ui->tb_LCARS_Credits, ui->tb_TOS_Credits, ui->tb_ENT_Credits});
    showThemePage(ui->stackedWidget);
    connect(scrollTimer, &QTimer::timeout, this, &Widget_Credit::scrollTB);
    scrollTimer->start(ScrollIntervalMs);
}

Widget_Credit::~Widget_Credit()
{
    delete ui;
}

void Widget_Credit::fillTexts()
{
    using InfoTexts::DocumentLook;
    // The document is made for the page's width, so the form must be set up before this runs. ENT
    // shares the TOS document look.
    for (auto [page, look] : {std::pair{ui->tb_LCARS_Credits, DocumentLook::Lcars},
                              std::pair{ui->tb_TOS_Credits, DocumentLook::Tos},
                              std::pair{ui->tb_ENT_Credits, DocumentLook::Tos}})
        page->setHtml(InfoTexts::creditsDocument(look, page->width()));
    ui->label_LCARS_Copyright->setText(
        InfoTexts::legalNotice(QStringLiteral("'LCARS'; font-size:14pt"), 2));
    ui->label_ENT_Copyright->setText(
        InfoTexts::legalNotice(QStringLiteral("'Corporate Condensed'; font-size:10pt"), 3));
}

void Widget_Credit::scrollTB()
{
    QAbstractScrollArea *page = themeTextPage();
    if (!page)
        return;
    QScrollBar *bar = page->verticalScrollBar();
    // With a maximum of 300 the bar goes 299, 300, then 0. A text that fits its page has equal
    // minimum and maximum and stays put.
    bar->setValue(bar->value() != bar->maximum() ? bar->value() + 1 : bar->minimum());
}
