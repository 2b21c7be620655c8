// The mode panel: the settings copy that SAVE writes and the next start opens with. It
// never changes the window shown now.
#include "mainwidget.h"
#include "mainwidgetform.h"
#include "marks.h"

#include <algorithm>

namespace {

// Edits a settings copy (settingsTheme, settingsSize, settingsTimeType, settingsPrecision and
// settingsSaveOnExit) and draws it on the mode panel of whichever look is open. A key slot names
// its panel and the choice; the helper plays that look's cue, changes one setting and redraws just
// that setting, and saveFromModePanel() hands the copy to the store. The look passed as the panel
// picks the widgets and sounds, while the look being chosen is only a value. The entries of these
// two arrays are the texts the settings hold, and their order fixes the order of widgets and
// styles in the marking tables below.
constexpr std::array<const char *, 3> themeValues{"LCARS", "TOS", "ENT"};
constexpr std::array<const char *, 3> sizeValues{"MINI", "SMALL", "BIG"};

// setStyleSheet() replaces a widget's whole sheet, so the font is repeated beside the colour;
// without it a key would lose the font when its mark changes. The lighter grey means on, the
// darker one off.
const QString entOn =
    QStringLiteral("background-color: rgb(204, 204, 204); font: 12px \"Corporate Condensed\";");
const QString entOff =
    QStringLiteral("background-color: rgb(102, 102, 102); font: 12px \"Corporate Condensed\";");

// For rows whose three widgets share one appearance, as opposed to images(), where each has a
// picture of its own.
std::array<QString, 3> same(const QString &style)
{
    return {style, style, style};
}

// One image per key: the pattern's %1 is the key's own part of the file name.
std::array<QString, 3> images(const char *pattern, std::array<const char *, 3> names)
{
    std::array<QString, 3> styles;
    // The name goes into the pattern first, and the finished path then goes into the url:
    // ":/TOS/Marble_Button-%1-ON.png" with "Salad" gives "background-image:
    // url(:/TOS/Marble_Button-Salad-ON.png);".
    for (int i = 0; i < 3; ++i)
        styles[i] = QStringLiteral("background-image: url(%1);")
                        .arg(QString::fromLatin1(pattern).arg(QLatin1String(names[i])));
    return styles;
}

} // namespace

// Apart from the precision, the settings are only drawn again, not reset, so a look or size picked
// but not saved is still marked when the panel opens again. A precision picked here and not saved
// gives way to the clock's.
void MainWidget::refreshModePanel(Theme theme)
{
    // The precision is the one edit the panel takes anew from the clock at each opening.
    settingsPrecision = clockStardate->getPrecision();
    showModePrecision(theme);
    showModeTimeType(theme);
    markModeSaveOnExit(theme, settingsSaveOnExit);
    markModeTheme(theme, settingsTheme);
    markModeSize(theme, settingsSize);
}

void MainWidget::showModePrecision(Theme theme)
{
    const QString number = QString::number(settingsPrecision);
    switch (theme) {
    case Theme::Lcars:
        ui->label_LCARS_MODE_Precision_display->setText(number);
        // Only the LCARS panel marks its two precision arrows at the limits; the other two show
        // the number alone.
        markModePrecision(settingsPrecision);
        break;
    case Theme::Tos:
        ui->label_TOS_MODE_Precision->setText(number);
        break;
    case Theme::Ent:
        ui->pb_ENT_MODE_Precision_main->setText(number);
        break;
    }
}

// LCARS and ENT print the stored text itself, "ST" or "ET", while TOS shows it by the position of
// its switch.
void MainWidget::showModeTimeType(Theme theme)
{
    switch (theme) {
    case Theme::Lcars:
        ui->label_LCARS_MODE_Time_Type_display->setText(settingsTimeType);
        break;
    case Theme::Tos:
        markModeTimeType(settingsTimeType);
        break;
    case Theme::Ent:
        ui->pb_ENT_MODE_Time_Type_main->setText(settingsTimeType);
        break;
    }
}

// Draws the flag it is given and does not change it; toggleModeSaveOnExit() flips the setting
// first and then calls this.
void MainWidget::markModeSaveOnExit(Theme theme, bool on)
{
    switch (theme) {
    case Theme::Lcars:
        ui->pb_LCARS_MODE_SaveOnExit->setStyleSheet(
            on ? QStringLiteral("background-image: url(:/LCARS/LCARSBig-Mode-SaveOnExit_ON.png);")
               : QStringLiteral(
                     "background-image: url(:/LCARS/LCARSBig-Mode-SaveOnExit_OFF.png);"));
        break;
    case Theme::Tos:
        ui->pb_TOS_MODE_SaveOnExit->setStyleSheet(
            on ? QStringLiteral("background-image: url(:/TOS/SaveOnExit_Button-ON.png);")
               : QStringLiteral("background-image: url(:/TOS/SaveOnExit_Button-OFF.png);"));
        break;
    case Theme::Ent:
        // Of the ENT pair only the _sub half carries the on or off colour, as with the look and
        // size keys; the precision and time type texts go on the _main half.
        ui->pb_ENT_MODE_SaveOnExit_sub->setStyleSheet(on ? entOn : entOff);
        break;
    }
}

// The first argument says which panel is drawn, the second which look is marked on it: Theme::Tos
// with "ENT" lights the third key of the TOS panel. Each table lists values, widgets, chosen
// styles and other styles, matched by position, so an entry moved in one list must move in all of
// them.
void MainWidget::markModeTheme(Theme theme, const QString &value)
{
    switch (theme) {
    case Theme::Lcars:
        // LCARS marks separate display labels for the look, not the keys that are pressed.
        markChoice(
            {themeValues,
             {ui->label_LCARS_MODE___LCARS_display, ui->label_LCARS_MODE___TOS_display,
              ui->label_LCARS_MODE___ENT_display},
             same(QStringLiteral("background-color: rgb(255, 204, 0);background-image: url();")),
             same(QStringLiteral("background-color: rgb(255, 255, 153);background-image: url();"))},
            value);
        break;
    case Theme::Tos:
        // The colour names stand in the order of themeValues: Salad for LCARS, Blue for TOS,
        // Purple for ENT.
        markChoice(
            {themeValues,
             {ui->pb_TOS_MODE_Theme_LCARS, ui->pb_TOS_MODE_Theme_TOS, ui->pb_TOS_MODE_Theme_ENT},
             images(":/TOS/Marble_Button-%1-ON.png", {"Salad", "Blue", "Purple"}),
             images(":/TOS/Marble_Button-%1-OFF.png", {"Salad", "Blue", "Purple"})},
            value);
        break;
    case Theme::Ent:
        markChoice({themeValues,
                    {ui->pb_ENT_MODE_Theme_LCARS_sub, ui->pb_ENT_MODE_Theme_TOS_sub,
                     ui->pb_ENT_MODE_Theme_ENT_sub},
                    same(entOn),
                    same(entOff)},
                   value);
        break;
    }
}

// Built like markModeTheme(), but over sizeValues. With "SMALL" on the LCARS panel, the second key
// gets LCARSBig-Mode-Small_Selected.png and the other two their _unSelected pictures.
void MainWidget::markModeSize(Theme theme, const QString &value)
{
    switch (theme) {
    case Theme::Lcars:
        markChoice(
            {sizeValues,
             {ui->pb_LCARS_MODE_SizeMini, ui->pb_LCARS_MODE_SizeSmall, ui->pb_LCARS_MODE_SizeBig},
             images(":/LCARS/LCARSBig-Mode-%1_Selected.png", {"Mini", "Small", "Big"}),
             images(":/LCARS/LCARSBig-Mode-%1_unSelected.png", {"Mini", "Small", "Big"})},
            value);
        break;
    case Theme::Tos:
        markChoice({sizeValues,
                    {ui->pb_TOS_MODE_Mini, ui->pb_TOS_MODE_Small, ui->pb_TOS_MODE_Big},
                    images(":/TOS/Marble_Button-%1-ON.png", {"Red", "Orange", "Yellow"}),
                    images(":/TOS/Marble_Button-%1-OFF.png", {"Red", "Orange", "Yellow"})},
                   value);
        break;
    case Theme::Ent:
        markChoice({sizeValues,
                    {ui->pb_ENT_MODE_SizeMini_sub, ui->pb_ENT_MODE_SizeSmall_sub,
                     ui->pb_ENT_MODE_SizeBig_sub},
                    same(entOn),
                    same(entOff)},
                   value);
        break;
    }
}

// Serves the TOS panel alone, as the widgets it names show; showModeTimeType() calls it only for
// that look.
void MainWidget::markModeTimeType(const QString &timeType)
{
    markTimeTypeSwitch(
        {ui->pb_TOS_MODE_Time_Type, ui->label_TOS_MODE_Time_ST, ui->label_TOS_MODE_Time_ET},
        timeType);
}

// Marks an LCARS arrow when a step its way would leave the range: at 5 the increase, at 0 the
// decrease, and from 1 to 4 neither.
void MainWidget::markModePrecision(int precision)
{
    ui->label_LCARS_MODE___PrecisionIncrease_display->setStyleSheet(
        precisionLimitStyle(precision == StardateValue::MaxPrecision));
    ui->label_LCARS_MODE___PrecisionDecrease_display->setStyleSheet(
        precisionLimitStyle(precision == 0));
}

// Unlike displayTheme(), this opens no page and leaves windowTheme alone. Choosing the look
// already set just stores and marks the same value again.
void MainWidget::chooseModeTheme(Theme panel, Theme chosen)
{
    playSound(QLatin1String(look(panel).choiceSounds[choicePosition(chosen)]));
    // The name stored here is what markModeTheme() looks for among themeValues, so the two
    // spellings have to agree.
    settingsTheme = QLatin1String(look(chosen).name);
    markModeTheme(panel, settingsTheme);
}

void MainWidget::chooseModeSize(Theme panel, Size size)
{
    playSound(QLatin1String(look(panel).choiceSounds[choicePosition(size)]));
    // Stored as text, not as a Size, and has to match an entry of sizeValues. describeKeyStates()
    // also compares it with the key's name in capitals, "Mini" becoming "MINI".
    settingsSize = QLatin1String(sizeName(size));
    markModeSize(panel, settingsSize);
}

// Flips between the two types and redraws after the change, since showModeTimeType() reads the
// setting and takes no value.
void MainWidget::toggleModeTimeType(Theme panel)
{
    playSound(QLatin1String(look(panel).timeTypeSound));
    settingsTimeType = toggledTimeType(settingsTimeType);
    showModeTimeType(panel);
}

// At a limit LCARS denies and TOS stays silent, both keeping the limit; the one ENT key
// runs round from 5 to 0.
void MainWidget::stepModePrecision(Theme panel, int step)
{
    // Used by LCARS and TOS only. Unlike the display panel's step, it is not refused while Earth
    // time is chosen.
    int precision = settingsPrecision + step;
    if (panel == Theme::Ent) {
        // ENT ignores step and counts up from the setting, so no press is refused there: 4 becomes
        // 5, and 5 becomes 0.
        precision = settingsPrecision < StardateValue::MaxPrecision ? settingsPrecision + 1 : 0;
        playSound(QLatin1String(look(panel).precisionSound));
    } else if (precision >= 0 && precision <= StardateValue::MaxPrecision) {
        playSound(QLatin1String(look(panel).precisionSound));
    } else {
        // Brings the value back to the limit it passed, 6 to 5 and -1 to 0. One step from a
        // setting within the range thus ends where it began, and the shared lines below store and
        // redraw the same number.
        precision = std::clamp(precision, 0, StardateValue::MaxPrecision);
        if (const char *refused = look(panel).refusedSound)
            playSound(QLatin1String(refused));
    }
    settingsPrecision = precision;
    showModePrecision(panel);
}

// Changes the setting in memory only; it reaches the store when saveSettings() writes it.
void MainWidget::toggleModeSaveOnExit(Theme panel)
{
    playSound(QLatin1String(look(panel).saveOnExitSound));
    settingsSaveOnExit = !settingsSaveOnExit;
    markModeSaveOnExit(panel, settingsSaveOnExit);
}

// The save cue confirms what the store took; a refused write gets no save cue (LCARS
// denies it) but a note that says why, and the settings copy stays in memory for another
// try.
void MainWidget::saveFromModePanel(Theme panel)
{
    // The write comes before any sound here, where the other keys of this panel sound first,
    // because its outcome decides which cue is right.
    if (saveSettings()) {
        playSound(QLatin1String(look(panel).saveSound));
        return;
    }
    if (const char *refused = look(panel).refusedSound)
        playSound(QLatin1String(refused));
    tellSettingsNotSaved(panel, false);
}

void MainWidget::on_pb_LCARS_MODE_SAVE_clicked()
{
    saveFromModePanel(Theme::Lcars);
}
void MainWidget::on_pb_LCARS_MODE_SaveOnExit_clicked()
{
    toggleModeSaveOnExit(Theme::Lcars);
}
// The first argument is the panel the key sits on, the second the look it stands for; swapping
// them would play another look's cue and mark widgets on a panel that is not showing.
void MainWidget::on_pb_LCARS_MODE_Theme_LCARS_clicked()
{
    chooseModeTheme(Theme::Lcars, Theme::Lcars);
}
void MainWidget::on_pb_LCARS_MODE_Theme_TOS_clicked()
{
    chooseModeTheme(Theme::Lcars, Theme::Tos);
}
void MainWidget::on_pb_LCARS_MODE_Theme_ENT_clicked()
{
    chooseModeTheme(Theme::Lcars, Theme::Ent);
}
void MainWidget::on_pb_LCARS_MODE_SizeMini_clicked()
{
    chooseModeSize(Theme::Lcars, Size::Mini);
}
void MainWidget::on_pb_LCARS_MODE_SizeSmall_clicked()
{
    chooseModeSize(Theme::Lcars, Size::Small);
}
void MainWidget::on_pb_LCARS_MODE_SizeBig_clicked()
{
    chooseModeSize(Theme::Lcars, Size::Big);
}
// One key serves both time types here, while the LCARS display panel has a key for each.
void MainWidget::on_pb_LCARS_MODE_Time_Type_clicked()
{
    toggleModeTimeType(Theme::Lcars);
}
void MainWidget::on_pb_LCARS_MODE_PrecisionIncrease_clicked()
{
    stepModePrecision(Theme::Lcars, +1);
}
void MainWidget::on_pb_LCARS_MODE_PrecisionDecrease_clicked()
{
    stepModePrecision(Theme::Lcars, -1);
}
void MainWidget::on_pb_TOS_MODE_SAVE_clicked()
{
    saveFromModePanel(Theme::Tos);
}
void MainWidget::on_pb_TOS_MODE_SaveOnExit_clicked()
{
    toggleModeSaveOnExit(Theme::Tos);
}
void MainWidget::on_pb_TOS_MODE_Theme_LCARS_clicked()
{
    chooseModeTheme(Theme::Tos, Theme::Lcars);
}
void MainWidget::on_pb_TOS_MODE_Theme_TOS_clicked()
{
    chooseModeTheme(Theme::Tos, Theme::Tos);
}
void MainWidget::on_pb_TOS_MODE_Theme_ENT_clicked()
{
    chooseModeTheme(Theme::Tos, Theme::Ent);
}
// The TOS size keys have no "Size" in their names, unlike those of LCARS and ENT.
// describeKeyStates() lists these three names separately, so renaming one would leave its chosen
// state untold to a screen reader.
void MainWidget::on_pb_TOS_MODE_Mini_clicked()
{
    chooseModeSize(Theme::Tos, Size::Mini);
}
void MainWidget::on_pb_TOS_MODE_Small_clicked()
{
    chooseModeSize(Theme::Tos, Size::Small);
}
void MainWidget::on_pb_TOS_MODE_Big_clicked()
{
    chooseModeSize(Theme::Tos, Size::Big);
}
void MainWidget::on_pb_TOS_MODE_Time_Type_clicked()
{
    toggleModeTimeType(Theme::Tos);
}
void MainWidget::on_pb_TOS_MODE_PrecisionIncrease_clicked()
{
    stepModePrecision(Theme::Tos, +1);
}
void MainWidget::on_pb_TOS_MODE_PrecisionDecrease_clicked()
{
    stepModePrecision(Theme::Tos, -1);
}
// As on the display panel, the _main and _sub halves of an ENT key make the same call, and a
// change to one slot belongs in its twin too.
void MainWidget::on_pb_ENT_MODE_SAVE_main_clicked()
{
    saveFromModePanel(Theme::Ent);
}
void MainWidget::on_pb_ENT_MODE_SAVE_sub_clicked()
{
    saveFromModePanel(Theme::Ent);
}
void MainWidget::on_pb_ENT_MODE_SaveOnExit_main_clicked()
{
    toggleModeSaveOnExit(Theme::Ent);
}
void MainWidget::on_pb_ENT_MODE_SaveOnExit_sub_clicked()
{
    toggleModeSaveOnExit(Theme::Ent);
}
void MainWidget::on_pb_ENT_MODE_Theme_LCARS_main_clicked()
{
    chooseModeTheme(Theme::Ent, Theme::Lcars);
}
void MainWidget::on_pb_ENT_MODE_Theme_LCARS_sub_clicked()
{
    chooseModeTheme(Theme::Ent, Theme::Lcars);
}
void MainWidget::on_pb_ENT_MODE_Theme_TOS_main_clicked()
{
    chooseModeTheme(Theme::Ent, Theme::Tos);
}
void MainWidget::on_pb_ENT_MODE_Theme_TOS_sub_clicked()
{
    chooseModeTheme(Theme::Ent, Theme::Tos);
}
void MainWidget::on_pb_ENT_MODE_Theme_ENT_main_clicked()
{
    chooseModeTheme(Theme::Ent, Theme::Ent);
}
void MainWidget::on_pb_ENT_MODE_Theme_ENT_sub_clicked()
{
    chooseModeTheme(Theme::Ent, Theme::Ent);
}
void MainWidget::on_pb_ENT_MODE_SizeMini_main_clicked()
{
    chooseModeSize(Theme::Ent, Size::Mini);
}
void MainWidget::on_pb_ENT_MODE_SizeMini_sub_clicked()
{
    chooseModeSize(Theme::Ent, Size::Mini);
}
void MainWidget::on_pb_ENT_MODE_SizeSmall_main_clicked()
{
    chooseModeSize(Theme::Ent, Size::Small);
}
void MainWidget::on_pb_ENT_MODE_SizeSmall_sub_clicked()
{
    chooseModeSize(Theme::Ent, Size::Small);
}
void MainWidget::on_pb_ENT_MODE_SizeBig_main_clicked()
{
    chooseModeSize(Theme::Ent, Size::Big);
}
void MainWidget::on_pb_ENT_MODE_SizeBig_sub_clicked()
{
    chooseModeSize(Theme::Ent, Size::Big);
}
void MainWidget::on_pb_ENT_MODE_Time_Type_main_clicked()
{
    toggleModeTimeType(Theme::Ent);
}
void MainWidget::on_pb_ENT_MODE_Time_Type_sub_clicked()
{
    toggleModeTimeType(Theme::Ent);
}
// Both halves count upwards; there is no ENT key for a decrease, and stepModePrecision() starts
// again from 0 after 5.
void MainWidget::on_pb_ENT_MODE_Precision_main_clicked()
{
    stepModePrecision(Theme::Ent, +1);
}
void MainWidget::on_pb_ENT_MODE_Precision_sub_clicked()
{
    stepModePrecision(Theme::Ent, +1);
}
