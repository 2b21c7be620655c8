// What the clock does when it is started again while it runs: it comes forward.
#pragma once

class QWidget;

// Shows `window` on top of the others, no longer minimised, and gives it the keyboard; when a
// window of the program holds all input (the full-screen clock, an information window), that
// one comes forward too, above it.
void bringForward(QWidget *window);
