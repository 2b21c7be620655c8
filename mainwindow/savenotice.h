// A small note in the window's look that says the settings were not saved, and why. It
// stands over the clock, whatever page shows, until it is clicked, a key is pressed on it,
// or some seconds pass.
#pragma once

#include "looks.h"

#include <QFrame>

class QLabel;

class SaveNotice : public QFrame
{
    Q_OBJECT
public:
    // `atExit`: the note is the clock's last word before it closes.
    SaveNotice(QWidget *clock, Theme theme, const QString &reason, const QString &filePath,
               bool atExit);

    // How long the note stays unless it is closed sooner.
    static constexpr int ShownMilliseconds = 12000;

signals:
    void dismissed();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    bool told = false; // dismissed() is sent once
};
