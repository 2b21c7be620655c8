// Fitting the TOS and ENT full-screen pages, drawn for an 800 x 600 screen, to the real one:
// everything moves and grows in steps of 200 (TOS, ENT text) or 100 (ENT columns) pixels of
// screen height above 600, so the type grows with the screen.
#include "ui_widget_full.h"
#include "widget_full.h"

#include <QScreen>
#include <array>

namespace {

// The last pixel row and column of a widget.
int bottom(const QWidget *widget)
{
    return widget->y() + widget->height() - 1;
}
int right(const QWidget *widget)
{
    return widget->x() + widget->width() - 1;
}

QString heavyType(const char *colour, int px)
{
    return QStringLiteral("color: %1; font: 900 %2px \"Corporate Condensed\";")
        .arg(QLatin1String(colour))
        .arg(px);
}

} // namespace

void Widget_Full::fitTosPageToScreen(QWidget *screenOwner)
{
    const QRect screen = screenShowing(screenOwner)->geometry();
    const int W = screen.width();
    const int q = (screen.height() - 600) / 200;

    QLabel *title = ui->label_TOS_Title;
    title->move(0, 40 * q + 39);
    title->resize(W, 20 * q + 21);
    title->setStyleSheet(heavyType("rgb(255, 255, 255)", 20 * q + 21)); // as high as the label

    QLabel *logo = ui->logoUFP_TOS;
    logo->move((W - logo->width()) / 2, bottom(title) + 40 * q + 21);

    // The two panels lie on top of each other; the hidden one moves too.
    for (QLabel *panel : {ui->label_TOS_Stardate, ui->label_TOS_Earth})
        panel->move((W - panel->width()) / 2, bottom(logo) + 40 * q + 11);

    const QPoint stardatePanel = ui->label_TOS_Stardate->pos();
    ui->label_TOS_Time->move(stardatePanel + QPoint(35, 30));
    ui->label_TOS_Date->move(stardatePanel + QPoint(425, 30));

    const QPoint earthPanel = ui->label_TOS_Earth->pos();
    ui->label_TOS_HHMM->move(earthPanel + QPoint(35, 30));
    ui->label_TOS_SS->move(earthPanel + QPoint(225, 30));
    ui->label_TOS_Earth_Date->move(earthPanel + QPoint(355, 30));
}

void Widget_Full::fitEntPageToScreen(QWidget *screenOwner)
{
    const QRect screen = screenShowing(screenOwner)->geometry();
    const int W = screen.width();
    const int H = screen.height();
    const int a = (H - 600) / 200;
    const int C = (H - 600) / 100;

    // The frame: four corners, the edges between them stretched (their pictures tile).
    ui->ENT_Top_Left->move(0, 0);
    ui->ENT_Top_Right->move(W - 80, 0);
    ui->ENT_Top_Center->resize(W - 160, ui->ENT_Top_Center->height());
    ui->ENT_Middle_Left->resize(ui->ENT_Middle_Left->width(), H - 160);
    ui->ENT_Middle_Left->move(0, 80);
    ui->ENT_Middle_Right->resize(ui->ENT_Middle_Right->width(), H - 160);
    ui->ENT_Middle_Right->move(W - 80, 80);
    ui->ENT_Bottom_Left->move(0, H - 80);
    ui->ENT_Bottom_Right->move(W - 80, H - 80);
    ui->ENT_Bottom_Center->resize(W - 160, ui->ENT_Bottom_Center->height());
    ui->ENT_Bottom_Center->move(80, H - 80);
    ui->ENT_Exit->move(15, H - 67); // over the key drawn in the bottom-left corner

    // The text band starts at x 60 and is W - 93 wide.
    const int band = W - 93;
    QLabel *title = ui->label_ENT_Title;
    title->move(60, 40 * a + 100);
    title->resize(band, 20 * a + 70);
    title->setStyleSheet(heavyType("rgb(0, 153, 255)", 20 * a + 70));

    const int rowHeight = 5 * a + 30;
    const QString rowStyle =
        QStringLiteral("color: rgb(0, 153, 255); font: %1px \"Corporate Condensed\";")
            .arg(rowHeight);
    const int rowGap = 5 * a / 2 + 10;
    QLabel *above = title;
    int gap = 30 * a + 40; // below the title
    for (QLabel *row :
         {ui->label_ENT_Time, ui->label_ENT_Date, ui->label_ENT_Sync, ui->label_ENT_Beacon}) {
        row->move(60, bottom(above) + gap + 1);
        row->resize(band, rowHeight);
        row->setStyleSheet(rowStyle);
        above = row;
        gap = rowGap;
    }

    // The columns: 10 pixels apart, with a wider gap of 60 pixels after the fourth.
    const std::array<QLabel *, 8> columns{ui->label_0, ui->label_1, ui->label_2, ui->label_3,
                                          ui->label_4, ui->label_5, ui->label_6, ui->label_7};
    const std::array<int, 8> widthAtSmallest{70, 30, 30, 30, 50, 70, 70, 50};
    const QString columnStyle = heavyType("rgb(255, 0, 0)", C + 12);
    int columnsWidth = 0;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        columns[i]->setStyleSheet(columnStyle);
        columns[i]->ensurePolished(); // takes the style's font now, to measure its lines
        // The box grows by 4 pixels a step, slower than its type on tall screens: it is
        // never less than the lines of numbers the column shows (a column keeps its count).
        const QString text = columns[i]->text();
        const int lines =
            int(text.count(QLatin1Char('\n'))) + (text.endsWith(QLatin1Char('\n')) ? 0 : 1);
        const int linesHeight = lines * columns[i]->fontMetrics().lineSpacing();
        columns[i]->resize(4 * C + widthAtSmallest[i], qMax(4 * C + 90, linesHeight));
        columnsWidth += columns[i]->width();
    }
    // The block, gaps included, is centred in the text band.
    const int blockWidth = columnsWidth + 6 * 10 + 60;
    columns[0]->move((band - blockWidth) / 2 + 60, bottom(ui->label_ENT_Beacon) + 4 * C + 41);
    for (std::size_t i = 1; i < columns.size(); ++i) {
        const int spacing = i == 4 ? 60 : 10;
        columns[i]->move(right(columns[i - 1]) + spacing + 1, columns[0]->y());
    }
}
