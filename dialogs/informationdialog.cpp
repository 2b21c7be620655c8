#include "informationdialog.h"

const DialogThemeTable &InformationDialog::themeTable()
{
    static const DialogThemeTable table{{
        {"LCARS", 0, WindowShape::Mask, ":/LCARS/LCARSMask-Generic-Window-500x400.png",
         "sounds/lcars-open.wav", "sounds/lcars-close.wav"},
        {"TOS", 1, WindowShape::Mask, ":/TOS/TOSMask-Window-Monitor.png", "sounds/tos-button-6.wav",
         "sounds/tos-rocket-switch.wav"},
        {"ENT", 2, WindowShape::Rectangle, "", "sounds/ent-open.wav", "sounds/ent-close.wav"},
    }};
    return table;
}

InformationDialog::InformationDialog(QWidget *parent, QString theme, bool playSounds)
    : ThemedDialog(parent, std::move(theme), playSounds, themeTable(), Dragging::LeftButton)
{
}

void InformationDialog::on_pb_LCARS_Close_clicked()
{
    closeWindow();
}

void InformationDialog::on_pb_TOS_Close_clicked()
{
    closeWindow();
}

void InformationDialog::on_pb_ENT_Close_clicked()
{
    closeWindow();
}
