// Test access to the main window's private state, and a settings store of the test's own.
#pragma once

#include "mainwidget.h"
#include "soundplayer.h"
#include "systemclockwatch.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <array>

class MainWidgetProbe
{
public:
    explicit MainWidgetProbe(MainWidget &window) : w(window) {}

    QString settingsTheme() const { return w.settingsTheme; }
    QString settingsSize() const { return w.settingsSize; }
    QString settingsTimeType() const { return w.settingsTimeType; }
    int settingsPrecision() const { return w.settingsPrecision; }
    bool settingsSaveOnExit() const { return w.settingsSaveOnExit; }
    bool playSounds() const { return w.playSounds; }
    QString windowTheme() const { return w.windowTheme; }
    QString windowSize() const { return w.windowSize; }
    QString windowTimeType() const { return w.windowTimeType; }
    int windowPrecision() const { return w.windowPrecision; }
    const StardateValue &clockStardate() const { return *w.clockStardate; }
    SoundPlayer &soundPlayer() const { return *w.soundPlayer; }
    const StardateValue &convertStardate() const { return *w.convertStardate; }
    qint64 convertDateTimeToSeconds() const { return w.convertDateTimeToSeconds(); }
    void convertStardateToDateTime() { w.convertStardateToDateTime(); }

    void setWindowState(const QString &theme, const QString &size, const QString &timeType,
                        int precision)
    {
        w.windowTheme = theme;
        w.windowSize = size;
        w.windowTimeType = timeType;
        w.windowPrecision = precision;
    }
    void setSettingsSaveOnExit(bool on) { w.settingsSaveOnExit = on; }
    void saveSettings() { w.saveSettings(); }
    // Why the store refused the last writes; empty when it took them.
    QString settingsRefusal() const { return w.settingsRefusal; }

    // The clock reads this instant from now on.
    void setNow(const QDateTime &now)
    {
        w.clock = [ms = now.toMSecsSinceEpoch()] { return ms; };
    }
    // The clock reads "now" from this function, in milliseconds since 1970 UTC.
    void setClock(std::function<qint64()> clock) { w.clock = std::move(clock); }
    void setTimeType(const QString &timeType) { w.windowTimeType = timeType; }
    void setTheme(const QString &theme) { w.windowTheme = theme; }
    void setPrecision(int precision)
    {
        w.clockStardate->setPrecision(precision);
        w.windowPrecision = precision;
    }

    // The nine page routines, by page index.
    void showPage(int index)
    {
        using Routine = void (MainWidget::*)();
        static constexpr std::array<Routine, 9> routines = {
            &MainWidget::showLcarsSmall, &MainWidget::showLcarsBig, &MainWidget::showLcarsMini,
            &MainWidget::showTosSmall,   &MainWidget::showTosBig,   &MainWidget::showTosMini,
            &MainWidget::showEntSmall,   &MainWidget::showEntBig,   &MainWidget::showEntMini};
        (w.*routines.at(std::size_t(index)))();
    }
    void updateDateTime() { w.updateDateTime(); }
    // What tells the window that the wall clock was set.
    SystemClockWatch &systemClock() const { return *w.systemClock; }
    void restartRefreshTimer() { w.restartRefreshTimer(); }
    int computeRefreshInterval(int precision)
    {
        w.computeRefreshInterval(precision);
        return w.refreshInterval;
    }
    void updatePrecisionArrows(int precision) { w.updatePrecisionArrows(precision); }
    const QTimer &refreshTimer() const { return *w.refreshTimer; }
    // The period the time type and precision give.
    int refreshInterval() const { return w.refreshInterval; }
    void stopRefreshTimer() { w.refreshTimer->stop(); }
    void setPlaySounds(bool on) { w.playSounds = on; }
    void showFullscreenDialog() { w.showFullscreenDialog(); }
    Widget_Full *fullscreenWindow() const { return w.fullscreenWindow; }
    // The window behaves from now on as on this window system.
    void setWindowSystem(const WindowSystem &system) { w.windowSystem = system; }
    void setSystemMove(WindowDrag::SystemMove move) { w.drag.setSystemMove(std::move(move)); }
    void saveForExit() { w.saveForExit(); }
    void setWindowFlag_StayOnTop(bool on) { w.setWindowFlag_StayOnTop(on); }

private:
    MainWidget &w;
};

// Points the program's settings at an empty folder of the test's own, never the user's.
class ScratchSettings
{
public:
    ScratchSettings()
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    }
    QSettings open() const
    {
        return QSettings(QStringLiteral("Vexmoor Time Service"), QStringLiteral("Tovimar"));
    }
    QStringList storedKeys() const
    {
        QStringList keys = open().allKeys();
        keys.sort();
        return keys;
    }

private:
    QTemporaryDir dir;
};
