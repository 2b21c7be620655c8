// The clickable label every key of every form is made of: a plain QLabel whose look comes
// from its style sheet, emitting clicked() when the left button is released on it.
//
// To the keyboard and to assistive technology it is a push button: Tab reaches it, Return
// or Enter presses it, a screen reader names it (keycaptions.h) and can press it. A key
// reached from the keyboard wears a focus mark in its look; the mouse never shows one.
#pragma once

#include <QLabel>
#include <optional>

class ButtonLabel : public QLabel
{
    Q_OBJECT
public:
    explicit ButtonLabel(QWidget *parent = nullptr);

    // What a click does: clicked(), to the same slot.
    void press();
    // Whether pressing does anything: a key that is only a picture has nothing connected.
    bool hasAction() const;
    // Whether the focus mark shows: the key has focus and its window took it from the
    // keyboard.
    bool showsFocusMark() const;

signals:
    void clicked();

protected:
    // The press and the moves travel up to the window, so any key can start and carry a
    // window drag: QLabel would keep them for a key whose caption it holds as text.
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private slots:
    // The release still comes back here: a click, unless the press dragged the window away
    // (the key was only a handle then).
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    std::optional<QPoint> windowAtPress;
};

// A mouse press ends the keyboard's turn in this window: no focus mark until Tab is used
// again. The windows call it from their own press handlers.
void hideFocusMarks(QWidget *window);
