// The full-screen clock: the time in large type on a black screen, in the look of the main
// window's theme. It keeps no clock of its own; the main window's refresh hands it each
// tick's values through updateTime(). The ENT look adds a block of changing number columns.
#pragma once

#include "stardatevalue.h"
#include "themeddialog.h"

#include <QDateTime>
#include <QList>
#include <QString>

namespace Ui {
class Widget_Full;
}
class QLabel;
class QScreen;
class QTimer;

class Widget_Full : public ThemedDialog
{
    Q_OBJECT
public:
    // The window covers the screen that shows `parent`, the main window.
    Widget_Full(QWidget *parent, QString windowTheme, QString windowTimeType, bool playSounds);
    ~Widget_Full() override;

    static constexpr int GeneratorIntervalMs = 100;

public slots:
    // Writes into the page of the theme given, which is the main window's.
    void updateTime(StardateDataType stardateTime, EpochDataType epochDate,
                    int stardateTimePrecision, QString settingsWindowTheme);
    void updateTime(const QDateTime &time, QString windowTheme);

private slots:
    void randomGeneratorENT();
    void on_ENT_Exit_clicked();

private:
    // The screen that shows the widget's window; the primary screen without one.
    static QScreen *screenShowing(const QWidget *widget);

    // Both pages are drawn for an 800 x 600 screen; these move and grow their widgets, and
    // their type, to the screen that shows `screenOwner`.
    void fitTosPageToScreen(QWidget *screenOwner);
    void fitEntPageToScreen(QWidget *screenOwner);

    // The labels of one theme's page that show the time, and their captions.
    struct Readout
    {
        QLabel *stardate = nullptr;
        QLabel *epoch = nullptr;
        QLabel *earthTime = nullptr; // hh:mm:ss, or hh:mm where the seconds have their own
        QLabel *seconds = nullptr;
        QLabel *earthDate = nullptr;
        const char *stardateCaption = "";
        const char *epochCaption = "";
        const char *timeCaption = "";
        const char *dateCaption = "";
    };
    Readout readout(const QString &theme) const;

    Ui::Widget_Full *ui;
    QTimer *generatorTimer = nullptr;
    QList<QLabel *> numberColumns;
};
