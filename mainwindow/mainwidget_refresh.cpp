// The clock read-out: what the shown page displays, and how often it changes.
#include "clocktext.h"
#include "mainwidget.h"
#include "mainwidgetform.h"
#include "ticktiming.h"

#include <QLocale>
#include <QTimer>
#include <cmath>
#include <limits>

// buildPage() calls this after each page it builds, and the whole table is read again from the
// form. The entries of pages still unbuilt stay null, which writeClockLabels() tests for. The
// values stand in the order caption, time, date, hours and minutes, seconds, Earth date; those
// left out at the end become null.
void MainWidget::collectClockLabels()
{
    pageLabels[pageIndex(Theme::Lcars, Size::Small)] = {nullptr, ui->labelTime_LCARS_Small,
                                                        ui->labelDate_LCARS_Small};
    pageLabels[pageIndex(Theme::Lcars, Size::Big)] = {nullptr, ui->labelTime_LCARS_Big,
                                                      ui->labelDate_LCARS_Big};
    pageLabels[pageIndex(Theme::Lcars, Size::Mini)] = {nullptr, ui->labelTime_LCARS_Mini};
    pageLabels[pageIndex(Theme::Tos, Size::Small)] = {nullptr,
                                                      ui->labelTime_TOS_Small,
                                                      ui->labelDate_TOS_Small,
                                                      ui->labelTime_TOS_Small_HHMM,
                                                      ui->labelTime_TOS_Small_SS,
                                                      ui->labelDate_TOS_Small_Earth};
    pageLabels[pageIndex(Theme::Tos, Size::Big)] = {nullptr,
                                                    ui->labelTime_TOS_Big,
                                                    ui->labelDate_TOS_Big,
                                                    ui->labelTime_TOS_Big_HHMM,
                                                    ui->labelTime_TOS_Big_SS,
                                                    ui->labelDate_TOS_Big_Earth};
    // The third value is a placeholder for the missing date label: without it the two Earth time
    // labels would move into the wrong fields.
    pageLabels[pageIndex(Theme::Tos, Size::Mini)] = {nullptr, ui->labelTime_TOS_Mini, nullptr,
                                                     ui->labelTime_TOS_Mini_HHMM,
                                                     ui->labelTime_TOS_Mini_SS};
    pageLabels[pageIndex(Theme::Ent, Size::Small)] = {
        ui->labelTime_ENT_Small_Time, ui->labelTime_ENT_Small, ui->labelDate_ENT_Small};
    pageLabels[pageIndex(Theme::Ent, Size::Big)] = {ui->labelTime_ENT_Big_Time,
                                                    ui->labelTime_ENT_Big, ui->labelDate_ENT_Big};
    pageLabels[pageIndex(Theme::Ent, Size::Mini)] = {nullptr, ui->labelTime_ENT_Mini};
}

void MainWidget::updateDateTime()
{
    // One reading of the clock serves all three steps, so the wait for the next tick is counted
    // from the same instant as the text on display.
    const qint64 now = currentMSecsSinceEpoch();
    writeClockLabels(now);
    describeReadouts(now);
    scheduleRefresh(now);
}

void MainWidget::followSystemClock()
{
    // The pending tick was timed for the old clock: the refresh arms it anew.
    updateDateTime();
    updateDateTime_Fullscreen();
}

void MainWidget::writeClockLabels(qint64 now)
{
    // Only the page in front is written. The index is -1 while the stack holds no page, hence the
    // range test.
    const int page = ui->stackedWidget->currentIndex();
    if (page < 0 || page >= int(pageLabels.size()))
        return;
    const ClockLabels &labels = pageLabels[page];
    if (!labels.time) // a page not built yet shows nothing
        return;
    const ThemeLook &pageLook = look(pageTheme(page));

    if (windowTimeType == QLatin1String("ST")) {
        // The conversion has to come first: the stardate and epoch texts below take no time of
        // their own and are read from what it leaves in clockStardate.
        clockStardate->setFromEarthMilliseconds(now);
        if (labels.caption)
            labels.caption->setText(QStringLiteral("STARDATE:"));
        setClockText(labels.time, clockStardate->stardateText());
        // newDateLine() also records what it is asked about, so the label is tested first and
        // nothing is marked as shown where there is no label to write.
        if (labels.date && newDateLine({page, true, clockStardate->shownEpoch()}))
            setFittedText(labels.date,
                          QLatin1String(pageLook.epochCaption) + clockStardate->epochText());
    } else if (windowTimeType == QLatin1String("ET")) {
        clockDateTime = QDateTime::fromMSecsSinceEpoch(now); // local time
        // An hours and minutes label marks the split Earth face. There labels.date belongs to the
        // stardate face, so the Earth date has its own label.
        QLabel *dateLabel = labels.hoursMinutes ? labels.earthDate : labels.date;
        // The false flag keeps a Julian day apart from a stardate epoch that happens to have the
        // same number.
        const bool newDate =
            dateLabel && newDateLine({page, false, clockDateTime.date().toJulianDay()});
        // Month names follow the user's language, in capitals like the rest of the display.
        const auto date = [this] {
            // Being a lambda, the formatting runs only when the date line is really rewritten, not
            // on each tick.
            return QLocale().toString(clockDateTime, QStringLiteral("MMM d, yyyy")).toUpper();
        };
        if (labels.hoursMinutes) { // the TOS look splits the time over two faces
            setClockText(labels.hoursMinutes, clockDateTime.toString(QStringLiteral("hh:mm")));
            setClockText(labels.seconds, clockDateTime.toString(QStringLiteral("ss")));
            if (newDate)
                setFittedText(labels.earthDate, date());
            return;
        }
        if (labels.caption)
            labels.caption->setText(QStringLiteral("TIME:"));
        setClockText(labels.time, clockDateTime.toString(QStringLiteral("hh:mm:ss")));
        if (newDate)
            setFittedText(labels.date, QLatin1String(pageLook.dateCaption) + date());
    }
}

bool MainWidget::newDateLine(const DateLineSource &source)
{
    // Tests and records in one step, so a caller that gets true must write the line, as the next
    // call with the same source gives false. On one page in Earth time the first tick of a day
    // gives true and later ones false, until midnight raises the Julian day by one.
    if (source == dateLineShown)
        return false;
    dateLineShown = source;
    return true;
}

void MainWidget::rewriteDateLine()
{
    // showPage() calls this before its refresh, so that the date line is written even if its
    // source has not changed since it was last shown.
    dateLineShown = DateLineSource();
}

void MainWidget::restartRefreshTimer()
{
    // The interval is set before the timer is armed because scheduleRefresh() falls back on it. An
    // unknown time type leaves both the interval and the timer as they were.
    if (windowTimeType == QLatin1String("ST"))
        computeRefreshInterval(clockStardate->getPrecision());
    else if (windowTimeType == QLatin1String("ET"))
        refreshInterval = 1000;
    else
        return;
    scheduleRefresh(currentMSecsSinceEpoch());
}

void MainWidget::scheduleRefresh(qint64 now)
{
    // The next tick comes the moment the read-out changes. A tick at least once a minute
    // follows the system clock where the system does not tell of a set clock or a wake.
    constexpr qint64 LongestWait = 60 * 1000;
    qint64 wait = 0;
    // The exact moment of the next change is preferred; refreshInterval steps in only when that
    // calculation gives no value.
    if (windowTimeType == QLatin1String("ST"))
        wait = msecsUntilStardateTextChanges(now, clockStardate->getPrecision())
                   .value_or(refreshInterval);
    else if (windowTimeType == QLatin1String("ET"))
        wait = msecsUntilNextSecond(now);
    else
        return;
    // The lower bound turns a wait of 0 into 1 ms, so the timer cannot fire without pause. The
    // upper one also makes the cast to int fit: a fallback of 125000 ms at precision 3 becomes
    // 60000.
    refreshTimer->start(int(qBound(qint64(1), wait, LongestWait)));
}

void MainWidget::computeRefreshInterval(int precision)
{
    // A little less than one unit of the last shown digit, which lasts 10^(5-p) x 1.26 s.
    const double period = std::pow(10.0, std::abs(precision - 6)) * 125.0;
    // Precision 5 gives 10 x 125 = 1250 ms and precision 0 gives 125000000 ms, which still fits an
    // int. The limit is tested on the double, since casting a value out of range to int is
    // undefined.
    refreshInterval = period < std::numeric_limits<int>::max() ? static_cast<int>(period)
                                                               : std::numeric_limits<int>::max();
}

void MainWidget::updatePrecisionArrows(int precision)
{
    QString increase, decrease;
    if (windowTimeType == QLatin1String("ET")) {
        // Earth time has no decimals to change.
        increase = decrease = precisionLimitStyle(true);
    } else if (windowTimeType == QLatin1String("ST") && windowTheme == QLatin1String("LCARS")) {
        // Each arrow is at its limit at one end of the range only: at precision 0 the decrease
        // arrow is, while the increase arrow stays usable.
        increase = precisionLimitStyle(precision == StardateValue::MaxPrecision);
        decrease = precisionLimitStyle(precision == 0);
    } else {
        // In the remaining cases the arrows keep the style they last had.
        return;
    }
    // Both arrows belong to the same page, so testing one pointer covers the two.
    if (!ui->pb_LCARS_PrecisionIncrease) // the LCARS Big page is built when first shown
        return;
    ui->pb_LCARS_PrecisionIncrease->setStyleSheet(increase);
    ui->pb_LCARS_PrecisionDecrease->setStyleSheet(decrease);
}

qint64 MainWidget::currentMSecsSinceEpoch() const
{
    // A clock function, when set, replaces the system time for the labels and for the timing of
    // the ticks alike, so the two cannot drift apart.
    return clock ? clock() : QDateTime::currentMSecsSinceEpoch();
}
