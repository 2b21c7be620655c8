// How the keys, the links of the information windows and the clock's read-outs appear to
// assistive technology (a screen reader over AT-SPI, or Qt's own QAccessible clients).
#pragma once

#include <functional>

class QLabel;
class QString;
class QWidget;

// Registers the interfaces with QAccessible, once; every ButtonLabel calls it.
void installKeyAccessibility();

// Makes the label a read-out of the clock: a named text whose value a screen reader reads
// when it asks, and hears of only when told (see announceReadout).
void markAsReadout(QLabel *label);
bool isReadout(const QLabel *label);
// Tells a screen reader the read-out's value has changed.
void announceReadout(QLabel *label);
// A key that stands for a setting that is on or off (a check box to a screen reader), or for
// one choice of a row (a radio button): checked while the setting is on or the choice made.
// Tells a screen reader of a change.
void setKeyChecked(QWidget *key, bool checked);
void setKeyChosen(QWidget *key, bool chosen);
// What a key that shows a setting (a time type, a number of decimals) stands at now, in words
// a listener understands; told to a screen reader when it changes.
void setKeyValue(QWidget *key, const QString &value);

// Hears every announcement first (tests: Qt hands the events on only while a screen reader
// is attached).
void setReadoutListener(std::function<void(const QLabel *)> listener);
