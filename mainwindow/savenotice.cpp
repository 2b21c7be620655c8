/*
 * Builds a frameless tool window from one row of a style table, centres it on the clock and moves
 * it inside the available screen area. A click, a key or the timer each just call close(), so
 * closeEvent() is the one place that announces the end. The notice then deletes itself, so whoever
 * creates it must use new and keep no pointer past dismissed().
 */
#include "savenotice.h"

#include <QDir>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <utility>

namespace {

// Each look's manner: LCARS a red-alert bar on black, TOS a lit red lamp on a grey console
// panel, ENT an amber status bar in a rounded grey frame.
struct NoticeStyle
{
    // The rule names the class, so the border and background stay off the labels inside.
    const char *frame;
    const char *header;
    const char *reason;
    const char *detail;
    const char *lamp; // an image beside the header, or null
};

// The theme's numeric value is the row index, with no range check, so the rows must keep the order
// of the enum. The table is static, which keeps the returned reference valid.
const NoticeStyle &noticeStyle(Theme theme)
{
    static const NoticeStyle styles[] = {
        {"SaveNotice { background-color: black; border: 4px solid rgb(255, 153, 0);"
         " border-radius: 22px; }",
         "background-color: rgb(204, 68, 68); color: black; border-radius: 14px;"
         " padding: 4px 18px; font: 24px \"LCARS\";",
         "color: rgb(255, 153, 0); font: 22px \"LCARS\";",
         "color: rgb(255, 204, 153); font: 16px \"LCARS\";", nullptr},
        {"SaveNotice { background-color: rgb(38, 38, 40); border: 3px solid rgb(150, 150, 155);"
         " border-radius: 6px; }",
         "color: white; font: 18px \"Century Gothic\";",
         "color: rgb(235, 235, 235); font: 15px \"Century Gothic\";",
         "color: rgb(170, 170, 175); font: 12px \"Century Gothic\";", ":/TOS/Red_Light-ON.png"},
        {"SaveNotice { background-color: black; border: 3px solid rgb(204, 204, 204);"
         " border-radius: 12px; }",
         "background-color: rgb(255, 153, 0); color: black; padding: 3px 10px;"
         " font: 18px \"Corporate Condensed\";",
         "color: white; font: 17px \"Corporate Condensed\";",
         "color: rgb(204, 204, 204); font: 13px \"Corporate Condensed\";", nullptr},
    };
    return styles[static_cast<int>(theme)];
}

QLabel *styledLabel(const QString &text, const char *style, const char *name)
{
    // Created without a parent; the layout it is added to hands it to the notice.
    auto *label = new QLabel(text);
    label->setObjectName(QLatin1String(name));
    label->setStyleSheet(QLatin1String(style));
    label->setWordWrap(true);
    return label;
}

} // namespace

SaveNotice::SaveNotice(QWidget *clock, Theme theme, const QString &reason, const QString &filePath,
                       bool atExit)
    : QFrame(clock, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("saveNotice"));
    setAttribute(Qt::WA_DeleteOnClose);
    // Showing the notice leaves the keyboard focus where it was, so it gets keys only once it has
    // been activated, by Tab or otherwise.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::StrongFocus);
    const NoticeStyle &style = noticeStyle(theme);
    setStyleSheet(QLatin1String(style.frame));
    setWindowTitle(QStringLiteral("Settings not saved"));
    setAccessibleName(windowTitle());

    auto *header = new QHBoxLayout;
    if (style.lamp) {
        auto *lamp = new QLabel;
        lamp->setPixmap(QPixmap(QLatin1String(style.lamp)));
        header->addWidget(lamp);
    }
    header->addWidget(styledLabel(atExit ? QStringLiteral("SETTINGS NOT SAVED AT EXIT")
                                         : QStringLiteral("SETTINGS NOT SAVED"),
                                  style.header, "saveNoticeHeader"),
                      1);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(22, 18, 22, 18);
    column->setSpacing(10);
    column->addLayout(header);
    column->addWidget(styledLabel(reason, style.reason, "saveNoticeReason"));
    column->addWidget(
        styledLabel(QDir::toNativeSeparators(filePath), style.detail, "saveNoticeFile"));
    if (atExit)
        column->addWidget(styledLabel(QStringLiteral("THE CLOCK CLOSES WITH THIS NOTE"),
                                      style.detail, "saveNoticeHint"));
    setAccessibleDescription(reason);
    // The width is fixed before adjustSize(), so that the height fits the wrapped text at that
    // width.
    setFixedWidth(440);

    // Over the middle of the clock, kept on its screen.
    adjustSize();
    QRect area(QPoint(), size());
    area.moveCenter(clock->frameGeometry().center());
    if (const QScreen *screen = clock->screen()) {
        const QRect available = screen->availableGeometry();
        // On a screen from 0 to 1919 the left edge goes no further than 1919 - 440 + 1 = 1480. The
        // outer qMax lets the left edge win if the notice is wider than the screen.
        area.moveLeft(qMax(available.left(), qMin(area.left(), available.right() - width() + 1)));
        area.moveTop(qMax(available.top(), qMin(area.top(), available.bottom() - height() + 1)));
    }
    move(area.topLeft());
    // With the notice as its context, the timer is dropped if the notice is deleted sooner.
    QTimer::singleShot(ShownMilliseconds, this, &QWidget::close);
}

void SaveNotice::mousePressEvent(QMouseEvent *)
{
    close();
}

void SaveNotice::keyPressEvent(QKeyEvent *)
{
    close();
}

void SaveNotice::closeEvent(QCloseEvent *event)
{
    QFrame::closeEvent(event);
    // exchange() returns the old flag while setting it, so a second close event emits nothing.
    if (!std::exchange(told, true))
        emit dismissed();
}
