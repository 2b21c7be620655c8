/*
 * Looks up the window's theme name in the table handed to the constructor and lets the entry found
 * decide cue, shape and page. The constructor sets up the ways out and nothing of the look,
 * because the form does not exist until the derived constructor has built it. The entry is
 * searched anew at each use instead of being stored, and a null result is tested before use.
 * Sounds pass through playSound(), which holds the one test of the sound setting.
 */
#include "themeddialog.h"
#include "buttonlabel.h"
#include "keyaccessible.h"
#include "keycaptions.h"
#include "maskshape.h"
#include "soundplayer.h"
#include "windowshape.h"
#include "windowsystem.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QMouseEvent>
#include <QStackedWidget>
#include <algorithm>

ThemedDialog::ThemedDialog(QWidget *parent, QString theme, bool playSounds,
                           const DialogThemeTable &themes, Dragging dragging)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::WindowSystemMenuHint), themes(themes),
      dragging(dragging), soundPlayer(new SoundPlayer), playSounds(playSounds),
      windowTheme(std::move(theme))
{
    installKeyAccessibility();
    // Read here and kept for showEvent(), because the flag belongs to the parent's window. Without
    // a parent it is false.
    openedFromKeyboard = parent && parent->window()->testAttribute(Qt::WA_KeyboardFocusChange);
    exitEntry = new QAction(QStringLiteral("E&xit"), this);
    // A shortcut is matched before the key reaches QDialog, whose own Esc handling would close the
    // window without the closing cue.
    exitEntry->setShortcut(QKeySequence(tr("ESC")));
    connect(exitEntry, &QAction::triggered, this, &ThemedDialog::closeWindow);
    // One action serves both ways out: added to the window, it makes the shortcut work and also
    // becomes the entry of the menu built from the window's actions.
    addAction(exitEntry);
    setContextMenuPolicy(Qt::ActionsContextMenu);
}

ThemedDialog::~ThemedDialog()
{
    soundPlayer->releaseWhenFinished();
}

const DialogTheme *ThemedDialog::themeEntry() const
{
    for (const DialogTheme &entry : themes) {
        if (windowTheme == QLatin1String(entry.name))
            return &entry;
    }
    return nullptr;
}

void ThemedDialog::setTextPages(const std::array<QAbstractScrollArea *, 3> &pages)
{
    textPages = pages;
}

QAbstractScrollArea *ThemedDialog::themeTextPage() const
{
    const DialogTheme *entry = themeEntry();
    // The page number doubles as index into textPages, so it must be 0 to 2; at() throws for
    // anything else. The slot itself is null where no text page was set.
    return entry ? textPages.at(std::size_t(entry->page)) : nullptr;
}

void ThemedDialog::showThemePage(QStackedWidget *pages,
                                 const std::function<void(const DialogTheme &)> &prepare)
{
    prepareKeyboardAccess(this);
    const DialogTheme *entry = themeEntry();
    if (!entry)
        return;
    playSound(QLatin1String(entry->openingCue));
    applyShape(*entry);
    // The filter sits on the viewport, since that is the child widget of a scroll area that
    // receives the mouse events.
    if (QAbstractScrollArea *text = themeTextPage())
        text->viewport()->installEventFilter(this);
    if (prepare)
        prepare(*entry);
    pages->setCurrentIndex(entry->page);
}

void ThemedDialog::applyShape(const DialogTheme &entry)
{
    switch (entry.shape) {
    case WindowShape::None:
        break;
    case WindowShape::Rectangle:
        // rect() is the size at this moment, so the form must have its final size before
        // showThemePage() is called.
        setWindowShape(this, QRegion(rect()));
        break;
    case WindowShape::Mask:
        setWindowShape(this, maskShape(QString::fromLatin1(entry.maskPath)));
        // Where the compositor shapes windows by their alpha, the pixels outside the mask
        // must be transparent; under X11 the window has alpha only where a compositor draws
        // it (see compositorDrawsWindows()). Set before the window is made, which showing
        // does.
        if (compositorDrawsWindows())
            setAttribute(Qt::WA_TranslucentBackground);
        break;
    }
}

void ThemedDialog::playSound(const QString &relativePath)
{
    if (playSounds)
        soundPlayer->playCue(relativePath);
}

void ThemedDialog::closeWindow()
{
    if (const DialogTheme *entry = themeEntry())
        playSound(QLatin1String(entry->closingCue));
    close();
}

bool ThemedDialog::eventFilter(QObject *watched, QEvent *event)
{
    // Slots can be null, hence the test before viewport() is called.
    const bool onTextPage = std::any_of(textPages.begin(), textPages.end(), [watched](auto *page) {
        return page && page->viewport() == watched;
    });
    if (onTextPage &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseMove))
        return true;
    return QDialog::eventFilter(watched, event);
}

void ThemedDialog::showEvent(QShowEvent *event)
{
    // Opened from the keyboard, the window goes on showing where its focus is. (Showing a
    // window resets the flag, so it is set here.)
    if (openedFromKeyboard)
        setAttribute(Qt::WA_KeyboardFocusChange);
    QDialog::showEvent(event);
}

void ThemedDialog::mousePressEvent(QMouseEvent *event)
{
    hideFocusMarks(this);
    if (dragging == Dragging::Off) {
        QDialog::mousePressEvent(event);
        return;
    }
    // From here the press belongs to the drag and QDialog does not see it; mouseMoveEvent() passes
    // the moves on in the same way.
    drag.press(event);
}

void ThemedDialog::mouseMoveEvent(QMouseEvent *event)
{
    if (dragging == Dragging::Off) {
        QDialog::mouseMoveEvent(event);
        return;
    }
    drag.follow(event);
}
