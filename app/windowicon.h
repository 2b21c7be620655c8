// The icon of the program's windows.
#pragma once

class QIcon;

// The arrowhead in every size from 16 to 256 pixels, so title bars, task bars and window
// switchers each show one drawn for their size rather than one scaled from 64 pixels.
QIcon windowIcon();
