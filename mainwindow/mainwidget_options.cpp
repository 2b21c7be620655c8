// The option area of each Big page: its three panel keys and the size keys of every page.
#include "mainwidget.h"
#include "mainwidgetform.h"

namespace {

// setEntStatus() picks a text by the numeric value of OptionPanel, so the order here must follow
// that enum, with the prompt in the place of Empty. A panel added to the enum needs its own entry,
// or the lookup would read past the end of the array.
const char *const entStatusTexts[] = {"Select\nWindow", "Convert:\n\nUTC +0.0",
                                      "Display:", "Settings:"};

} // namespace

QStackedWidget *MainWidget::optionArea(Theme theme) const
{
    // LCARS leaves the switch to share the last return, so the function yields a widget on every
    // path.
    switch (theme) {
    case Theme::Tos:
        return ui->stackedWidget_TOS_options;
    case Theme::Ent:
        return ui->stackedWidget_ENT_options;
    case Theme::Lcars:
        break;
    }
    return ui->stackedWidget_LCARS_options;
}

void MainWidget::setEntStatus(OptionPanel panel)
{
    ui->labelSubframe_ENT_Status->setText(
        QString::fromLatin1(entStatusTexts[static_cast<int>(panel)]));
}

void MainWidget::closeOptionPanel(Theme theme)
{
    // The pages of each option stack stand in the order of OptionPanel, as the cast value is used
    // directly as the page index. showPage() also comes here for a Big page, so such a page opens
    // with no panel showing.
    optionArea(theme)->setCurrentIndex(static_cast<int>(OptionPanel::Empty));
    // The ENT status names the open panel, so it goes back to its prompt with the panel.
    if (theme == Theme::Ent)
        setEntStatus(OptionPanel::Empty);
}

// A panel key opens its panel, replacing any other, or closes it when it is already open.
void MainWidget::toggleOptionPanel(Theme theme, OptionPanel panel)
{
    playSound(QLatin1String(look(theme).panelSound));
    QStackedWidget *area = optionArea(theme);
    // The current index of the stack is the only record of the open panel. With Convert open, the
    // Convert key finds its own index and closes the panel; the Display key finds another index
    // and goes on to replace it.
    if (area->currentIndex() == static_cast<int>(panel)) {
        closeOptionPanel(theme);
        return;
    }
    if (theme == Theme::Ent)
        setEntStatus(panel);
    // The panel is refreshed while still hidden, so that it does not appear with values from its
    // last use.
    prepareOptionPanel(theme, panel);
    area->setCurrentIndex(static_cast<int>(panel));
}

// Each panel shows the state it edits when it opens.
void MainWidget::prepareOptionPanel(Theme theme, OptionPanel panel)
{
    switch (panel) {
    case OptionPanel::Convert:
        refreshConvertPanel(theme);
        break;
    case OptionPanel::Display:
        refreshDisplayPanel(theme);
        break;
    case OptionPanel::Mode:
        refreshModePanel(theme);
        break;
    case OptionPanel::Empty:
        break;
    }
}

void MainWidget::changeSize(Theme theme, Size size)
{
    playSound(QLatin1String(look(theme).sizeSound));
    showPage(theme, size);
}

// The slots from here on are connected by name when their page is built, so renaming a slot or its
// key without the other breaks the connection with no compile error.
void MainWidget::on_pb_LCARS_Expand_clicked()
{
    changeSize(Theme::Lcars, Size::Big);
}
void MainWidget::on_pb_LCARS_Collapse_clicked()
{
    changeSize(Theme::Lcars, Size::Small);
}
void MainWidget::on_pb_LCARS_Convert_clicked()
{
    toggleOptionPanel(Theme::Lcars, OptionPanel::Convert);
}
void MainWidget::on_pb_LCARS_Display_clicked()
{
    toggleOptionPanel(Theme::Lcars, OptionPanel::Display);
}
void MainWidget::on_pb_LCARS_Mode_clicked()
{
    toggleOptionPanel(Theme::Lcars, OptionPanel::Mode);
}
void MainWidget::on_pb_LCARS_MINI_Button_clicked()
{
    // The key of the Mini page leads straight to the Big page and passes over Small.
    changeSize(Theme::Lcars, Size::Big);
}

void MainWidget::on_pb_TOS_Expand_clicked()
{
    changeSize(Theme::Tos, Size::Big);
}
void MainWidget::on_pb_TOS_Collapse_clicked()
{
    changeSize(Theme::Tos, Size::Small);
}
void MainWidget::on_pb_TOS_Convert_clicked()
{
    toggleOptionPanel(Theme::Tos, OptionPanel::Convert);
}
void MainWidget::on_pb_TOS_Display_clicked()
{
    toggleOptionPanel(Theme::Tos, OptionPanel::Display);
}
void MainWidget::on_pb_TOS_Mode_clicked()
{
    toggleOptionPanel(Theme::Tos, OptionPanel::Mode);
}
void MainWidget::on_pb_TOS_MINI_Button_clicked()
{
    changeSize(Theme::Tos, Size::Big);
}

void MainWidget::on_pb_ENT_Expand_clicked()
{
    changeSize(Theme::Ent, Size::Big);
}
void MainWidget::on_pb_ENT_Collapse_clicked()
{
    changeSize(Theme::Ent, Size::Small);
}
void MainWidget::on_pb_ENT_Convert_clicked()
{
    toggleOptionPanel(Theme::Ent, OptionPanel::Convert);
}
void MainWidget::on_pb_ENT_Display_clicked()
{
    toggleOptionPanel(Theme::Ent, OptionPanel::Display);
}
void MainWidget::on_pb_ENT_Mode_clicked()
{
    toggleOptionPanel(Theme::Ent, OptionPanel::Mode);
}
void MainWidget::on_pb_ENT_MINI_Button_clicked()
{
    changeSize(Theme::Ent, Size::Big);
}
