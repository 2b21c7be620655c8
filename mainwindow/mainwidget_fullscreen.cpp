// The full-screen clock, driven by the main window's own refresh.
#include "mainwidget.h"
#include "widget_full.h"

#include <QTimer>
#include <QWindow>

void MainWidget::showFullscreenDialog()
{
    fullscreenWindow = new Widget_Full(this, windowTheme, windowTimeType, playSounds);
    // Connected after updateDateTime(), so each tick refreshes this window's values first.
    connect(refreshTimer, &QTimer::timeout, this, &MainWidget::updateDateTime_Fullscreen);
    updateDateTime_Fullscreen();
    // exec() makes a window modal only when it shows it; this one is shown before.
    fullscreenWindow->setWindowModality(Qt::ApplicationModal);
    // Some window managers (xfwm4) keep a window that stays on top above a full-screen one,
    // and will not keep a full-screen window on top: while the full-screen clock shows, the
    // clock's own window stops asking to be on top. Only its native window is told: the
    // widget keeps the flag, so nothing is made anew.
    QWindow *handle = windowHandle();
    const bool keptOnTop = handle && handle->flags().testFlag(Qt::WindowStaysOnTopHint);
    if (keptOnTop)
        handle->setFlag(Qt::WindowStaysOnTopHint, false);
    fullscreenWindow->showFullScreen();
    fullscreenWindow->exec();
    if (keptOnTop)
        handle->setFlag(Qt::WindowStaysOnTopHint, true);
    disconnect(refreshTimer, &QTimer::timeout, this, &MainWidget::updateDateTime_Fullscreen);
    delete fullscreenWindow;
    fullscreenWindow = nullptr;
}

void MainWidget::updateDateTime_Fullscreen()
{
    if (!fullscreenWindow)
        return;
    if (windowTimeType == QLatin1String("ST"))
        fullscreenWindow->updateTime(clockStardate->getStardate(), clockStardate->getEpoch(),
                                     clockStardate->getPrecision(), windowTheme);
    else if (windowTimeType == QLatin1String("ET"))
        fullscreenWindow->updateTime(clockDateTime, windowTheme);
}
