// The credits window: the program's credits climbing endlessly through a text page in the
// look of the main window's theme.
#pragma once

#include "informationdialog.h"

namespace Ui {
class Widget_Credit;
}
class QTimer;

class Widget_Credit : public InformationDialog
{
    Q_OBJECT
public:
    Widget_Credit(QWidget *parent, QString windowTheme, bool playSounds);
    ~Widget_Credit() override;

private slots:
    // One step of the climb: one pixel up, and back to the top after the end.
    void scrollTB();

private:
    void fillTexts();

    Ui::Widget_Credit *ui;
    QTimer *scrollTimer = nullptr;
};
