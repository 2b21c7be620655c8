// The three information windows: the stardate specification, about and credits.
#include "mainwidget.h"

// The information windows are not part of the program yet: their keys and menu entry are
// in place and open nothing until those windows exist.
void MainWidget::showStardateSpecDialog() {}

void MainWidget::showAboutDialog() {}

void MainWidget::showCreditDialog() {}
