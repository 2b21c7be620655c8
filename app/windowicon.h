// The icon of the program's windows.
#pragma once

class QIcon;

// The arrowhead in every size from 16 to 128, drawn for each size in pixels from 16 to 256,
// so title bars, task bars and window switchers show one drawn for their size rather than
// one scaled from 64 pixels, at 100 % and on scaled screens alike.
QIcon windowIcon();
