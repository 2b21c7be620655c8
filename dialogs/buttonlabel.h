// The clickable label every key of every form is made of: a plain QLabel whose look comes
// from its style sheet, emitting clicked() when the left button is released on it.
#pragma once

#include <QLabel>

class ButtonLabel : public QLabel
{
    Q_OBJECT
public:
    explicit ButtonLabel(QWidget *parent = nullptr);

signals:
    void clicked();

private slots:
    // The press is left to QLabel, which ignores it, so it travels up to the window and a
    // key can start a window drag; the release still comes back here.
    void mouseReleaseEvent(QMouseEvent *event) override;
};
