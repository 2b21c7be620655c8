// The display panel: size, look, time type and decimals of the window as it is now, and
// the keys that open the other windows. Nothing here is saved.
#include "mainwidget.h"
#include "mainwidgetform.h"
#include "marks.h"

// The key slots below hold no logic of their own: each passes the look of its panel and the choice
// it stands for to a shared helper, or opens the full-screen clock. The helpers take their cues
// from that look's table, then change the window and the state that describes it: windowTheme,
// windowTimeType and windowPrecision. A precision step writes windowPrecision and the precision of
// clockStardate together, so the number on the panel and the clock agree. refreshDisplayPanel()
// puts that state on the TOS and ENT panels, and the helpers rewrite only the part they change.
void MainWidget::refreshDisplayPanel(Theme theme)
{
    switch (theme) {
    case Theme::Tos:
        ui->label_TOS_DISPLAY_Precision->setText(QString::number(windowPrecision));
        markDisplayTimeType(windowTimeType);
        break;
    case Theme::Ent:
        ui->pb_ENT_DISPLAY_Time_Type_main->setText(windowTimeType);
        ui->pb_ENT_DISPLAY_Precision_main->setText(QString::number(windowPrecision));
        break;
    case Theme::Lcars: // the LCARS panel shows no state
        break;
    }
}

void MainWidget::markDisplayTimeType(const QString &timeType)
{
    // The switch is three widgets, the key and then the ST and ET labels in that order;
    // markModeTimeType() hands over the mode panel's own three in the same way.
    markTimeTypeSwitch({ui->pb_TOS_DISPLAY_Time_Type, ui->label_TOS_DISPLAY_Time_ST,
                        ui->label_TOS_DISPLAY_Time_ET},
                       timeType);
}

void MainWidget::displaySize(Theme theme, Size size)
{
    // Size keys and look keys draw on the same choiceSounds table; choicePosition() turns either
    // kind of choice into the index.
    playSound(QLatin1String(look(theme).choiceSounds[choicePosition(size)]));
    showPage(theme, size);
}

// Another look always arrives at its Big page, with the panel closed.
void MainWidget::displayTheme(Theme panel, Theme chosen)
{
    // The cue belongs to the panel that was pressed, not to the look chosen: ENT pressed on the
    // TOS panel sounds a TOS cue. A key for the look already shown still sounds, but opens no
    // page.
    playSound(QLatin1String(look(panel).choiceSounds[choicePosition(chosen)]));
    if (chosen == panel)
        return;
    // The information windows and the full-screen clock are built from windowTheme, so it has to
    // change together with the page or they would open in the look just left.
    windowTheme = QLatin1String(look(chosen).name);
    showPage(chosen, Size::Big);
}

// Sets the time type for the window shown now and leaves settingsTimeType alone. The calls after
// the assignment are not given the time type, so windowTimeType must hold the new value before
// them.
void MainWidget::displayTimeType(Theme theme, const QString &timeType)
{
    playSound(QLatin1String(look(theme).timeTypeSound));
    windowTimeType = timeType;
    if (theme == Theme::Ent)
        ui->pb_ENT_DISPLAY_Time_Type_main->setText(windowTimeType);
    restartRefreshTimer();
    updateDateTime();
    if (theme == Theme::Tos) {
        markDisplayTimeType(windowTimeType);
        // The TOS page has separate faces for Earth time, so a change of time type there involves
        // more than new text in the same labels.
        applyTosBigTimeType();
    } else {
        // The precision itself has not changed here, but on LCARS the answer to a step has:
        // stepDisplayPrecision() refuses one under ET and takes it again under ST.
        updatePrecisionArrows(clockStardate->getPrecision());
    }
}

// LCARS refuses a step beyond 0 or 5, or while Earth time shows, with its deny cue, TOS
// in silence; the one ENT key runs round from 5 to 0 whatever is shown.
void MainWidget::stepDisplayPrecision(Theme theme, int step)
{
    // For LCARS and TOS this is the candidate to test: at 5 a step of +1 gives 6, at 0 a step of
    // -1 gives -1, and both are refused below.
    int precision = clockStardate->getPrecision() + step;
    if (theme == Theme::Ent) {
        // ENT drops the candidate and ignores step, counting up from windowPrecision: 4 becomes 5,
        // and 5 becomes 0. Being the first branch, it also skips the test for ST.
        precision = windowPrecision < StardateValue::MaxPrecision ? windowPrecision + 1 : 0;
    } else if (windowTimeType != QLatin1String("ST") || precision < 0 ||
               precision > StardateValue::MaxPrecision) {
        // A look without a refusal cue has a null pointer here, which must be tested before it is
        // made into a string.
        if (const char *refused = look(theme).refusedSound)
            playSound(QLatin1String(refused));
        // Leaves before anything is stored, so a refused step changes neither the clock nor the
        // panel.
        return;
    }
    playSound(QLatin1String(look(theme).precisionSound));
    // Both copies are written in one go: the panel and the ENT count read windowPrecision, while
    // the LCARS and TOS steps start from the clock's own.
    windowPrecision = precision;
    clockStardate->setPrecision(precision);
    if (theme == Theme::Tos)
        ui->label_TOS_DISPLAY_Precision->setText(QString::number(precision));
    if (theme == Theme::Ent)
        ui->pb_ENT_DISPLAY_Precision_main->setText(QString::number(precision));
    updatePrecisionArrows(precision);
    updateDateTime();
    restartRefreshTimer();
}

// Takes the window to open as a pointer to a member function, so one helper serves all three
// windows. The opener runs a nested event loop, so this returns only once that window is closed;
// the cue has to come before it.
void MainWidget::openInformationWindow(Theme theme, void (MainWidget::*opener)())
{
    if (const char *cue = look(theme).infoSound)
        playSound(QLatin1String(cue));
    (this->*opener)();
}

void MainWidget::on_pb_LCARS_DISPLAY_Mini_clicked()
{
    displaySize(Theme::Lcars, Size::Mini);
}
void MainWidget::on_pb_LCARS_DISPLAY_Small_clicked()
{
    displaySize(Theme::Lcars, Size::Small);
}
void MainWidget::on_pb_LCARS_DISPLAY_Big_clicked()
{
    displaySize(Theme::Lcars, Size::Big);
}
// Full is not a Size and does not go through displaySize(), so no choice cue is played from here,
// and the page underneath stays as it was.
void MainWidget::on_pb_LCARS_DISPLAY_Full_clicked()
{
    showFullscreenDialog();
}
void MainWidget::on_pb_LCARS_DISPLAY_Theme_LCARS_clicked()
{
    displayTheme(Theme::Lcars, Theme::Lcars);
}
void MainWidget::on_pb_LCARS_DISPLAY_Theme_TOS_clicked()
{
    displayTheme(Theme::Lcars, Theme::Tos);
}
void MainWidget::on_pb_LCARS_DISPLAY_Theme_ENT_clicked()
{
    displayTheme(Theme::Lcars, Theme::Ent);
}
// LCARS has one key per time type, so each passes a fixed value. The text must be exactly "ST" or
// "ET": stepDisplayPrecision(), updateDateTime_Fullscreen() and describeKeyStates() compare it as
// it stands.
void MainWidget::on_pb_LCARS_DISPLAY_Time_ST_clicked()
{
    displayTimeType(Theme::Lcars, QStringLiteral("ST"));
}
void MainWidget::on_pb_LCARS_DISPLAY_Time_ET_clicked()
{
    displayTimeType(Theme::Lcars, QStringLiteral("ET"));
}
void MainWidget::on_pb_LCARS_PrecisionIncrease_clicked()
{
    stepDisplayPrecision(Theme::Lcars, +1);
}
void MainWidget::on_pb_LCARS_PrecisionDecrease_clicked()
{
    stepDisplayPrecision(Theme::Lcars, -1);
}
void MainWidget::on_pb_LCARS_DISPLAY_Stardate_Spec_clicked()
{
    openInformationWindow(Theme::Lcars, &MainWidget::showStardateSpecDialog);
}
void MainWidget::on_pb_LCARS_DISPLAY_About_clicked()
{
    openInformationWindow(Theme::Lcars, &MainWidget::showAboutDialog);
}
void MainWidget::on_pb_LCARS_DISPLAY_Credit_clicked()
{
    openInformationWindow(Theme::Lcars, &MainWidget::showCreditDialog);
}
void MainWidget::on_pb_TOS_DISPLAY_Mini_clicked()
{
    displaySize(Theme::Tos, Size::Mini);
}
void MainWidget::on_pb_TOS_DISPLAY_Small_clicked()
{
    displaySize(Theme::Tos, Size::Small);
}
void MainWidget::on_pb_TOS_DISPLAY_Big_clicked()
{
    displaySize(Theme::Tos, Size::Big);
}
void MainWidget::on_pb_TOS_DISPLAY_Full_clicked()
{
    showFullscreenDialog();
}
void MainWidget::on_pb_TOS_DISPLAY_Theme_LCARS_clicked()
{
    displayTheme(Theme::Tos, Theme::Lcars);
}
void MainWidget::on_pb_TOS_DISPLAY_Theme_TOS_clicked()
{
    displayTheme(Theme::Tos, Theme::Tos);
}
void MainWidget::on_pb_TOS_DISPLAY_Theme_ENT_clicked()
{
    displayTheme(Theme::Tos, Theme::Ent);
}
// TOS has a single key for both types, so the new value is worked out from the one showing now.
void MainWidget::on_pb_TOS_DISPLAY_Time_Type_clicked()
{
    displayTimeType(Theme::Tos, toggledTimeType(windowTimeType));
}
void MainWidget::on_pb_TOS_DISPLAY_PrecisionIncrease_clicked()
{
    stepDisplayPrecision(Theme::Tos, +1);
}
void MainWidget::on_pb_TOS_DISPLAY_PrecisionDecrease_clicked()
{
    stepDisplayPrecision(Theme::Tos, -1);
}
void MainWidget::on_pb_TOS_DISPLAY_Stardate_Spec_clicked()
{
    openInformationWindow(Theme::Tos, &MainWidget::showStardateSpecDialog);
}
void MainWidget::on_pb_TOS_DISPLAY_About_clicked()
{
    openInformationWindow(Theme::Tos, &MainWidget::showAboutDialog);
}
void MainWidget::on_pb_TOS_DISPLAY_Credit_clicked()
{
    openInformationWindow(Theme::Tos, &MainWidget::showCreditDialog);
}
// ENT keys come in pairs, _main and _sub, and both halves make the same call. A change to one slot
// has to be made in its twin as well, or the two halves of one key would act differently.
void MainWidget::on_pb_ENT_DISPLAY_Mini_main_clicked()
{
    displaySize(Theme::Ent, Size::Mini);
}
void MainWidget::on_pb_ENT_DISPLAY_Mini_sub_clicked()
{
    displaySize(Theme::Ent, Size::Mini);
}
void MainWidget::on_pb_ENT_DISPLAY_Small_main_clicked()
{
    displaySize(Theme::Ent, Size::Small);
}
void MainWidget::on_pb_ENT_DISPLAY_Small_sub_clicked()
{
    displaySize(Theme::Ent, Size::Small);
}
void MainWidget::on_pb_ENT_DISPLAY_Big_main_clicked()
{
    displaySize(Theme::Ent, Size::Big);
}
void MainWidget::on_pb_ENT_DISPLAY_Big_sub_clicked()
{
    displaySize(Theme::Ent, Size::Big);
}
void MainWidget::on_pb_ENT_DISPLAY_Full_main_clicked()
{
    showFullscreenDialog();
}
void MainWidget::on_pb_ENT_DISPLAY_Full_sub_clicked()
{
    showFullscreenDialog();
}
void MainWidget::on_pb_ENT_DISPLAY_Theme_LCARS_main_clicked()
{
    displayTheme(Theme::Ent, Theme::Lcars);
}
void MainWidget::on_pb_ENT_DISPLAY_Theme_LCARS_sub_clicked()
{
    displayTheme(Theme::Ent, Theme::Lcars);
}
void MainWidget::on_pb_ENT_DISPLAY_Theme_TOS_main_clicked()
{
    displayTheme(Theme::Ent, Theme::Tos);
}
void MainWidget::on_pb_ENT_DISPLAY_Theme_TOS_sub_clicked()
{
    displayTheme(Theme::Ent, Theme::Tos);
}
void MainWidget::on_pb_ENT_DISPLAY_Theme_ENT_main_clicked()
{
    displayTheme(Theme::Ent, Theme::Ent);
}
void MainWidget::on_pb_ENT_DISPLAY_Theme_ENT_sub_clicked()
{
    displayTheme(Theme::Ent, Theme::Ent);
}
void MainWidget::on_pb_ENT_DISPLAY_Time_Type_main_clicked()
{
    displayTimeType(Theme::Ent, toggledTimeType(windowTimeType));
}
void MainWidget::on_pb_ENT_DISPLAY_Time_Type_sub_clicked()
{
    displayTimeType(Theme::Ent, toggledTimeType(windowTimeType));
}
// ENT has no key for a step down; both halves pass +1, and the lower values are reached by running
// past 5 to 0.
void MainWidget::on_pb_ENT_DISPLAY_Precision_main_clicked()
{
    stepDisplayPrecision(Theme::Ent, +1);
}
void MainWidget::on_pb_ENT_DISPLAY_Precision_sub_clicked()
{
    stepDisplayPrecision(Theme::Ent, +1);
}
void MainWidget::on_pb_ENT_DISPLAY_Stardate_Spec_main_clicked()
{
    openInformationWindow(Theme::Ent, &MainWidget::showStardateSpecDialog);
}
void MainWidget::on_pb_ENT_DISPLAY_Stardate_Spec_sub_clicked()
{
    openInformationWindow(Theme::Ent, &MainWidget::showStardateSpecDialog);
}
void MainWidget::on_pb_ENT_DISPLAY_About_main_clicked()
{
    openInformationWindow(Theme::Ent, &MainWidget::showAboutDialog);
}
void MainWidget::on_pb_ENT_DISPLAY_About_sub_clicked()
{
    openInformationWindow(Theme::Ent, &MainWidget::showAboutDialog);
}
void MainWidget::on_pb_ENT_DISPLAY_Credit_main_clicked()
{
    openInformationWindow(Theme::Ent, &MainWidget::showCreditDialog);
}
void MainWidget::on_pb_ENT_DISPLAY_Credit_sub_clicked()
{
    openInformationWindow(Theme::Ent, &MainWidget::showCreditDialog);
}
