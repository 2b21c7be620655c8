/*
 * Turns a state's text into style sheets for a fixed set of widgets, and leaves them untouched
 * when the text is unknown.
 */
#include "marks.h"

#include <QWidget>

namespace {

QString image(const char *path)
{
    return QStringLiteral("background-image: url(%1);").arg(QLatin1String(path));
}

} // namespace

void markTimeTypeSwitch(const TimeTypeSwitch &timeTypeSwitch, const QString &timeType)
{
    const bool stardate = timeType == QLatin1String("ST");
    if (!stardate && timeType != QLatin1String("ET"))
        return;
    timeTypeSwitch.toggle->setStyleSheet(
        image(stardate ? ":/TOS/Switch-ON.png" : ":/TOS/Switch-OFF.png"));
    timeTypeSwitch.stardateLight->setStyleSheet(
        image(stardate ? ":/TOS/Red_Light-ON.png" : ":/TOS/Red_Light-OFF.png"));
    timeTypeSwitch.earthLight->setStyleSheet(
        image(stardate ? ":/TOS/Red_Light-OFF.png" : ":/TOS/Red_Light-ON.png"));
}

void markChoice(const ChoiceRow &row, const QString &value)
{
    // The match is found before a key is restyled. With values MINI, SMALL, BIG, "SMALL" gives 1:
    // the middle key takes chosen[1], its neighbours other[0] and other[2].
    int choice = -1;
    for (int i = 0; i < 3; ++i)
        if (value == QLatin1String(row.values[i]))
            choice = i;
    if (choice < 0)
        return;
    for (int i = 0; i < 3; ++i)
        row.keys[i]->setStyleSheet(i == choice ? row.chosen[i] : row.other[i]);
}
