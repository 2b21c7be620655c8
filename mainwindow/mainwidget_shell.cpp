// Construction, the context menu, dragging, the two switches and exit.
#include "buttonlabel.h"
#include "keyaccessible.h"
#include "mainwidget.h"
#include "mainwidgetform.h"
#include "soundplayer.h"
#include "systemclockwatch.h"

#include <QAction>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QTimer>

MainWidget::MainWidget(QWidget *parent)
    : QWidget(parent, Qt::FramelessWindowHint | Qt::WindowSystemMenuHint), ui(new MainWidgetForm()),
      windowSystem(WindowSystem::current())
{
    installKeyAccessibility();
    // Where the compositor shapes windows by their alpha, what lies outside the page's shape
    // must be transparent; under X11 the mask cuts the window, and it has alpha only where a
    // compositor draws it (see compositorDrawsWindows()).
    setAttribute(Qt::WA_TranslucentBackground, compositorDrawsWindows());
    ui->setupUi(this);
    collectClockLabels();
    clockStardate = std::make_unique<StardateValue>();
    convertStardate = std::make_unique<StardateValue>();
    loadSettings();
    soundPlayer = new SoundPlayer(this);
    createContextMenu();
    refreshTimer = new QTimer(this);
    // A precise timer: with coarse slack, Earth time's seconds would now and then skip.
    refreshTimer->setTimerType(Qt::PreciseTimer);
    // Each tick arms the next one for the moment the read-out changes.
    refreshTimer->setSingleShot(true);
    showStartPage();
    keepWithinReach(); // the start page's shape decides what can be seen
    // A screen unplugged while the clock runs may have held the window.
    connect(qGuiApp, &QGuiApplication::screenRemoved, this, &MainWidget::keepWithinReach);
    clockStardate->setPrecision(settingsPrecision);
    updateDateTime();
    updatePrecisionArrows(clockStardate->getPrecision());
    connect(refreshTimer, &QTimer::timeout, this, &MainWidget::updateDateTime);
    restartRefreshTimer();
    systemClock = new SystemClockWatch(this);
    connect(systemClock, &SystemClockWatch::clockSet, this, &MainWidget::followSystemClock);
    // The window itself holds the focus at first, so that no key is pressed by a Return
    // before Tab has shown which one it is.
    setFocus(Qt::OtherFocusReason);
}

MainWidget::~MainWidget()
{
    delete ui;
}

void MainWidget::createContextMenu()
{
    // The entry texts are the program's own; the shortcut texts are translatable.
    auto add = [this](const char *text, const QString &shortcut) {
        auto *action = new QAction(QString::fromLatin1(text), this);
        action->setShortcut(QKeySequence(shortcut));
        addAction(action);
        return action;
    };
    connect(add("&Toggle Expand/Collapse", tr("Space")), &QAction::triggered, this,
            &MainWidget::windowExpandCollapse);
    connect(add("&Fullscreen", tr("Ctrl+F")), &QAction::triggered, this,
            &MainWidget::showFullscreenDialog);

    QAction *stayOnTop = add("Always &On Top", tr("Alt+O"));
    stayOnTop->setCheckable(true);
    // Wayland gives clients no way to stay above other windows; the entry stays in its place
    // but greyed out rather than promise what cannot be kept.
    stayOnTop->setEnabled(windowSystem.keepsWindowsOnTop);
    connect(stayOnTop, &QAction::toggled, this, &MainWidget::setWindowFlag_StayOnTop);

    QAction *sounds = add("Play &Sounds", tr("Alt+S"));
    sounds->setCheckable(true);
    sounds->setChecked(playSounds);
    connect(sounds, &QAction::toggled, this, &MainWidget::setPlaySounds);

    connect(add("&About", tr("Alt+A")), &QAction::triggered, this, &MainWidget::showAboutDialog);
    connect(add("E&xit", tr("ESC")), &QAction::triggered, this, &MainWidget::closeProgram);
    setContextMenuPolicy(Qt::ActionsContextMenu);
}

void MainWidget::mousePressEvent(QMouseEvent *event)
{
    hideFocusMarks(this);
    drag.press(event);
}

void MainWidget::mouseMoveEvent(QMouseEvent *event)
{
    drag.follow(event);
}

void MainWidget::setWindowFlag_StayOnTop(bool stayOnTop)
{
    // Changing the flags re-creates the window; on Wayland that would only move it where the
    // compositor likes and keep it no higher.
    if (!windowSystem.keepsWindowsOnTop)
        return;
    setWindowFlags(stayOnTop ? windowFlags() | Qt::WindowStaysOnTopHint
                             : windowFlags() & ~Qt::WindowStaysOnTopHint);
    show(); // changing the flags of a top-level window hides it
}

void MainWidget::setPlaySounds(bool playsounds)
{
    playSounds = playsounds;
}

void MainWidget::playSound(const QString &relativePath)
{
    if (playSounds)
        soundPlayer->playCue(relativePath);
}
