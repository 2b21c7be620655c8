#include "buttonlabel.h"
#include "keyaccessible.h"

#include <QKeyEvent>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>

namespace {

// A frame in each look's own manner, inside the key so that it never spills onto its
// neighbours: LCARS a white rounded outline, TOS an amber console frame, ENT a red one like its
// status lights.
struct FocusMark
{
    const char *prefix;
    QColor colour;
    qreal radius;
};
const FocusMark focusMarks[] = {
    {"pb_LCARS_", QColor(255, 255, 255), 5.0},
    {"pb_TOS_", QColor(255, 204, 0), 0.0},
    {"pb_ENT_", QColor(255, 64, 64), 0.0},
    {"ENT_", QColor(255, 64, 64), 0.0},
};

const FocusMark &focusMarkOf(const QString &objectName)
{
    for (const FocusMark &mark : focusMarks)
        if (objectName.startsWith(QLatin1String(mark.prefix)))
            return mark;
    return focusMarks[0];
}

} // namespace

ButtonLabel::ButtonLabel(QWidget *parent) : QLabel(parent)
{
    // The forms give their keys the Tab focus once their captions are set
    // (prepareKeyboardAccess): a label that takes the focus keeps a text control for its
    // caption, which a key that is only a picture does not need.
    installKeyAccessibility();
}

void ButtonLabel::press()
{
    emit clicked();
}

bool ButtonLabel::hasAction() const
{
    return isSignalConnected(QMetaMethod::fromSignal(&ButtonLabel::clicked));
}

bool ButtonLabel::showsFocusMark() const
{
    return hasFocus() && window()->testAttribute(Qt::WA_KeyboardFocusChange);
}

void ButtonLabel::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        windowAtPress = window()->pos();
    event->ignore();
}

void ButtonLabel::mouseMoveEvent(QMouseEvent *event)
{
    event->ignore();
}

void ButtonLabel::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const bool dragged = windowAtPress && *windowAtPress != window()->pos();
    windowAtPress.reset();
    if (!dragged)
        press();
}

void ButtonLabel::keyPressEvent(QKeyEvent *event)
{
    // Space is not a key press here: it stays the window's expand/collapse shortcut. Return
    // presses only a key that shows it would: until Tab has shown the mark, the focus a window
    // starts with is nowhere to be seen, and Return does nothing.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        if (!event->isAutoRepeat() && showsFocusMark())
            press();
        return;
    }
    QLabel::keyPressEvent(event);
}

void ButtonLabel::paintEvent(QPaintEvent *event)
{
    QLabel::paintEvent(event);
    if (!showsFocusMark())
        return;
    const FocusMark &mark = focusMarkOf(objectName());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    // The look's colour at the edge, a black line and a white one inside it: whatever the
    // key's colour, pale or dark, one of them stands out from it. Drawn in the part of the key
    // that shows (a page may cover the rest).
    QRect shown = visibleRegion().boundingRect();
    if (shown.isEmpty())
        shown = rect();
    QRectF line = QRectF(shown).adjusted(1, 1, -1, -1);
    qreal radius = std::min({mark.radius, line.height() / 2, line.width() / 2});
    const auto draw = [&](const QColor &colour, qreal width) {
        painter.setPen(QPen(colour, width));
        painter.drawRoundedRect(line, radius, radius);
        const qreal step = width / 2 + 0.75;
        line.adjust(step, step, -step, -step);
        radius = std::max(0.0, radius - step);
    };
    draw(mark.colour, 2.0);
    line.adjust(0.25, 0.25, -0.25, -0.25);
    draw(Qt::black, 1.5);
    if (mark.colour != Qt::white)
        draw(Qt::white, 1.5);
}

void hideFocusMarks(QWidget *window)
{
    if (!window || !window->testAttribute(Qt::WA_KeyboardFocusChange))
        return;
    window->setAttribute(Qt::WA_KeyboardFocusChange, false);
    if (QWidget *focus = window->focusWidget())
        focus->update();
}
