// The clock's read-outs change a digit or two at a time, in type up to 141 px high that Qt
// draws as outlines. QLabel repaints its whole text whenever the text changes; writing a
// read-out through setClockText repaints only the place of the characters that changed,
// so the label still paints itself, pixel for pixel as before, over a fraction of its area.
#pragma once

class QLabel;
class QString;

// Sets the label's text like QLabel::setText.
void setClockText(QLabel *label, const QString &text);
