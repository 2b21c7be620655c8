// The settings kept between runs: read once at start, written by SAVE and at exit.
#include "mainwidget.h"
#include "savenotice.h"
#include "settingsfailure.h"

#include <QDebug>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <algorithm>

namespace {

QSettings openSettings()
{
    return QSettings(QStringLiteral("Vexmoor Time Service"), QStringLiteral("Tovimar"));
}

// Writes what is pending now, so that a store that refuses it (a read-only file or
// folder, a full disk) is known while the program can still say so. Gives the reason for
// a refusal, which is also printed, or nothing when the store took the writes.
QString commitSettings(QSettings &settings)
{
    settings.sync();
    if (settings.status() == QSettings::NoError)
        return {};
    const QString reason = whySettingsWereNotSaved(settings.fileName());
    qWarning().noquote() << "Tovimar: could not write the settings to"
                         << QDir::toNativeSeparators(settings.fileName()) + ':' << reason.toLower();
    return reason;
}

// Enough of the window to take hold of with the mouse: 100 x 50 pixels of it, or half of
// it where it is smaller (the Mini pages are 50 pixels high).
bool withinReach(const QRegion &shape)
{
    const QRect whole = shape.boundingRect();
    const QSize grip = QSize(100, 50).boundedTo(whole.size() / 2);
    const QList<QScreen *> screens = QGuiApplication::screens();
    return std::any_of(screens.begin(), screens.end(), [&](const QScreen *screen) {
        const QRect onScreen = (shape & screen->availableGeometry()).boundingRect();
        return onScreen.width() >= grip.width() && onScreen.height() >= grip.height();
    });
}

// How far a point lies outside a rectangle (0 inside it).
int distanceOutside(const QPoint &point, const QRect &rect)
{
    const int dx = qMax(0, qMax(rect.left() - point.x(), point.x() - rect.right()));
    const int dy = qMax(0, qMax(rect.top() - point.y(), point.y() - rect.bottom()));
    return dx + dy;
}

// The screen a point lies on, or else the one nearest to it; null without screens.
const QScreen *nearestScreen(const QPoint &point)
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    if (screens.isEmpty())
        return nullptr;
    return *std::min_element(
        screens.begin(), screens.end(), [&](const QScreen *a, const QScreen *b) {
            return distanceOutside(point, a->geometry()) < distanceOutside(point, b->geometry());
        });
}

// A stored position on any present screen is where the user left the window, whichever
// screen that is. One that lies on none and is beyond the right or bottom edge of the
// nearest screen is centred on that screen in that direction; one off the left or top
// edge is kept, and left to keepWithinReach().
QPoint placedOnAScreen(QPoint position, const QSize &windowSize)
{
    const QScreen *screen = nearestScreen(position);
    if (!screen || screen->geometry().contains(position))
        return position;
    const QRect area = screen->geometry();
    // Both extents count like the screen's: one less than the size.
    const QSize extent = windowSize - QSize(1, 1);
    const QSize areaExtent = area.size() - QSize(1, 1);
    if (area.right() < position.x())
        position.setX(area.left() + (areaExtent.width() - extent.width()) / 2);
    if (area.bottom() < position.y())
        position.setY(area.top() + (areaExtent.height() - extent.height()) / 2);
    return position;
}

} // namespace

void MainWidget::keepWithinReach()
{
    // Positions beyond the right and bottom edges were brought back when loaded, so the
    // shape's screen coordinates cannot overflow.
    const QRegion ownShape = mask().isEmpty() ? QRegion(rect()) : mask();
    const QRegion shape = ownShape.translated(pos());
    const QList<QScreen *> screens = QGuiApplication::screens();
    if (screens.isEmpty() || shape.isEmpty() || withinReach(shape))
        return;
    // A window left on a screen that is gone, or pushed past every edge, comes back whole on
    // the nearest screen.
    const QRect whole = shape.boundingRect();
    const QScreen *nearest =
        *std::min_element(screens.begin(), screens.end(), [&](const QScreen *a, const QScreen *b) {
            return distanceOutside(whole.center(), a->availableGeometry()) <
                   distanceOutside(whole.center(), b->availableGeometry());
        });
    const QRect area = nearest->availableGeometry();
    const QPoint topLeft(qMax(area.left(), qMin(whole.left(), area.right() - whole.width() + 1)),
                         qMax(area.top(), qMin(whole.top(), area.bottom() - whole.height() + 1)));
    move(topLeft - ownShape.boundingRect().topLeft());
}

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

    move(placedOnAScreen(position, pageExtent(validSize)));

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
    settingsRefusal = commitSettings(settings);
    return settingsRefusal.isEmpty();
}

void MainWidget::writeSettingsCopy(QSettings &settings) const
{
    settings.setValue(QStringLiteral("theme"), settingsTheme);
    settings.setValue(QStringLiteral("size"), settingsSize);
    settings.setValue(QStringLiteral("time"), settingsTimeType);
    settings.setValue(QStringLiteral("precision"), settingsPrecision);
    settings.setValue(QStringLiteral("save_on_exit"), settingsSaveOnExit);
}

bool MainWidget::saveForExit()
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
    // Where the compositor places the window, its position is unknown to the program: the
    // stored one stays for the next start under X11.
    if (!windowSystem.placesWindows)
        settings.setValue(QStringLiteral("window_position"), pos());
    settingsRefusal = commitSettings(settings);
    return settingsRefusal.isEmpty();
}

void MainWidget::closeProgram()
{
    // A second exit while the note says why the first could not save leaves at once.
    if (saveNotice && exitHeld) {
        close();
        return;
    }
    if (saveForExit()) {
        close();
        return;
    }
    // The clock may have been started from a menu, with no terminal to read: it holds its
    // exit until its note has been read (or has stood for some seconds), then closes.
    exitHeld = true;
    tellSettingsNotSaved(themeNamed(windowTheme), true);
}

void MainWidget::tellSettingsNotSaved(Theme theme, bool atExit)
{
    delete saveNotice;
    saveNotice = new SaveNotice(this, theme, settingsRefusal, openSettings().fileName(), atExit);
    if (atExit)
        connect(saveNotice, &SaveNotice::dismissed, this, &QWidget::close);
    saveNotice->show();
}

void MainWidget::endSession()
{
    closeProgram();
    QCoreApplication::quit();
}
