#include "looks.h"

namespace {

const ThemeLook looks[] = {
    {"LCARS",
     "sounds/lcars-open.wav",
     "sounds/lcars-click-accept.wav",
     "sounds/lcars-switch.wav",
     "EPOCH: ",
     "",
     "sounds/lcars-process.wav",
     {"sounds/lcars-click-accept.wav", "sounds/lcars-click-accept.wav",
      "sounds/lcars-click-accept.wav"},
     "sounds/lcars-click-accept.wav",
     "sounds/lcars-click-accept.wav",
     "sounds/lcars-click-deny.wav",
     nullptr,
     "sounds/lcars-mark.wav",
     "sounds/lcars-save.wav"},
    {"TOS",
     "sounds/tos-button-1.wav",
     "sounds/tos-rocket-switch.wav",
     "sounds/tos-white-button.wav",
     "",
     "",
     "sounds/tos-button-5.wav",
     {"sounds/tos-button-4.wav", "sounds/tos-button-3.wav", "sounds/tos-button-1.wav"},
     "sounds/tos-rocket-switch.wav",
     "sounds/tos-button-1.wav",
     nullptr,
     "sounds/tos-white-button.wav",
     "sounds/tos-button-6.wav",
     "sounds/tos-button-5.wav"},
    {"ENT",
     "sounds/ent-open.wav",
     "sounds/ent-click-accept.wav",
     "sounds/ent-switch.wav",
     "EPOCH: ",
     "DATE: ",
     "sounds/ent-process.wav",
     {"sounds/ent-click-accept.wav", "sounds/ent-click-accept.wav", "sounds/ent-click-accept.wav"},
     "sounds/ent-click-accept.wav",
     "sounds/ent-click-accept.wav",
     nullptr,
     nullptr,
     "sounds/ent-mark.wav",
     "sounds/ent-save.wav"},
};

struct SizeLook
{
    const char *name;
    const char *fileName;
    QSize extent;
};

const SizeLook sizes[] = {
    {"SMALL", "Small", {600, 225}},
    {"BIG", "Big", {600, 425}},
    {"MINI", "Mini", {250, 50}},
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
