// The three information windows: the stardate specification, about and credits.
#include "mainwidget.h"
#include "widget_about.h"
#include "widget_credit.h"
#include "widget_stardatespec.h"

namespace {

// Each showing gets a window of its own, in the present look; the clock keeps ticking in
// the nested loop, and the window is gone when the loop returns.
template <class Window>
void runInformationWindow(MainWidget *owner, const QString &theme, bool playSounds)
{
    Window window(owner, theme, playSounds);
    window.show();
    window.exec();
}

} // namespace

void MainWidget::showStardateSpecDialog()
{
    runInformationWindow<Widget_StardateSpec>(this, windowTheme, playSounds);
}

void MainWidget::showAboutDialog()
{
    runInformationWindow<Widget_About>(this, windowTheme, playSounds);
}

void MainWidget::showCreditDialog()
{
    runInformationWindow<Widget_Credit>(this, windowTheme, playSounds);
}
