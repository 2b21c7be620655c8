// The convert panel: a stardate and epoch to a UTC date and time of day, and back.
#include "conversion.h"
#include "mainwidget.h"
#include "mainwidgetform.h"

#include <QStyle>
#include <QStyleOptionFrame>

namespace {

// Whether `text` shows whole in `field`. A line edit scrolls a text wider than its room to
// keep the cursor in view, and the digits scrolled away would leave a different number.
bool showsWhole(const QLineEdit *field, const QString &text)
{
    if (text.size() > field->maxLength())
        return false;
    QStyleOptionFrame frame;
    frame.initFrom(field);
    frame.rect = field->rect();
    frame.lineWidth = field->hasFrame()
                          ? field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, field)
                          : 0;
    frame.midLineWidth = 0;
    frame.state |= QStyle::State_Sunken;
    frame.features = QStyleOptionFrame::None;
    // The room QLineEdit lays its text out in: the contents less the text margins and its
    // own two pixels on either side.
    constexpr int lineEditMargin = 2;
    const QRect contents = field->style()
                               ->subElementRect(QStyle::SE_LineEditContents, &frame, field)
                               .marginsRemoved(field->textMargins());
    const int needed = field->fontMetrics().horizontalAdvance(text) + 1;
    return needed <= contents.width() - 2 * lineEditMargin;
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

// The typed texts are never corrected; only the other side's fields are written. An answer
// that cannot be given, or not shown whole, leaves those fields empty rather than holding
// the last one, and sounds the look's refusal.
void MainWidget::showConversion(Theme theme, const QList<QLineEdit *> &results,
                                const std::optional<QStringList> &texts)
{
    bool shown = texts.has_value();
    for (qsizetype i = 0; shown && i < results.size(); ++i)
        shown = showsWhole(results[i], texts->at(i));
    if (!shown) {
        if (const char *refused = look(theme).refusedSound)
            playSound(QLatin1String(refused));
        for (QLineEdit *field : results)
            field->clear();
        return;
    }
    playSound(QLatin1String(look(theme).convertSound));
    for (qsizetype i = 0; i < results.size(); ++i)
        results[i]->setText(texts->at(i));
}

void MainWidget::convertStardateOnPanel(Theme theme)
{
    const ConvertFields f = convertFields(theme);
    const auto earth = convertStardateFields({f.stardate->text(), f.epoch->text()},
                                             *convertStardate, convertDateTime);
    showConversion(theme, {f.year, f.month, f.day, f.hour, f.minute, f.seconds},
                   earth ? std::optional(QStringList{earth->year, earth->month, earth->day,
                                                     earth->hour, earth->minute, earth->seconds})
                         : std::nullopt);
}

void MainWidget::convertEarthdateOnPanel(Theme theme)
{
    const ConvertFields f = convertFields(theme);
    const auto stardate = convertEarthFields({f.year->text(), f.month->text(), f.day->text(),
                                              f.hour->text(), f.minute->text(), f.seconds->text()},
                                             *convertStardate, convertDateTime);
    showConversion(theme, {f.stardate, f.epoch},
                   stardate ? std::optional(QStringList{stardate->stardate, stardate->epoch})
                            : std::nullopt);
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
