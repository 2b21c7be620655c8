// The full-screen clock, driven by the main window's own refresh.
#include "mainwidget.h"

// The full-screen clock is not part of the program yet: its key and menu entry are in
// place and open nothing until that window exists.
void MainWidget::showFullscreenDialog() {}

void MainWidget::updateDateTime_Fullscreen() {}
