// The about window: name, version, release date, authors, the two links and the legal
// notice, in the look of the main window's theme.
#pragma once

#include "informationdialog.h"

namespace Ui {
class Widget_About;
}

class Widget_About : public InformationDialog
{
    Q_OBJECT
public:
    Widget_About(QWidget *parent, QString windowTheme, bool playSounds);
    ~Widget_About() override;

private:
    void fillTexts();

    Ui::Widget_About *ui;
};
