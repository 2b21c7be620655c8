// The clock's one main window: frameless and shaped, dragged by any part that does not
// take the mouse itself, driven by its painted keys and by a right-click menu.
#pragma once

#include "looks.h"
#include "stardatevalue.h"
#include "windowdrag.h"
#include "windowsystem.h"

#include <QDateTime>
#include <QHash>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>

struct MainWidgetForm;
class QLabel;
class QLineEdit;
class QSettings;
class QStackedWidget;
class QTimer;
class SaveNotice;
class SoundPlayer;
class SystemClockWatch;
class Widget_Full;

class MainWidget : public QWidget
{
    Q_OBJECT
public:
    explicit MainWidget(QWidget *parent = nullptr);
    ~MainWidget() override;

    // Stores what leaving with Esc stores, without closing: for the session's end, when the
    // session manager asks the program to keep its state. Reports whether the store took it.
    bool saveForExit();
    // Ends the program as Esc does, and leaves every window's loop: for the end of a session
    // or a termination signal, which may come while a secondary window is open.
    void endSession();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private slots:
    void on_pb_LCARS_CONVERT_Convert_Stardate_clicked();
    void on_pb_LCARS_CONVERT_Convert_Earthdate_clicked();
    void on_pb_LCARS_Expand_clicked();
    void on_pb_LCARS_Collapse_clicked();
    void on_pb_LCARS_Convert_clicked();
    void on_pb_LCARS_Display_clicked();
    void on_pb_LCARS_Mode_clicked();
    void on_pb_LCARS_MINI_Button_clicked();
    void on_pb_LCARS_DISPLAY_Mini_clicked();
    void on_pb_LCARS_DISPLAY_Small_clicked();
    void on_pb_LCARS_DISPLAY_Big_clicked();
    void on_pb_LCARS_DISPLAY_Full_clicked();
    void on_pb_LCARS_DISPLAY_Theme_LCARS_clicked();
    void on_pb_LCARS_DISPLAY_Theme_TOS_clicked();
    void on_pb_LCARS_DISPLAY_Theme_ENT_clicked();
    void on_pb_LCARS_DISPLAY_Time_ST_clicked();
    void on_pb_LCARS_DISPLAY_Time_ET_clicked();
    void on_pb_LCARS_PrecisionIncrease_clicked();
    void on_pb_LCARS_PrecisionDecrease_clicked();
    void on_pb_LCARS_DISPLAY_Stardate_Spec_clicked();
    void on_pb_LCARS_DISPLAY_About_clicked();
    void on_pb_LCARS_DISPLAY_Credit_clicked();
    void on_pb_LCARS_MODE_SAVE_clicked();
    void on_pb_LCARS_MODE_SaveOnExit_clicked();
    void on_pb_LCARS_MODE_Theme_LCARS_clicked();
    void on_pb_LCARS_MODE_Theme_TOS_clicked();
    void on_pb_LCARS_MODE_Theme_ENT_clicked();
    void on_pb_LCARS_MODE_SizeMini_clicked();
    void on_pb_LCARS_MODE_SizeSmall_clicked();
    void on_pb_LCARS_MODE_SizeBig_clicked();
    void on_pb_LCARS_MODE_Time_Type_clicked();
    void on_pb_LCARS_MODE_PrecisionIncrease_clicked();
    void on_pb_LCARS_MODE_PrecisionDecrease_clicked();
    void on_pb_TOS_CONVERT_Convert_Stardate_clicked();
    void on_pb_TOS_CONVERT_Convert_Earthdate_clicked();
    void on_pb_TOS_Expand_clicked();
    void on_pb_TOS_Collapse_clicked();
    void on_pb_TOS_Convert_clicked();
    void on_pb_TOS_Display_clicked();
    void on_pb_TOS_Mode_clicked();
    void on_pb_TOS_MINI_Button_clicked();
    void on_pb_TOS_DISPLAY_Mini_clicked();
    void on_pb_TOS_DISPLAY_Small_clicked();
    void on_pb_TOS_DISPLAY_Big_clicked();
    void on_pb_TOS_DISPLAY_Full_clicked();
    void on_pb_TOS_DISPLAY_Theme_LCARS_clicked();
    void on_pb_TOS_DISPLAY_Theme_TOS_clicked();
    void on_pb_TOS_DISPLAY_Theme_ENT_clicked();
    void on_pb_TOS_DISPLAY_Time_Type_clicked();
    void on_pb_TOS_DISPLAY_PrecisionIncrease_clicked();
    void on_pb_TOS_DISPLAY_PrecisionDecrease_clicked();
    void on_pb_TOS_DISPLAY_Stardate_Spec_clicked();
    void on_pb_TOS_DISPLAY_About_clicked();
    void on_pb_TOS_DISPLAY_Credit_clicked();
    void on_pb_TOS_MODE_SAVE_clicked();
    void on_pb_TOS_MODE_SaveOnExit_clicked();
    void on_pb_TOS_MODE_Theme_LCARS_clicked();
    void on_pb_TOS_MODE_Theme_TOS_clicked();
    void on_pb_TOS_MODE_Theme_ENT_clicked();
    void on_pb_TOS_MODE_Mini_clicked();
    void on_pb_TOS_MODE_Small_clicked();
    void on_pb_TOS_MODE_Big_clicked();
    void on_pb_TOS_MODE_Time_Type_clicked();
    void on_pb_TOS_MODE_PrecisionIncrease_clicked();
    void on_pb_TOS_MODE_PrecisionDecrease_clicked();
    void on_pb_ENT_CONVERT_Convert_Stardate_main_clicked();
    void on_pb_ENT_CONVERT_Convert_Stardate_sub_clicked();
    void on_pb_ENT_CONVERT_Convert_Earthdate_main_clicked();
    void on_pb_ENT_CONVERT_Convert_Earthdate_sub_clicked();
    void on_pb_ENT_Expand_clicked();
    void on_pb_ENT_Collapse_clicked();
    void on_pb_ENT_Convert_clicked();
    void on_pb_ENT_Display_clicked();
    void on_pb_ENT_Mode_clicked();
    void on_pb_ENT_MINI_Button_clicked();
    void on_pb_ENT_DISPLAY_Mini_main_clicked();
    void on_pb_ENT_DISPLAY_Mini_sub_clicked();
    void on_pb_ENT_DISPLAY_Small_main_clicked();
    void on_pb_ENT_DISPLAY_Small_sub_clicked();
    void on_pb_ENT_DISPLAY_Big_main_clicked();
    void on_pb_ENT_DISPLAY_Big_sub_clicked();
    void on_pb_ENT_DISPLAY_Full_main_clicked();
    void on_pb_ENT_DISPLAY_Full_sub_clicked();
    void on_pb_ENT_DISPLAY_Theme_LCARS_main_clicked();
    void on_pb_ENT_DISPLAY_Theme_LCARS_sub_clicked();
    void on_pb_ENT_DISPLAY_Theme_TOS_main_clicked();
    void on_pb_ENT_DISPLAY_Theme_TOS_sub_clicked();
    void on_pb_ENT_DISPLAY_Theme_ENT_main_clicked();
    void on_pb_ENT_DISPLAY_Theme_ENT_sub_clicked();
    void on_pb_ENT_DISPLAY_Time_Type_main_clicked();
    void on_pb_ENT_DISPLAY_Time_Type_sub_clicked();
    void on_pb_ENT_DISPLAY_Precision_main_clicked();
    void on_pb_ENT_DISPLAY_Precision_sub_clicked();
    void on_pb_ENT_DISPLAY_Stardate_Spec_main_clicked();
    void on_pb_ENT_DISPLAY_Stardate_Spec_sub_clicked();
    void on_pb_ENT_DISPLAY_About_main_clicked();
    void on_pb_ENT_DISPLAY_About_sub_clicked();
    void on_pb_ENT_DISPLAY_Credit_main_clicked();
    void on_pb_ENT_DISPLAY_Credit_sub_clicked();
    void on_pb_ENT_MODE_SAVE_main_clicked();
    void on_pb_ENT_MODE_SAVE_sub_clicked();
    void on_pb_ENT_MODE_SaveOnExit_main_clicked();
    void on_pb_ENT_MODE_SaveOnExit_sub_clicked();
    void on_pb_ENT_MODE_Theme_LCARS_main_clicked();
    void on_pb_ENT_MODE_Theme_LCARS_sub_clicked();
    void on_pb_ENT_MODE_Theme_TOS_main_clicked();
    void on_pb_ENT_MODE_Theme_TOS_sub_clicked();
    void on_pb_ENT_MODE_Theme_ENT_main_clicked();
    void on_pb_ENT_MODE_Theme_ENT_sub_clicked();
    void on_pb_ENT_MODE_SizeMini_main_clicked();
    void on_pb_ENT_MODE_SizeMini_sub_clicked();
    void on_pb_ENT_MODE_SizeSmall_main_clicked();
    void on_pb_ENT_MODE_SizeSmall_sub_clicked();
    void on_pb_ENT_MODE_SizeBig_main_clicked();
    void on_pb_ENT_MODE_SizeBig_sub_clicked();
    void on_pb_ENT_MODE_Time_Type_main_clicked();
    void on_pb_ENT_MODE_Time_Type_sub_clicked();
    void on_pb_ENT_MODE_Precision_main_clicked();
    void on_pb_ENT_MODE_Precision_sub_clicked();

    void setWindowFlag_StayOnTop(bool stayOnTop);
    void setPlaySounds(bool playsounds);
    void windowExpandCollapse();
    void showStardateSpecDialog();
    void showAboutDialog();
    void showCreditDialog();
    void showFullscreenDialog();
    void updateDateTime();
    void updateDateTime_Fullscreen();
    // The wall clock was set or the computer woke: every read-out shows the new time now.
    void followSystemClock();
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
    // What the shown page's date line was last written from: it changes once an epoch or
    // once a day, so a tick rebuilds it only then. page -1 means "write it next tick".
    struct DateLineSource
    {
        int page = -1;
        bool stardate = false;
        qint64 value = 0; // the epoch, or the local day's Julian day number
        bool operator==(const DateLineSource &other) const
        {
            return page == other.page && stardate == other.stardate && value == other.value;
        }
    };

    void loadSettings();
    // Brings a window that no screen shows enough of to take hold of fully onto the nearest
    // screen; anywhere else it stays where it was left.
    void keepWithinReach();
    // Both report whether the store took the writes; a refusal is also printed once.
    bool saveSettings();
    void writeSettingsCopy(QSettings &settings) const;
    // Shows in the look why the settings were not saved; at exit the window closes when
    // the note does.
    void tellSettingsNotSaved(Theme theme, bool atExit);
    void createContextMenu();
    void collectClockLabels();
    // Gives the page at `index` its widgets the first time it is needed.
    void buildPage(int index);
    // The page's keys and fields for the keyboard and a screen reader: names, Tab order,
    // Return in a convert field pressing its row's key, the read-outs.
    void prepareKeyboard(int index);
    void prepareConvertFields(Theme theme);
    // Names the shown page's read-outs for what they show, and tells a screen reader of a
    // new value only when it has moved on by a minute or more since it was last told.
    void describeReadouts(qint64 now);
    void describeKeyStates();

    // Whether the date line must be written for this source; remembers it if so.
    bool newDateLine(const DateLineSource &source);
    // The next tick writes the date line again, whatever it was written from.
    void rewriteDateLine();
    // Writes the shown page's read-outs for the instant `now` (milliseconds since 1970 UTC).
    void writeClockLabels(qint64 now);
    void restartRefreshTimer();
    // Arms the refresh timer for the instant the read-out next changes after `now`.
    void scheduleRefresh(qint64 now);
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

    // The convert panel: its eight fields, and the two directions of conversion.
    struct ConvertFields
    {
        QLineEdit *stardate, *epoch, *year, *month, *day, *hour, *minute, *seconds;
    };
    ConvertFields convertFields(Theme theme) const;
    void refreshConvertPanel(Theme theme);
    void convertStardateOnPanel(Theme theme);
    // Writes a conversion's texts into its result fields, or clears them when there is no
    // answer or one that would not show whole.
    void showConversion(Theme theme, const QList<QLineEdit *> &results,
                        const std::optional<QStringList> &texts);
    void convertEarthdateOnPanel(Theme theme);
    qint64 convertDateTimeToSeconds() const;
    void convertStardateToDateTime();

    // The display panel: what the window shows now, never saved by the panel itself.
    void refreshDisplayPanel(Theme theme);
    void markDisplayTimeType(const QString &timeType);
    void displaySize(Theme theme, Size size);
    void displayTheme(Theme panel, Theme chosen);
    void displayTimeType(Theme theme, const QString &timeType);
    void stepDisplayPrecision(Theme theme, int step);
    void openInformationWindow(Theme theme, void (MainWidget::*opener)());

    // The mode panel: the settings copy that SAVE writes and the next start opens with.
    void refreshModePanel(Theme theme);
    void showModePrecision(Theme theme);
    void showModeTimeType(Theme theme);
    void markModeSaveOnExit(Theme theme, bool on);
    void markModeTheme(Theme theme, const QString &value);
    void markModeSize(Theme theme, const QString &value);
    void markModeTimeType(const QString &timeType);
    void markModePrecision(int precision);
    void chooseModeTheme(Theme panel, Theme chosen);
    void chooseModeSize(Theme panel, Size size);
    void toggleModeTimeType(Theme panel);
    void stepModePrecision(Theme panel, int step);
    void toggleModeSaveOnExit(Theme panel);
    void saveFromModePanel(Theme panel);

    // Plays a cue on this window's player when sounds are on.
    void playSound(const QString &relativePath);

    MainWidgetForm *ui;
    SoundPlayer *soundPlayer = nullptr;
    QTimer *refreshTimer = nullptr;
    SystemClockWatch *systemClock = nullptr;
    // Why the store refused the last writes; empty when it took them.
    QString settingsRefusal;
    QPointer<SaveNotice> saveNotice;
    bool exitHeld = false; // the window closes when the note about the refused save goes
    QDateTime clockDateTime;
    QDateTime convertDateTime;
    int refreshInterval = 0;
    // What the window system lets the window do; decided once, before the window is made.
    WindowSystem windowSystem;
    WindowDrag drag{this};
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
    DateLineSource dateLineShown;
    struct AnnouncedReadout
    {
        QString name;
        QString text;
        qint64 at = 0; // milliseconds since 1970 UTC
    };
    QHash<const QLabel *, AnnouncedReadout> announcedReadouts;
    // Where "now" comes from, in milliseconds since 1970 UTC; empty means the system clock
    // (tests set their own).
    std::function<qint64()> clock;

    friend class MainWidgetProbe; // lets the tests read the live state
};
