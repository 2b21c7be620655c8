// The clock's read-outs change a digit or two at a time, in type up to 141 px high that Qt
// draws as outlines. QLabel repaints its whole text whenever the text changes; writing a
// read-out through setClockText repaints only the place of the characters that changed,
// so the label still paints itself, pixel for pixel as before, over a fraction of its area.
#pragma once

class QLabel;
class QString;

// Sets the label's text like QLabel::setText.
void setClockText(QLabel *label, const QString &text);

// Sets a line that may be longer in some languages (a date with the month's name): where it
// does not fit its label in the label's own type, it is written in a smaller size of the
// same font, the largest that fits. A line that fits is written exactly as setText does.
void setFittedText(QLabel *label, const QString &text);
