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
