// The nine pages (three looks in three sizes), the window shape of each, and switching.
#include "mainwidget.h"
#include "mainwidgetform.h"
#include "maskshape.h"
#include "windowshape.h"

#include <QMetaMethod>
#include <QRegion>

namespace {

// The keys' slots are named on_<object>_<signal>, as Qt's connectSlotsByName expects. That
// routine connects every child of the window at once; a page built later has its own
// widgets connected here, so no key is ever connected twice.
void connectSlotsByName(QObject *receiver, const QWidget *page)
{
    const QMetaObject *receiverMeta = receiver->metaObject();
    const QList<QObject *> senders = page->findChildren<QObject *>();
    for (int m = receiverMeta->methodOffset(); m < receiverMeta->methodCount(); ++m) {
        const QMetaMethod slot = receiverMeta->method(m);
        const QByteArray slotName = slot.name();
        if (!slotName.startsWith("on_"))
            continue;
        for (QObject *sender : senders) {
            const QByteArray prefix = "on_" + sender->objectName().toLatin1() + '_';
            if (sender->objectName().isEmpty() || !slotName.startsWith(prefix))
                continue;
            const QByteArray signalName = slotName.mid(prefix.size());
            const QMetaObject *senderMeta = sender->metaObject();
            for (int s = 0; s < senderMeta->methodCount(); ++s) {
                const QMetaMethod signal = senderMeta->method(s);
                if (signal.methodType() == QMetaMethod::Signal && signal.name() == signalName &&
                    QMetaObject::checkConnectArgs(signal, slot)) {
                    QObject::connect(sender, signal, receiver, slot);
                    break;
                }
            }
        }
    }
}

// The LCARS pages have rounded corners cut by the alpha of a mask image; the others are
// plain rectangles (no image).
QString pageMaskImage(Theme theme, Size size)
{
    if (theme != Theme::Lcars)
        return {};
    return QStringLiteral(":/LCARS/LCARSMask-%1.png").arg(QLatin1String(sizeFileName(size)));
}

} // namespace

void MainWidget::buildPage(int index)
{
    const QWidget *page = ui->buildPage(index);
    if (!page)
        return;
    connectSlotsByName(this, page);
    collectClockLabels();
    prepareKeyboard(index);
}

void MainWidget::showPage(Theme theme, Size size)
{
    // The window's shape is decoded beside the building of its page.
    const QString maskImage = pageMaskImage(theme, size);
    if (!maskImage.isEmpty())
        prefetchMaskShape(maskImage);
    buildPage(pageIndex(theme, size));
    setWindowShape(this, maskImage.isEmpty() ? QRegion(QRect(QPoint(0, 0), pageExtent(size)))
                                             : maskShape(maskImage));
    if (theme == Theme::Tos)
        applyTosLook(size);
    ui->stackedWidget->setCurrentIndex(pageIndex(theme, size));
    if (size == Size::Big)
        closeOptionPanel(theme);
    rewriteDateLine();
    updateDateTime();
    updatePrecisionArrows(clockStardate->getPrecision());
    windowSize = QLatin1String(sizeName(size));
    describeKeyStates();
    if (windowSystem.shapesByAlpha)
        repaintWholeWindow(this);
}

void MainWidget::showLcarsSmall()
{
    showPage(Theme::Lcars, Size::Small);
}
void MainWidget::showLcarsBig()
{
    showPage(Theme::Lcars, Size::Big);
}
void MainWidget::showLcarsMini()
{
    showPage(Theme::Lcars, Size::Mini);
}
void MainWidget::showTosSmall()
{
    showPage(Theme::Tos, Size::Small);
}
void MainWidget::showTosBig()
{
    showPage(Theme::Tos, Size::Big);
}
void MainWidget::showTosMini()
{
    showPage(Theme::Tos, Size::Mini);
}
void MainWidget::showEntSmall()
{
    showPage(Theme::Ent, Size::Small);
}
void MainWidget::showEntBig()
{
    showPage(Theme::Ent, Size::Big);
}
void MainWidget::showEntMini()
{
    showPage(Theme::Ent, Size::Mini);
}

void MainWidget::applyTosBigTimeType()
{
    applyTosLook(Size::Big);
}

// The TOS console has one background per time type, with separate faces for the stardate
// and for Earth time; the other look's labels are hidden. The Small console's picture is
// clear below the console; on a screen scaled by 150 % the window's last row of pixels is
// half console, half that clear part, so black lies under it to keep that row the console's.
void MainWidget::applyTosLook(Size size)
{
    const bool stardate = windowTimeType == QLatin1String("ST");
    if (!stardate && windowTimeType != QLatin1String("ET"))
        return;
    QWidget *page = ui->stackedWidget->widget(pageIndex(Theme::Tos, size));
    // A widget that has not been polished yet keeps the style rules it was first given
    // (those of the form, the Earth console) through a change of its style sheet: polish
    // the page first, so the new sheet replaces them.
    page->ensurePolished();
    page->setStyleSheet(QStringLiteral("QWidget#%1{background-image: url(:/TOS/TOS-%2-%3.png);%4}")
                            .arg(page->objectName(), QLatin1String(sizeFileName(size)),
                                 stardate ? QStringLiteral("Stardate") : QStringLiteral("Earth"),
                                 size == Size::Small
                                     ? QStringLiteral(" background-repeat: no-repeat;"
                                                      " background-color: black;")
                                     : QString()));

    const ClockLabels &labels = pageLabels[pageIndex(Theme::Tos, size)];
    const QList<QLabel *> stardateFaces{labels.date, labels.time};
    const QList<QLabel *> earthFaces{labels.earthDate, labels.hoursMinutes, labels.seconds};
    for (QLabel *label : stardate ? stardateFaces : earthFaces)
        if (label)
            label->setVisible(true);
    for (QLabel *label : stardate ? earthFaces : stardateFaces)
        if (label)
            label->setVisible(false);
}

void MainWidget::showStartPage()
{
    const Theme theme = themeNamed(settingsTheme);
    playSound(QLatin1String(look(theme).openSound));
    showPage(theme, sizeNamed(settingsSize));
}

void MainWidget::windowExpandCollapse()
{
    const int page = ui->stackedWidget->currentIndex();
    const Size size = pageSize(page);
    if (size == Size::Mini)
        return;
    const Theme theme = pageTheme(page);
    playSound(QLatin1String(look(theme).sizeSound));
    showPage(theme, size == Size::Small ? Size::Big : Size::Small);
}
