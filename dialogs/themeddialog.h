// The frame every secondary window wears: frameless, in the look of the main window's
// theme, with its own sound player, the Esc key and a one-entry context menu as ways out,
// and (where the window wants it) a shape cut from a mask and dragging with the left button.
//
// A derived window builds its form, then calls showThemePage() once; that plays the
// theme's opening cue, shapes the window, guards the theme's text page and shows the
// theme's page. closeWindow() plays the closing cue and closes the window.
#pragma once

#include "windowdrag.h"

#include <QDialog>
#include <QPoint>
#include <QString>
#include <array>
#include <functional>

class QAbstractScrollArea;
class QAction;
class QStackedWidget;
class SoundPlayer;

enum class WindowShape
{
    None,      // the window keeps whatever shape the window system gives it
    Rectangle, // the window's own rectangle, set as its mask
    Mask,      // the opaque pixels of a mask image
};

// What a window looks and sounds like in one theme.
struct DialogTheme
{
    const char *name;       // "LCARS", "TOS" or "ENT", compared exactly
    int page;               // index of the theme's page in the window's page stack
    WindowShape shape;      // how the window is cut
    const char *maskPath;   // resource image for WindowShape::Mask, otherwise empty
    const char *openingCue; // played when the window opens
    const char *closingCue; // played by closeWindow()
};
using DialogThemeTable = std::array<DialogTheme, 3>;

class ThemedDialog : public QDialog
{
    Q_OBJECT
public:
    ~ThemedDialog() override;

    const QString &theme() const { return windowTheme; }
    bool soundsOn() const { return playSounds; }
    // The table entry of this window's theme; null for a theme the table does not know.
    const DialogTheme *themeEntry() const;
    // The window's own player: it is not a child of the window and lives on after it until
    // its last cue has finished.
    SoundPlayer *cuePlayer() const { return soundPlayer; }
    QAction *exitAction() const { return exitEntry; }

protected:
    enum class Dragging
    {
        Off,
        LeftButton,
    };

    ThemedDialog(QWidget *parent, QString theme, bool playSounds, const DialogThemeTable &themes,
                 Dragging dragging);

    // The text pages of the three themes, by page index; the one of the shown page is
    // guarded by showThemePage(). Set them before calling it.
    void setTextPages(const std::array<QAbstractScrollArea *, 3> &pages);

    // The text page of the shown theme; null for a theme the table does not know.
    QAbstractScrollArea *themeTextPage() const;

    // Opening cue, shape, text-page guard, then prepare(entry) for what only the derived
    // window knows, then the theme's page. For an unknown theme nothing happens: silent,
    // unshaped, the first page stays.
    void showThemePage(QStackedWidget *pages,
                       const std::function<void(const DialogTheme &)> &prepare = {});

    // Plays a cue on this window's player when sounds are on.
    void playSound(const QString &relativePath);

    // Swallows presses and moves on a guarded text page, so the reader can neither select
    // its text nor drag it; the wheel still scrolls it.
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

protected slots:
    void closeWindow();

private:
    void applyShape(const DialogTheme &entry);

    const DialogThemeTable themes;
    const Dragging dragging;
    SoundPlayer *soundPlayer = nullptr;
    QAction *exitEntry = nullptr;
    std::array<QAbstractScrollArea *, 3> textPages{};
    WindowDrag drag{this};
    bool playSounds = true;
    bool openedFromKeyboard = false;
    QString windowTheme;
};
