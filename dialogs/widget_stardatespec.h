// The specification window: the rules of the stardate time system climbing through a text
// page, with UP and DOWN keys that jump and an AUTO key that stops and restarts the climb.
#pragma once

#include "informationdialog.h"

#include <array>

namespace Ui {
class Widget_StardateSpec;
}
class QLabel;
class QTimer;

class Widget_StardateSpec : public InformationDialog
{
    Q_OBJECT
public:
    Widget_StardateSpec(QWidget *parent, QString windowTheme, bool playSounds);
    ~Widget_StardateSpec() override;

    bool isAutoScrolling() const { return autoScroll; }

private slots:
    void on_pb_LCARS_Up_clicked();
    void on_pb_LCARS_Down_clicked();
    void on_pb_TOS_Up_clicked();
    void on_pb_TOS_Down_clicked();
    void on_pb_ENT_Up_main_clicked();
    void on_pb_ENT_Up_sub_clicked();
    void on_pb_ENT_Down_main_clicked();
    void on_pb_ENT_Down_sub_clicked();
    void on_pb_LCARS_Auto_clicked();
    void on_pb_TOS_Auto_clicked();
    void on_pb_ENT_Auto_clicked();
    // One tick of the climb, when it is on.
    void autoScrollTB();
    // Towards the end of the text by dy pixels; a step that would reach the end starts
    // again at the top.
    void scrollUp(int dy);
    // Towards the start by dy pixels; a step that would reach the top goes to just before
    // the end.
    void scrollDown(int dy);

private:
    // The keys of each look by page index: LCARS, TOS, ENT.
    enum Look
    {
        Lcars,
        Tos,
        Ent,
    };
    void pressUp(Look look);
    void pressDown(Look look);
    void pressAuto(Look look);
    void fillTexts();

    Ui::Widget_StardateSpec *ui;
    QTimer *scrollTimer = nullptr;
    std::array<QLabel *, 3> autoKeys{};
    bool autoScroll = true;
};
