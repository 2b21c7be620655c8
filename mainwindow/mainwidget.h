// The clock's one main window: frameless and shaped, dragged by any part that does not
// take the mouse itself, driven by its painted keys and by a right-click menu.
#pragma once

#include "looks.h"
#include "stardatevalue.h"

#include <QDateTime>
#include <QPoint>
#include <QString>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>

namespace Ui {
class MainWidget;
}
class QLabel;
class QStackedWidget;
class QTimer;
class SoundPlayer;
class Widget_Full;

class MainWidget : public QWidget
{
    Q_OBJECT
public:
    explicit MainWidget(QWidget *parent = nullptr);
    ~MainWidget() override;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private slots:
    void on_pb_LCARS_Expand_clicked();
    void on_pb_LCARS_Collapse_clicked();
    void on_pb_LCARS_Convert_clicked();
    void on_pb_LCARS_Display_clicked();
    void on_pb_LCARS_Mode_clicked();
    void on_pb_LCARS_MINI_Button_clicked();
    void on_pb_TOS_Expand_clicked();
    void on_pb_TOS_Collapse_clicked();
    void on_pb_TOS_Convert_clicked();
    void on_pb_TOS_Display_clicked();
    void on_pb_TOS_Mode_clicked();
    void on_pb_TOS_MINI_Button_clicked();
    void on_pb_ENT_Expand_clicked();
    void on_pb_ENT_Collapse_clicked();
    void on_pb_ENT_Convert_clicked();
    void on_pb_ENT_Display_clicked();
    void on_pb_ENT_Mode_clicked();
    void on_pb_ENT_MINI_Button_clicked();

    void setWindowFlag_StayOnTop(bool stayOnTop);
    void setPlaySounds(bool playsounds);
    void windowExpandCollapse();
    void showStardateSpecDialog();
    void showAboutDialog();
    void showCreditDialog();
    void showFullscreenDialog();
    void updateDateTime();
    void updateDateTime_Fullscreen();
    void closeProgram();

private:
    // The labels the clock writes on one page; absent ones are null.
    struct ClockLabels
    {
        QLabel *caption = nullptr;      // "STARDATE:" or "TIME:"
        QLabel *time = nullptr;         // stardate, or Earth time where the page has one face
        QLabel *date = nullptr;         // epoch, or Earth date where the page has one face
        QLabel *hoursMinutes = nullptr; // the TOS Earth faces
        QLabel *seconds = nullptr;
        QLabel *earthDate = nullptr;
    };

    void loadSettings();
    void saveSettings();
    void createContextMenu();
    void collectClockLabels();

    void restartRefreshTimer();
    void computeRefreshInterval(int precision);
    void updatePrecisionArrows(int precision);
    // The present instant, read once from the UTC clock for both time types.
    qint64 currentMSecsSinceEpoch() const;

    void showStartPage();
    void showPage(Theme theme, Size size);
    void showLcarsSmall();
    void showLcarsBig();
    void showLcarsMini();
    void showTosSmall();
    void showTosBig();
    void showTosMini();
    void showEntSmall();
    void showEntBig();
    void showEntMini();
    void applyTosBigTimeType();
    void applyTosLook(Size size);

    QStackedWidget *optionArea(Theme theme) const;
    void toggleOptionPanel(Theme theme, OptionPanel panel);
    void closeOptionPanel(Theme theme);
    void prepareOptionPanel(Theme theme, OptionPanel panel);
    void setEntStatus(OptionPanel panel);
    void changeSize(Theme theme, Size size);

    // Plays a cue on this window's player when sounds are on.
    void playSound(const QString &relativePath);

    Ui::MainWidget *ui;
    SoundPlayer *soundPlayer = nullptr;
    QTimer *refreshTimer = nullptr;
    QDateTime clockDateTime;
    QDateTime convertDateTime;
    int refreshInterval = 0;
    QPoint dragPosition{0, 0};
    std::unique_ptr<StardateValue> clockStardate;
    std::unique_ptr<StardateValue> convertStardate;
    Widget_Full *fullscreenWindow = nullptr; // while the full-screen clock is open
    bool settingsSaveOnExit = false;
    bool playSounds = true;
    QString settingsTheme;
    QString settingsSize;
    QString settingsTimeType;
    int settingsPrecision = 5;
    QString windowTheme;
    QString windowSize;
    QString windowTimeType;
    int windowPrecision = 5;

    std::array<ClockLabels, 9> pageLabels{};
    // Where "now" comes from, in milliseconds since 1970 UTC; empty means the system clock
    // (tests set their own).
    std::function<qint64()> clock;

    friend class MainWidgetProbe; // lets the tests read the live state
};
