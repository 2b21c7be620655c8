// The settings kept between runs: read once at start, written by SAVE and at exit.
#include "mainwidget.h"

#include <QDebug>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>

namespace {

QSettings openSettings()
{
    return QSettings(QStringLiteral("Vexmoor Time Service"), QStringLiteral("Tovimar"));
}

// Writes what is pending now, so that a store that refuses it (a read-only file or
// folder) is known while the program can still say so.
bool commitSettings(QSettings &settings)
{
    settings.sync();
    if (settings.status() == QSettings::NoError)
        return true;
    qWarning().noquote() << "Tovimar: could not write the settings to"
                         << QDir::toNativeSeparators(settings.fileName());
    return false;
}

} // namespace

void MainWidget::loadSettings()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QRect desktop = screen ? screen->geometry() : QRect();
    const int w = desktop.right() - desktop.left();
    const int h = desktop.bottom() - desktop.top();

    QSettings settings = openSettings();
    QPoint position =
        settings.value(QStringLiteral("window_position"), QPoint((w - 599) / 2, (h - 599) / 2))
            .toPoint();
    const QString theme = settings.value(QStringLiteral("theme"), "LCARS").toString();
    const QString size = settings.value(QStringLiteral("size"), "SMALL").toString();
    const QString timeType = settings.value(QStringLiteral("time"), "ST").toString();
    const int precision =
        settings.value(QStringLiteral("precision"), StardateValue::MaxPrecision).toInt();

    // Names are compared exactly: anything else falls back to LCARS, SMALL and ST.
    settingsTheme = QLatin1String(look(themeNamed(theme)).name);
    const Size validSize = sizeNamed(size);
    settingsSize = QLatin1String(sizeName(validSize));
    settingsTimeType = timeType == QLatin1String("ET") ? timeType : QStringLiteral("ST");
    settingsPrecision = (precision >= 0 && precision <= StardateValue::MaxPrecision)
                            ? precision
                            : StardateValue::MaxPrecision;
    settingsSaveOnExit = settings.value(QStringLiteral("save_on_exit"), false).toBool();

    // Only a position beyond the right or bottom edge is brought back; one partly off
    // the left or top edge is where the user left it.
    // The extent counts like the screen's: one less than the size.
    const QSize extent = pageExtent(validSize) - QSize(1, 1);
    if (w < position.x())
        position.setX((w - extent.width()) / 2);
    if (h < position.y())
        position.setY((h - extent.height()) / 2);
    move(position);

    windowTheme = settingsTheme;
    windowSize = settingsSize;
    windowTimeType = settingsTimeType;
    windowPrecision = settingsPrecision;
    playSounds = settings.value(QStringLiteral("play_sounds"), true).toBool();
}

bool MainWidget::saveSettings()
{
    QSettings settings = openSettings();
    writeSettingsCopy(settings);
    return commitSettings(settings);
}

void MainWidget::writeSettingsCopy(QSettings &settings) const
{
    settings.setValue(QStringLiteral("theme"), settingsTheme);
    settings.setValue(QStringLiteral("size"), settingsSize);
    settings.setValue(QStringLiteral("time"), settingsTimeType);
    settings.setValue(QStringLiteral("precision"), settingsPrecision);
    settings.setValue(QStringLiteral("save_on_exit"), settingsSaveOnExit);
}

void MainWidget::closeProgram()
{
    QSettings settings = openSettings();
    if (settingsSaveOnExit) {
        settingsTheme = windowTheme;
        settingsSize = windowSize;
        settingsTimeType = windowTimeType;
        settingsPrecision = windowPrecision;
        writeSettingsCopy(settings);
    }
    settings.setValue(QStringLiteral("play_sounds"), playSounds);
    settings.setValue(QStringLiteral("window_position"), pos());
    commitSettings(settings);
    close();
}
