#include "looks.h"

namespace {

const ThemeLook looks[] = {
    {"LCARS", "sounds/lcars-open.wav", "sounds/lcars-click-accept.wav", "sounds/lcars-switch.wav",
     "EPOCH: ", ""},
    {"TOS", "sounds/tos-button-1.wav", "sounds/tos-rocket-switch.wav",
     "sounds/tos-white-button.wav", "", ""},
    {"ENT", "sounds/ent-open.wav", "sounds/ent-click-accept.wav", "sounds/ent-switch.wav",
     "EPOCH: ", "DATE: "},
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
