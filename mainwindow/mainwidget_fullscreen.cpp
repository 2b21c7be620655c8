// The full-screen clock, driven by the main window's own refresh.
#include "mainwidget.h"
#include "widget_full.h"

#include <QTimer>

void MainWidget::showFullscreenDialog()
{
    fullscreenWindow = new Widget_Full(this, windowTheme, windowTimeType, playSounds);
    // Connected after updateDateTime(), so each tick refreshes this window's values first.
    connect(refreshTimer, &QTimer::timeout, this, &MainWidget::updateDateTime_Fullscreen);
    updateDateTime_Fullscreen();
    // exec() makes a window modal only when it shows it; this one is shown before.
    fullscreenWindow->setWindowModality(Qt::ApplicationModal);
    fullscreenWindow->showFullScreen();
    fullscreenWindow->exec();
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
