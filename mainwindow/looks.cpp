/*
 * Holds what differs between the looks and sizes in two constant tables and answers lookups from
 * them. An enum value is cast straight to a row number, with no range check, so the row order must
 * match the enums in the header. Names read from the settings go the other way: they are compared
 * with the same table rows, so a stored name is spelled in one place only.
 */
#include "looks.h"

namespace {

// Rows stand in the order of Theme: Lcars is 0, Tos 1, Ent 2. A new look needs its row at the
// position of its enum value, or look() returns another look's sounds and captions.
const ThemeLook looks[] = {
    {
        .name = "LCARS",
        .openSound = "sounds/lcars-open.wav",
        .sizeSound = "sounds/lcars-click-accept.wav",
        .panelSound = "sounds/lcars-switch.wav",
        .epochCaption = "EPOCH: ",
        .dateCaption = "",
        .convertSound = "sounds/lcars-process.wav",
        .choiceSounds = {"sounds/lcars-click-accept.wav", "sounds/lcars-click-accept.wav",
                         "sounds/lcars-click-accept.wav"},
        .timeTypeSound = "sounds/lcars-click-accept.wav",
        .precisionSound = "sounds/lcars-click-accept.wav",
        .refusedSound = "sounds/lcars-click-deny.wav",
        .infoSound = nullptr,
        .saveOnExitSound = "sounds/lcars-mark.wav",
        .saveSound = "sounds/lcars-save.wav",
    },
    {
        .name = "TOS",
        .openSound = "sounds/tos-button-1.wav",
        .sizeSound = "sounds/tos-rocket-switch.wav",
        .panelSound = "sounds/tos-white-button.wav",
        .epochCaption = "",
        .dateCaption = "",
        .convertSound = "sounds/tos-button-5.wav",
        .choiceSounds = {"sounds/tos-button-4.wav", "sounds/tos-button-3.wav",
                         "sounds/tos-button-1.wav"},
        .timeTypeSound = "sounds/tos-rocket-switch.wav",
        .precisionSound = "sounds/tos-button-1.wav",
        .refusedSound = nullptr,
        .infoSound = "sounds/tos-white-button.wav",
        .saveOnExitSound = "sounds/tos-button-6.wav",
        .saveSound = "sounds/tos-button-5.wav",
    },
    {
        .name = "ENT",
        .openSound = "sounds/ent-open.wav",
        .sizeSound = "sounds/ent-click-accept.wav",
        .panelSound = "sounds/ent-switch.wav",
        .epochCaption = "EPOCH: ",
        .dateCaption = "DATE: ",
        .convertSound = "sounds/ent-process.wav",
        .choiceSounds = {"sounds/ent-click-accept.wav", "sounds/ent-click-accept.wav",
                         "sounds/ent-click-accept.wav"},
        .timeTypeSound = "sounds/ent-click-accept.wav",
        .precisionSound = "sounds/ent-click-accept.wav",
        .refusedSound = nullptr,
        .infoSound = nullptr,
        .saveOnExitSound = "sounds/ent-mark.wav",
        .saveSound = "sounds/ent-save.wav",
    },
};

struct SizeLook
{
    const char *name;
    const char *fileName;
    QSize extent;
};

// Rows follow Size, which runs Small, Big, Mini, and not the Mini, Small, Big order of the choice
// keys.
const SizeLook sizes[] = {
    {.name = "SMALL", .fileName = "Small", .extent = {600, 225}},
    {.name = "BIG", .fileName = "Big", .extent = {600, 425}},
    {.name = "MINI", .fileName = "Mini", .extent = {250, 50}},
};

} // namespace

const ThemeLook &look(Theme theme)
{
    return looks[static_cast<int>(theme)];
}

int choicePosition(Theme theme)
{
    return static_cast<int>(theme);
}

// A cast would not do here, unlike for Theme: Size::Small is 0 but its key is second in the row,
// so Small gives 1, Big 2 and Mini 0. Big leaves the switch for the last return, which gives every
// path a value.
int choicePosition(Size size)
{
    switch (size) {
    case Size::Mini:
        return 0;
    case Size::Small:
        return 1;
    case Size::Big:
        break;
    }
    return 2;
}

// Only TOS and ENT are compared, since LCARS is the fallback anyway. The match is exact and
// case-sensitive, so "tos" gives LCARS.
Theme themeNamed(const QString &name)
{
    for (Theme theme : {Theme::Tos, Theme::Ent})
        if (name == QLatin1String(look(theme).name))
            return theme;
    return Theme::Lcars;
}

const char *sizeName(Size size)
{
    return sizes[static_cast<int>(size)].name;
}

const char *sizeFileName(Size size)
{
    return sizes[static_cast<int>(size)].fileName;
}

QSize pageExtent(Size size)
{
    return sizes[static_cast<int>(size)].extent;
}

Size sizeNamed(const QString &name)
{
    for (Size size : {Size::Big, Size::Mini})
        if (name == QLatin1String(sizeName(size)))
            return size;
    return Size::Small;
}

// Only an exact "ST" gives "ET"; an empty text gives "ST".
QString toggledTimeType(const QString &timeType)
{
    return timeType == QLatin1String("ST") ? QStringLiteral("ET") : QStringLiteral("ST");
}

QString precisionLimitStyle(bool atLimit)
{
    return atLimit
               ? QStringLiteral("background-color: rgb(83, 85, 222);background-image: url();")
               : QStringLiteral("background-color: rgb(255, 255, 153);background-image: url();");
}
