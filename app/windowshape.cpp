#include "windowshape.h"
#include "windowsystem.h"
#include "x11connection.h"

#include <QEvent>
#include <QGuiApplication>
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QRegion>
#include <QWidget>
#include <QWindow>
#include <vector>
#include <xcb/shape.h>
#include <xcb/xcb.h>

namespace {

// Gives the window's native X window an input shape equal to its mask (the whole window
// when it has none).
void setInputShape(QWidget *window)
{
    xcb_connection_t *connection = x11Connection();
    // The QWindow's id, not the widget's: after a change of flags the widget keeps the id of
    // the native window that was replaced.
    QWindow *handle = window->windowHandle();
    if (!connection || !handle || !handle->handle())
        return;
    const WId id = handle->winId();
    const QRegion shape = window->mask();
    if (shape.isEmpty()) {
        xcb_shape_mask(connection, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_INPUT, xcb_window_t(id), 0, 0,
                       XCB_NONE);
    } else {
        // The mask is in the window's logical pixels, the X window in the device's: scaled
        // as Qt scales the mask itself, so that both shapes cover the same pixels.
        const qreal scale = window->devicePixelRatioF();
        QRegion device;
        for (const QRect &logical : shape)
            device +=
                QRectF(QPointF(logical.topLeft()) * scale, QSizeF(logical.size()) * scale).toRect();
        std::vector<xcb_rectangle_t> rectangles;
        rectangles.reserve(std::size_t(device.rectCount()));
        for (const QRect &r : device)
            rectangles.push_back(
                {qint16(r.x()), qint16(r.y()), quint16(r.width()), quint16(r.height())});
        xcb_shape_rectangles(connection, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_INPUT,
                             XCB_CLIP_ORDERING_UNSORTED, xcb_window_t(id), 0, 0,
                             quint32(rectangles.size()), rectangles.data());
    }
    xcb_flush(connection);
}

// Sets the input shape again each time the window gets a native window. The widget is told
// when its first one is made; a change of its flags makes a new one behind the same QWindow
// without telling the widget, and that QWindow learns of it when the new one is exposed.
class InputShapeKeeper : public QObject
{
public:
    static constexpr char Name[] = "inputShapeKeeper";

    explicit InputShapeKeeper(QWidget *window) : QObject(window), window(window)
    {
        setObjectName(QLatin1String(Name));
        window->installEventFilter(this);
        watchHandle();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == window && event->type() == QEvent::WinIdChange) {
            watchHandle();
            setInputShape(window);
        } else if (watched == handle && event->type() == QEvent::Expose) {
            setInputShape(window);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void watchHandle()
    {
        if (QWindow *current = window->windowHandle(); current && current != handle) {
            handle = current;
            handle->installEventFilter(this);
        }
    }

    QWidget *window;
    QPointer<QWindow> handle;
};

} // namespace

void setWindowShape(QWidget *window, const QRegion &shape)
{
    window->setMask(shape);
    if (WindowSystem::current().shapesByAlpha)
        clipChildrenToMask(window);
    if (!x11Connection())
        return;
    // Found by name: the keeper has no meta-object of its own to be told apart by.
    if (!window->findChild<QObject *>(QLatin1String(InputShapeKeeper::Name),
                                      Qt::FindDirectChildrenOnly))
        new InputShapeKeeper(window);
    setInputShape(window);
}
