#include "informationdialog.h"

#include <QRegion>
#include <QScreen>
#include <QShowEvent>
#include <algorithm>

namespace {

// Where a window of `size` is centred on the shown part of `owner`: the clock's window is as
// big as its biggest page, and a smaller page shows only the part its shape keeps. Kept on
// the owner's screen, as a dialog is by default.
QPoint centredOnShownPart(const QWidget *owner, QSize size)
{
    const QRegion shape = owner->mask();
    const QRect shown = shape.isEmpty() ? owner->rect() : shape.boundingRect();
    QRect placed(QPoint(), size);
    placed.moveCenter(owner->mapToGlobal(shown.center()));
    if (const QScreen *screen = owner->screen()) {
        const QRect available = screen->availableGeometry();
        placed.moveRight(std::min(placed.right(), available.right()));
        placed.moveBottom(std::min(placed.bottom(), available.bottom()));
        placed.moveLeft(std::max(placed.left(), available.left()));
        placed.moveTop(std::max(placed.top(), available.top()));
    }
    return placed.topLeft();
}

} // namespace

const DialogThemeTable &InformationDialog::themeTable()
{
    static const DialogThemeTable table{{
        {"LCARS", 0, WindowShape::Mask, ":/LCARS/LCARSMask-Generic-Window-500x400.png",
         "sounds/lcars-open.wav", "sounds/lcars-close.wav"},
        {"TOS", 1, WindowShape::Mask, ":/TOS/TOSMask-Window-Monitor.png", "sounds/tos-button-6.wav",
         "sounds/tos-rocket-switch.wav"},
        {"ENT", 2, WindowShape::Rectangle, "", "sounds/ent-open.wav", "sounds/ent-close.wav"},
    }};
    return table;
}

InformationDialog::InformationDialog(QWidget *parent, QString theme, bool playSounds)
    : ThemedDialog(parent, std::move(theme), playSounds, themeTable(), Dragging::LeftButton)
{
}

void InformationDialog::showEvent(QShowEvent *event)
{
    // QDialog has just centred the window on its owner's whole rectangle; the window is not
    // on the screen yet, so moving it here is where it first appears. (On Wayland the
    // compositor places it, knowing the owner as its parent: over it or beside it.)
    // A window shown again by the window system (restored) stays where it was moved to.
    QWidget *owner = parentWidget();
    if (owner && !event->spontaneous())
        move(centredOnShownPart(owner->window(), size()));
    ThemedDialog::showEvent(event);
}

void InformationDialog::on_pb_LCARS_Close_clicked()
{
    closeWindow();
}

void InformationDialog::on_pb_TOS_Close_clicked()
{
    closeWindow();
}

void InformationDialog::on_pb_ENT_Close_clicked()
{
    closeWindow();
}
