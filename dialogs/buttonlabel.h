// The clickable label every key of every form is made of: a plain QLabel whose look comes
// from its style sheet, emitting clicked() when the left button is released on it.
//
// To the keyboard and to assistive technology it is a push button: Tab reaches it, Return
// or Enter presses it, a screen reader names it (keycaptions.h) and can press it. A key
// reached from the keyboard wears a focus mark in its look; the mouse never shows one.
#pragma once

#include <QLabel>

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
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private slots:
    // The press is left to QLabel, which ignores it, so it travels up to the window and a
    // key can start a window drag; the release still comes back here.
    void mouseReleaseEvent(QMouseEvent *event) override;
};

// A mouse press ends the keyboard's turn in this window: no focus mark until Tab is used
// again. The windows call it from their own press handlers.
void hideFocusMarks(QWidget *window);
