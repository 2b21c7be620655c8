// How the keys, the links of the information windows and the clock's read-outs appear to
// assistive technology (a screen reader over AT-SPI, or Qt's own QAccessible clients).
#pragma once

#include <functional>

class QLabel;

// Registers the interfaces with QAccessible, once; every ButtonLabel calls it.
void installKeyAccessibility();

// Makes the label a read-out of the clock: a named text whose value a screen reader reads
// when it asks, and hears of only when told (see announceReadout).
void markAsReadout(QLabel *label);
bool isReadout(const QLabel *label);
// Tells a screen reader the read-out's value has changed.
void announceReadout(QLabel *label);
// Hears every announcement first (tests: Qt hands the events on only while a screen reader
// is attached).
void setReadoutListener(std::function<void(const QLabel *)> listener);
