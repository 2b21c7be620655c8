// The 500 x 400 information windows (about, credits, specification): the themed frame
// with the window cut to the theme's mask, dragging, and a Close key on every page.
#pragma once

#include "themeddialog.h"

class InformationDialog : public ThemedDialog
{
    Q_OBJECT
public:
    // Page, shape and cues of the information windows in each theme.
    static const DialogThemeTable &themeTable();

protected:
    InformationDialog(QWidget *parent, QString theme, bool playSounds);

    // Opens over the middle of what shows of the window that opened it.
    void showEvent(QShowEvent *event) override;

private slots:
    void on_pb_LCARS_Close_clicked();
    void on_pb_TOS_Close_clicked();
    void on_pb_ENT_Close_clicked();
};
