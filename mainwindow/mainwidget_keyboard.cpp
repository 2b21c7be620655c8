// The keyboard and a screen reader on the main window: named keys and fields in a Tab order
// per page, the convert panel's fields, and the read-outs of the clock.
#include "buttonlabel.h"
#include "keyaccessible.h"
#include "keycaptions.h"
#include "mainwidget.h"
#include "mainwidgetform.h"

#include <QFocusEvent>

namespace {

// A field reached from the keyboard (or by a screen reader) has its text selected, so
// typing replaces the "0" it opens with; a click still places the cursor where it lands.
class SelectOnKeyboardFocus : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn) {
            switch (static_cast<QFocusEvent *>(event)->reason()) {
            case Qt::MouseFocusReason:
            case Qt::ActiveWindowFocusReason:
            case Qt::PopupFocusReason:
                break;
            default:
                static_cast<QLineEdit *>(watched)->selectAll();
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

// A minute of the clock: a read-out that has moved on by less is not worth an interruption.
constexpr qint64 AnnouncementSpacing = 60 * 1000;

} // namespace

void MainWidget::prepareKeyboard(int index)
{
    QWidget *page = ui->stackedWidget->widget(index);
    prepareKeyboardAccess(page);
    // After the key's own slot, which has changed what the keys stand for.
    for (ButtonLabel *key : page->findChildren<ButtonLabel *>())
        if (key->hasAction())
            connect(key, &ButtonLabel::clicked, this, &MainWidget::describeKeyStates);
    if (pageSize(index) == Size::Big)
        prepareConvertFields(pageTheme(index));
    const ClockLabels &labels = pageLabels[std::size_t(index)];
    for (QLabel *label :
         {labels.time, labels.date, labels.hoursMinutes, labels.seconds, labels.earthDate})
        if (label)
            markAsReadout(label);
}

void MainWidget::prepareConvertFields(Theme theme)
{
    ButtonLabel *toEarth = nullptr;
    ButtonLabel *toStardate = nullptr;
    switch (theme) {
    case Theme::Lcars:
        toEarth = ui->pb_LCARS_CONVERT_Convert_Stardate;
        toStardate = ui->pb_LCARS_CONVERT_Convert_Earthdate;
        break;
    case Theme::Tos:
        toEarth = ui->pb_TOS_CONVERT_Convert_Stardate;
        toStardate = ui->pb_TOS_CONVERT_Convert_Earthdate;
        break;
    case Theme::Ent:
        toEarth = ui->pb_ENT_CONVERT_Convert_Stardate_main;
        toStardate = ui->pb_ENT_CONVERT_Convert_Earthdate_main;
        break;
    }
    const ConvertFields f = convertFields(theme);
    auto *selector = new SelectOnKeyboardFocus(f.stardate);
    for (QLineEdit *field : {f.stardate, f.epoch})
        connect(field, &QLineEdit::returnPressed, toEarth, &ButtonLabel::press);
    for (QLineEdit *field : {f.year, f.month, f.day, f.hour, f.minute, f.seconds})
        connect(field, &QLineEdit::returnPressed, toStardate, &ButtonLabel::press);
    for (QLineEdit *field :
         {f.stardate, f.epoch, f.year, f.month, f.day, f.hour, f.minute, f.seconds})
        field->installEventFilter(selector);
}

void MainWidget::describeReadouts(qint64 now)
{
    const int page = ui->stackedWidget->currentIndex();
    if (page < 0 || page >= int(pageLabels.size()))
        return;
    const ClockLabels &labels = pageLabels[std::size_t(page)];
    // The TOS consoles have faces of their own for Earth time; elsewhere one face shows
    // either.
    const bool earth = windowTimeType == QLatin1String("ET") && !labels.hoursMinutes;
    const std::pair<QLabel *, const char *> readouts[] = {
        {labels.time, earth ? "Earth time" : "Stardate"},
        {labels.date, earth ? "Date" : "Epoch"},
        {labels.hoursMinutes, "Earth time"},
        {labels.seconds, "Seconds"},
        {labels.earthDate, "Date"},
    };
    for (const auto &[label, name] : readouts) {
        if (!label)
            continue;
        const QString caption = QLatin1String(name);
        // QLabel tells a screen reader of every new text of a label without a name; a named
        // one is told of here, sparingly.
        if (label->accessibleName() != caption)
            label->setAccessibleName(caption);
        if (label->isHidden())
            continue;
        AnnouncedReadout &told = announcedReadouts[label];
        const bool renamed = told.name != caption;
        if (told.text == label->text() && !renamed)
            continue;
        if (!renamed && told.at != 0 && std::abs(now - told.at) < AnnouncementSpacing)
            continue;
        told = {caption, label->text(), now};
        announceReadout(label);
    }
}

void MainWidget::describeKeyStates()
{
    const QWidget *page = ui->stackedWidget->currentWidget();
    if (!page)
        return;
    const auto timeTypeWords = [](const QString &timeType) {
        return timeType == QLatin1String("ET") ? QStringLiteral("EARTH TIME")
                                               : QStringLiteral("STARDATE");
    };
    for (ButtonLabel *key : page->findChildren<ButtonLabel *>()) {
        // pb_THEME_PANEL_Name, the ENT pairs without their _main or _sub
        QString name = key->objectName().section(QLatin1Char('_'), 2);
        for (const char *twin : {"_main", "_sub"})
            if (name.endsWith(QLatin1String(twin)))
                name.chop(int(qstrlen(twin)));
        const auto choice = [&](const char *prefix, const QString &chosen) {
            if (!name.startsWith(QLatin1String(prefix)))
                return false;
            setKeyChosen(key, name.mid(int(qstrlen(prefix))).toUpper() == chosen);
            return true;
        };
        if (name == QLatin1String("MODE_SaveOnExit"))
            setKeyChecked(key, settingsSaveOnExit);
        else if (name == QLatin1String("MODE_Time_Type"))
            setKeyValue(key, timeTypeWords(settingsTimeType));
        else if (name == QLatin1String("DISPLAY_Time_Type"))
            setKeyValue(key, timeTypeWords(windowTimeType));
        else if (name == QLatin1String("MODE_Precision"))
            setKeyValue(key, QString::number(settingsPrecision));
        else if (name == QLatin1String("DISPLAY_Precision"))
            setKeyValue(key, QString::number(windowPrecision));
        else if (choice("MODE_Theme_", settingsTheme) || choice("MODE_Size", settingsSize) ||
                 choice("DISPLAY_Theme_", windowTheme) || choice("DISPLAY_Time_", windowTimeType))
            continue;
        else if (name == QLatin1String("MODE_Mini") || name == QLatin1String("MODE_Small") ||
                 name == QLatin1String("MODE_Big"))
            choice("MODE_", settingsSize);
    }
}
