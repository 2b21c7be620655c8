// The convert panel: a stardate and epoch to a UTC date and time of day, and back.
#include "conversion.h"
#include "mainwidget.h"
#include "mainwidgetform.h"

#include <utility>

namespace {

// Writes all the texts or, when one would not fit its field, none: a field that cuts a
// result short would show a wrong number.
void writeFields(std::initializer_list<std::pair<QLineEdit *, QString>> fields)
{
    for (const auto &[field, text] : fields)
        if (text.size() > field->maxLength())
            return;
    for (const auto &[field, text] : fields)
        field->setText(text);
}

} // namespace

MainWidget::ConvertFields MainWidget::convertFields(Theme theme) const
{
    switch (theme) {
    case Theme::Tos:
        return {ui->le_TOS_Stardate, ui->le_TOS_Epoch, ui->le_TOS_Year,   ui->le_TOS_Month,
                ui->le_TOS_Day,      ui->le_TOS_Hour,  ui->le_TOS_Minute, ui->le_TOS_Seconds};
    case Theme::Ent:
        return {ui->le_ENT_Stardate, ui->le_ENT_Epoch, ui->le_ENT_Year,   ui->le_ENT_Month,
                ui->le_ENT_Day,      ui->le_ENT_Hour,  ui->le_ENT_Minute, ui->le_ENT_Seconds};
    case Theme::Lcars:
        break;
    }
    return {ui->le_LCARS_Stardate, ui->le_LCARS_Epoch, ui->le_LCARS_Year,   ui->le_LCARS_Month,
            ui->le_LCARS_Day,      ui->le_LCARS_Hour,  ui->le_LCARS_Minute, ui->le_LCARS_Seconds};
}

// The panel opens empty of anything typed before: every field reads "0".
void MainWidget::refreshConvertPanel(Theme theme)
{
    const ConvertFields f = convertFields(theme);
    for (QLineEdit *field :
         {f.stardate, f.epoch, f.year, f.month, f.day, f.hour, f.minute, f.seconds})
        field->setText(QStringLiteral("0"));
}

// The typed texts are never corrected; only the other side's fields are written.
void MainWidget::convertStardateOnPanel(Theme theme)
{
    playSound(QLatin1String(look(theme).convertSound));
    const ConvertFields f = convertFields(theme);
    const auto earth = convertStardateFields({f.stardate->text(), f.epoch->text()},
                                             *convertStardate, convertDateTime);
    if (earth)
        writeFields({{f.year, earth->year},
                     {f.month, earth->month},
                     {f.day, earth->day},
                     {f.hour, earth->hour},
                     {f.minute, earth->minute},
                     {f.seconds, earth->seconds}});
}

void MainWidget::convertEarthdateOnPanel(Theme theme)
{
    playSound(QLatin1String(look(theme).convertSound));
    const ConvertFields f = convertFields(theme);
    const auto stardate = convertEarthFields({f.year->text(), f.month->text(), f.day->text(),
                                              f.hour->text(), f.minute->text(), f.seconds->text()},
                                             *convertStardate, convertDateTime);
    if (stardate)
        writeFields({{f.stardate, stardate->stardate}, {f.epoch, stardate->epoch}});
}

qint64 MainWidget::convertDateTimeToSeconds() const
{
    return utcFieldsToEarthSeconds(convertDateTime);
}

void MainWidget::convertStardateToDateTime()
{
    convertDateTime = earthSecondsToUtcDateTime(convertStardate->toEarthSeconds());
}

void MainWidget::on_pb_LCARS_CONVERT_Convert_Stardate_clicked()
{
    convertStardateOnPanel(Theme::Lcars);
}
void MainWidget::on_pb_LCARS_CONVERT_Convert_Earthdate_clicked()
{
    convertEarthdateOnPanel(Theme::Lcars);
}
void MainWidget::on_pb_TOS_CONVERT_Convert_Stardate_clicked()
{
    convertStardateOnPanel(Theme::Tos);
}
void MainWidget::on_pb_TOS_CONVERT_Convert_Earthdate_clicked()
{
    convertEarthdateOnPanel(Theme::Tos);
}
void MainWidget::on_pb_ENT_CONVERT_Convert_Stardate_main_clicked()
{
    convertStardateOnPanel(Theme::Ent);
}
void MainWidget::on_pb_ENT_CONVERT_Convert_Stardate_sub_clicked()
{
    convertStardateOnPanel(Theme::Ent);
}
void MainWidget::on_pb_ENT_CONVERT_Convert_Earthdate_main_clicked()
{
    convertEarthdateOnPanel(Theme::Ent);
}
void MainWidget::on_pb_ENT_CONVERT_Convert_Earthdate_sub_clicked()
{
    convertEarthdateOnPanel(Theme::Ent);
}
