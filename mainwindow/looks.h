// The three looks and three sizes of the main window, and what differs between the looks.
#pragma once

#include <QSize>
#include <QString>

enum class Theme
{
    Lcars,
    Tos,
    Ent
};
enum class Size
{
    Small,
    Big,
    Mini
};
// Pages of the option area beside each Big page.
enum class OptionPanel
{
    Empty = 0,
    Convert = 1,
    Display = 2,
    Mode = 3
};

// The pages of the main stack are ordered look by look, each look Small, Big, Mini.
constexpr int pageIndex(Theme theme, Size size)
{
    return static_cast<int>(theme) * 3 + static_cast<int>(size);
}
constexpr Theme pageTheme(int index)
{
    return static_cast<Theme>(index / 3);
}
constexpr Size pageSize(int index)
{
    return static_cast<Size>(index % 3);
}

// What a look's keys sound like. Keys that pick one of three (a look, or a size) sound by
// their place in the row: LCARS, TOS, ENT, or Mini, Small, Big.
struct ThemeLook
{
    const char *name;         // as stored in the settings: "LCARS", "TOS", "ENT"
    const char *openSound;    // the window opening
    const char *sizeSound;    // expand, collapse and the Mini page's key
    const char *panelSound;   // opening and closing an option panel
    const char *epochCaption; // before the epoch on the clock's date line
    const char *dateCaption;  // before the Earth date on the clock's date line
    const char *convertSound; // both conversion keys
    const char *choiceSounds[3];
    const char *timeTypeSound;
    const char *precisionSound;
    const char *refusedSound; // a precision step beyond its limit, a conversion with no
                              // answer; null: silence
    const char *infoSound;    // before an information window opens; null: none
    const char *saveOnExitSound;
    const char *saveSound;
};

const ThemeLook &look(Theme theme);
// The place of a look or a size in a row of three choice keys.
int choicePosition(Theme theme);
int choicePosition(Size size);
// The look named in the settings; anything else is LCARS.
Theme themeNamed(const QString &name);
const char *sizeName(Size size); // as stored in the settings: "SMALL", "BIG", "MINI"
// The size named in the settings; anything else is SMALL.
Size sizeNamed(const QString &name);
const char *sizeFileName(Size size); // in image names: "Small", "Big", "Mini"
// The part of the 600 x 425 window that a page of this size shows.
QSize pageExtent(Size size);

// "ST" shows the stardate, "ET" Earth time; switching from either (or from anything
// else) leads to the other, or to the stardate.
QString toggledTimeType(const QString &timeType);

// The LCARS precision arrows and their marks: blue where no further step is possible.
QString precisionLimitStyle(bool atLimit);
