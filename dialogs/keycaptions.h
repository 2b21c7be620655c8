// What a screen reader calls each key and field of every form, and the order in which the
// Tab key visits them. The looks paint most captions into their pictures (or show a code
// number in place of a word), so the words a listener hears are kept here, in one table.
#pragma once

#include <QString>

class QWidget;

// The caption of the key or field with this object name; empty for a name not in the table.
QString keyCaption(const QString &objectName);

// Names the fields, takes the keys that do something into the Tab chain in the table's
// order (one stop per function: a look's second key for the same function, and keys that
// are only pictures, stay out of it). Call it on a form once its keys are connected.
void prepareKeyboardAccess(QWidget *form);
