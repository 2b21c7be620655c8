// How the panels show a state on their keys: by giving a key a new style sheet.
#pragma once

#include <QString>
#include <array>

class QWidget;

// The TOS time-type switch and its two lights.
struct TimeTypeSwitch
{
    QWidget *toggle;
    QWidget *stardateLight;
    QWidget *earthLight;
};
// "ST" or "ET"; anything else leaves the switch as it is.
void markTimeTypeSwitch(const TimeTypeSwitch &timeTypeSwitch, const QString &timeType);

// A row of three keys of which one is the choice: a look (LCARS, TOS, ENT) or a size
// (MINI, SMALL, BIG). Each key has its own style for chosen and for not chosen.
struct ChoiceRow
{
    std::array<const char *, 3> values;
    std::array<QWidget *, 3> keys;
    std::array<QString, 3> chosen;
    std::array<QString, 3> other;
};
// A value that is none of the row's leaves the row as it is.
void markChoice(const ChoiceRow &row, const QString &value);
