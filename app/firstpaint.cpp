/*
 * Holds actions back until a top-level widget gets a paint event or a timer runs out, then runs
 * them in the order they were added. The first action queued installs an application-wide event
 * filter and starts the timer; whichever fires first empties the queue through release(). Actions
 * added after that skip the queue.
 */
#include "firstpaint.h"

#include <QCoreApplication>
#include <QEvent>
#include <QList>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <utility>

namespace {

constexpr int LongestWaitMs = 500;

class FirstPaintWatch : public QObject
{
public:
    void add(QObject *context, std::function<void()> action)
    {
        if (painted) {
            QTimer::singleShot(0, context, std::move(action));
            return;
        }
        // The wait counts from the first action: one added 400 ms later waits at most about 100 ms
        // more.
        const bool first = waiting.isEmpty();
        waiting.append({context, std::move(action)});
        if (first) {
            QCoreApplication::instance()->installEventFilter(this);
            QTimer::singleShot(LongestWaitMs, this, &FirstPaintWatch::release);
        }
    }

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        // Released from the event loop, so the window finishes and flushes its picture first.
        if (event->type() == QEvent::Paint && object->isWidgetType() &&
            static_cast<QWidget *>(object)->isWindow())
            QTimer::singleShot(0, this, &FirstPaintWatch::release);
        return false;
    }

private:
    struct Waiting
    {
        QPointer<QObject> context;
        std::function<void()> action;
    };

    void release()
    {
        // Several paints and the timeout can each queue a call; only the first has an effect.
        if (painted)
            return;
        painted = true;
        QCoreApplication::instance()->removeEventFilter(this);
        for (Waiting &entry : std::exchange(waiting, {}))
            if (entry.context)
                entry.action();
    }

    QList<Waiting> waiting; // emptied only when released
    bool painted = false;
};

} // namespace

void afterFirstPaint(QObject *context, std::function<void()> action)
{
    // One watch for the application's life, destroyed with it.
    static QPointer<FirstPaintWatch> watch;
    // Null again once the application has destroyed the watch, so a later application object gets
    // a fresh one.
    if (!watch) {
        watch = new FirstPaintWatch;
        watch->setParent(QCoreApplication::instance());
    }
    watch->add(context, std::move(action));
}
