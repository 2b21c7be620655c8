#include "buttonlabel.h"

#include <QMouseEvent>

ButtonLabel::ButtonLabel(QWidget *parent) : QLabel(parent) {}

void ButtonLabel::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit clicked();
}
