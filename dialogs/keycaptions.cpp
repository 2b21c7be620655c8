#include "keycaptions.h"
#include "buttonlabel.h"

#include <QHash>
#include <QLineEdit>
#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

namespace {

struct Caption
{
    const char *objectName;
    const char *caption;
};

// Page by page and panel by panel in the order Tab visits them: the clock's own keys, the
// panel keys and the open panel, the size key last. The ENT looks carry each function
// twice (a code key and the word under it); both have the same caption.
constexpr Caption captions[] = {
    // LCARS
    {"pb_LCARS_Expand", "EXPAND"},
    {"pb_LCARS_MINI_Button", "EXPAND"},
    {"pb_LCARS_PrecisionIncrease", "PRECISION UP"},
    {"pb_LCARS_PrecisionDecrease", "PRECISION DOWN"},
    {"pb_LCARS_Convert", "CONVERT"},
    {"pb_LCARS_Display", "DISPLAY"},
    {"pb_LCARS_Mode", "MODE"},
    {"le_LCARS_Stardate", "STARDATE"},
    {"le_LCARS_Epoch", "EPOCH"},
    {"pb_LCARS_CONVERT_Convert_Stardate", "CONVERT STARDATE"},
    {"le_LCARS_Year", "YEAR"},
    {"le_LCARS_Month", "MONTH"},
    {"le_LCARS_Day", "DAY"},
    {"le_LCARS_Hour", "HOUR"},
    {"le_LCARS_Minute", "MINUTE"},
    {"le_LCARS_Seconds", "SECONDS"},
    {"pb_LCARS_CONVERT_Convert_Earthdate", "CONVERT EARTHDATE"},
    {"pb_LCARS_DISPLAY_Theme_LCARS", "THEME LCARS"},
    {"pb_LCARS_DISPLAY_Theme_TOS", "THEME TOS"},
    {"pb_LCARS_DISPLAY_Theme_ENT", "THEME ENT"},
    {"pb_LCARS_DISPLAY_Mini", "MINI"},
    {"pb_LCARS_DISPLAY_Small", "SMALL"},
    {"pb_LCARS_DISPLAY_Big", "BIG"},
    {"pb_LCARS_DISPLAY_Full", "FULLSCREEN"},
    {"pb_LCARS_DISPLAY_Time_ST", "TIME STARDATE"},
    {"pb_LCARS_DISPLAY_Time_ET", "TIME EARTH"},
    {"pb_LCARS_DISPLAY_Stardate_Spec", "STARDATE SPECIFICATION"},
    {"pb_LCARS_DISPLAY_About", "ABOUT"},
    {"pb_LCARS_DISPLAY_Credit", "CREDIT"},
    {"pb_LCARS_MODE_SAVE", "SAVE"},
    {"pb_LCARS_MODE_SaveOnExit", "SAVE ON EXIT"},
    {"pb_LCARS_MODE_Theme_LCARS", "THEME LCARS"},
    {"pb_LCARS_MODE_Theme_TOS", "THEME TOS"},
    {"pb_LCARS_MODE_Theme_ENT", "THEME ENT"},
    {"pb_LCARS_MODE_SizeMini", "SIZE MINI"},
    {"pb_LCARS_MODE_SizeSmall", "SIZE SMALL"},
    {"pb_LCARS_MODE_SizeBig", "SIZE BIG"},
    {"pb_LCARS_MODE_Time_Type", "TIME TYPE"},
    {"pb_LCARS_MODE_PrecisionIncrease", "PRECISION UP"},
    {"pb_LCARS_MODE_PrecisionDecrease", "PRECISION DOWN"},
    {"pb_LCARS_Collapse", "COLLAPSE"},

    // TOS
    {"pb_TOS_Expand", "EXPAND"},
    {"pb_TOS_MINI_Button", "EXPAND"},
    {"pb_TOS_Convert", "CONVERT"},
    {"pb_TOS_Display", "DISPLAY"},
    {"pb_TOS_Mode", "SAVE CONFIG"},
    {"le_TOS_Stardate", "STARDATE"},
    {"le_TOS_Epoch", "EPOCH"},
    {"pb_TOS_CONVERT_Convert_Stardate", "CONVERT STARDATE"},
    {"le_TOS_Year", "YEAR"},
    {"le_TOS_Month", "MONTH"},
    {"le_TOS_Day", "DAY"},
    {"le_TOS_Hour", "HOUR"},
    {"le_TOS_Minute", "MINUTE"},
    {"le_TOS_Seconds", "SECONDS"},
    {"pb_TOS_CONVERT_Convert_Earthdate", "CONVERT EARTHDATE"},
    // The lit marbles beside the fields are pictures only.
    {"pb_TOS_CONVERT_Stardate", "STARDATE"},
    {"pb_TOS_CONVERT_Epoch", "EPOCH"},
    {"pb_TOS_CONVERT_Year", "YEAR"},
    {"pb_TOS_CONVERT_Month", "MONTH"},
    {"pb_TOS_CONVERT_Day", "DAY"},
    {"pb_TOS_CONVERT_Hour", "HOUR"},
    {"pb_TOS_CONVERT_Minute", "MINUTE"},
    {"pb_TOS_CONVERT_Seconds", "SECONDS"},
    {"pb_TOS_DISPLAY_Theme_LCARS", "THEME LCARS"},
    {"pb_TOS_DISPLAY_Theme_TOS", "THEME TOS"},
    {"pb_TOS_DISPLAY_Theme_ENT", "THEME ENT"},
    {"pb_TOS_DISPLAY_Mini", "MINI"},
    {"pb_TOS_DISPLAY_Small", "SMALL"},
    {"pb_TOS_DISPLAY_Big", "BIG"},
    {"pb_TOS_DISPLAY_Full", "FULLSCREEN"},
    {"pb_TOS_DISPLAY_Time_Type", "TIME TYPE"},
    {"pb_TOS_DISPLAY_PrecisionIncrease", "PRECISION UP"},
    {"pb_TOS_DISPLAY_PrecisionDecrease", "PRECISION DOWN"},
    {"pb_TOS_DISPLAY_Stardate_Spec", "STARDATE SPECIFICATION"},
    {"pb_TOS_DISPLAY_About", "ABOUT"},
    {"pb_TOS_DISPLAY_Credit", "CREDITS"},
    {"pb_TOS_MODE_SAVE", "SAVE"},
    {"pb_TOS_MODE_SaveOnExit", "SAVE ON EXIT"},
    {"pb_TOS_MODE_Theme_LCARS", "THEME LCARS"},
    {"pb_TOS_MODE_Theme_TOS", "THEME TOS"},
    {"pb_TOS_MODE_Theme_ENT", "THEME ENT"},
    {"pb_TOS_MODE_Mini", "SIZE MINI"},
    {"pb_TOS_MODE_Small", "SIZE SMALL"},
    {"pb_TOS_MODE_Big", "SIZE BIG"},
    {"pb_TOS_MODE_Time_Type", "TIME TYPE"},
    {"pb_TOS_MODE_PrecisionIncrease", "PRECISION UP"},
    {"pb_TOS_MODE_PrecisionDecrease", "PRECISION DOWN"},
    {"pb_TOS_Collapse", "COLLAPSE"},

    // ENT
    {"pb_ENT_Expand", "EXPAND"},
    {"pb_ENT_MINI_Button", "EXPAND"},
    {"pb_ENT_Convert", "CONVERT"},
    {"pb_ENT_Display", "DISPLAY"},
    {"pb_ENT_Mode", "MODE"},
    {"le_ENT_Stardate", "STARDATE"},
    {"le_ENT_Epoch", "EPOCH"},
    {"pb_ENT_CONVERT_Convert_Stardate_main", "CONVERT STARDATE"},
    {"pb_ENT_CONVERT_Convert_Stardate_sub", "CONVERT STARDATE"},
    {"le_ENT_Year", "YEAR"},
    {"le_ENT_Month", "MONTH"},
    {"le_ENT_Day", "DAY"},
    {"le_ENT_Hour", "HOUR"},
    {"le_ENT_Minute", "MINUTE"},
    {"le_ENT_Seconds", "SECONDS"},
    {"pb_ENT_CONVERT_Convert_Earthdate_main", "CONVERT EARTHDATE"},
    {"pb_ENT_CONVERT_Convert_Earthdate_sub", "CONVERT EARTHDATE"},
    // The words under the fields are pictures only.
    {"pb_ENT_Stardate", "STARDATE"},
    {"pb_ENT_Epoch", "EPOCH"},
    {"pb_ENT_Year", "YEAR"},
    {"pb_ENT_Month", "MONTH"},
    {"pb_ENT_Day", "DAY"},
    {"pb_ENT_Hour", "HOUR"},
    {"pb_ENT_Minute", "MINUTE"},
    {"pb_ENT_Seconds", "SECONDS"},
    {"pb_ENT_DISPLAY_Theme_LCARS_main", "THEME LCARS"},
    {"pb_ENT_DISPLAY_Theme_LCARS_sub", "THEME LCARS"},
    {"pb_ENT_DISPLAY_Theme_TOS_main", "THEME TOS"},
    {"pb_ENT_DISPLAY_Theme_TOS_sub", "THEME TOS"},
    {"pb_ENT_DISPLAY_Theme_ENT_main", "THEME ENT"},
    {"pb_ENT_DISPLAY_Theme_ENT_sub", "THEME ENT"},
    {"pb_ENT_DISPLAY_Mini_main", "MINI"},
    {"pb_ENT_DISPLAY_Mini_sub", "MINI"},
    {"pb_ENT_DISPLAY_Small_main", "SMALL"},
    {"pb_ENT_DISPLAY_Small_sub", "SMALL"},
    {"pb_ENT_DISPLAY_Big_main", "BIG"},
    {"pb_ENT_DISPLAY_Big_sub", "BIG"},
    {"pb_ENT_DISPLAY_Full_main", "FULLSCREEN"},
    {"pb_ENT_DISPLAY_Full_sub", "FULLSCREEN"},
    {"pb_ENT_DISPLAY_Time_Type_main", "TIME TYPE"},
    {"pb_ENT_DISPLAY_Time_Type_sub", "TIME TYPE"},
    {"pb_ENT_DISPLAY_Precision_main", "PRECISION"},
    {"pb_ENT_DISPLAY_Precision_sub", "PRECISION"},
    {"pb_ENT_DISPLAY_Stardate_Spec_main", "STARDATE SPECIFICATION"},
    {"pb_ENT_DISPLAY_Stardate_Spec_sub", "STARDATE SPECIFICATION"},
    {"pb_ENT_DISPLAY_Credit_main", "CREDITS"},
    {"pb_ENT_DISPLAY_Credit_sub", "CREDITS"},
    {"pb_ENT_DISPLAY_About_main", "ABOUT"},
    {"pb_ENT_DISPLAY_About_sub", "ABOUT"},
    {"pb_ENT_MODE_SAVE_main", "SAVE"},
    {"pb_ENT_MODE_SAVE_sub", "SAVE"},
    {"pb_ENT_MODE_SaveOnExit_main", "SAVE ON EXIT"},
    {"pb_ENT_MODE_SaveOnExit_sub", "SAVE ON EXIT"},
    {"pb_ENT_MODE_Theme_LCARS_main", "THEME LCARS"},
    {"pb_ENT_MODE_Theme_LCARS_sub", "THEME LCARS"},
    {"pb_ENT_MODE_Theme_TOS_main", "THEME TOS"},
    {"pb_ENT_MODE_Theme_TOS_sub", "THEME TOS"},
    {"pb_ENT_MODE_Theme_ENT_main", "THEME ENT"},
    {"pb_ENT_MODE_Theme_ENT_sub", "THEME ENT"},
    {"pb_ENT_MODE_SizeMini_main", "SIZE MINI"},
    {"pb_ENT_MODE_SizeMini_sub", "SIZE MINI"},
    {"pb_ENT_MODE_SizeSmall_main", "SIZE SMALL"},
    {"pb_ENT_MODE_SizeSmall_sub", "SIZE SMALL"},
    {"pb_ENT_MODE_SizeBig_main", "SIZE BIG"},
    {"pb_ENT_MODE_SizeBig_sub", "SIZE BIG"},
    {"pb_ENT_MODE_Time_Type_main", "TIME TYPE"},
    {"pb_ENT_MODE_Time_Type_sub", "TIME TYPE"},
    {"pb_ENT_MODE_Precision_main", "PRECISION"},
    {"pb_ENT_MODE_Precision_sub", "PRECISION"},
    {"pb_ENT_Collapse", "COLLAPSE"},

    // The information windows: the scroll keys, CLOSE (where the window's focus starts when it
    // has no scroll keys), the links.
    {"pb_LCARS_Up", "UP"},
    {"pb_LCARS_Down", "DOWN"},
    {"pb_LCARS_Auto", "AUTO"},
    {"pb_LCARS_Close", "CLOSE"},
    {"pb_TOS_Up", "UP"},
    {"pb_TOS_Down", "DOWN"},
    {"pb_TOS_Auto", "AUTO"},
    {"pb_TOS_Close", "CLOSE"},
    {"pb_ENT_Up_main", "UP"},
    {"pb_ENT_Up_sub", "UP"},
    {"pb_ENT_Down_main", "DOWN"},
    {"pb_ENT_Down_sub", "DOWN"},
    {"pb_ENT_Auto", "AUTO"},
    {"pb_ENT_Close", "CLOSE"},
    {"label_LCARS_Feedback", "FEEDBACK E-MAIL"},
    {"label_LCARS_BlogLink", "WEBSITE"},
    {"label_TOS_Feedback", "FEEDBACK E-MAIL"},
    {"label_TOS_BlogLink", "WEBSITE"},
    {"label_ENT_Feedback", "FEEDBACK E-MAIL"},
    {"label_ENT_BlogLink", "WEBSITE"},
    // The text pages come last: a reader can scroll them from the keyboard too.
    {"tb_LCARS_Specification", "STARDATE SPECIFICATION"},
    {"tb_TOS_Specification", "STARDATE SPECIFICATION"},
    {"tb_ENT_Specification", "STARDATE SPECIFICATION"},
    {"tb_LCARS_Credits", "CREDITS"},
    {"tb_TOS_Credits", "CREDITS"},
    {"tb_ENT_Credits", "CREDITS"},

    // The full-screen clock
    {"ENT_Exit", "EXIT"},
};

// Where each name stands in the table. Names repeat across windows, never within a look's
// page, so the first place is the one.
const QHash<QString, int> &captionPlaces()
{
    static const QHash<QString, int> places = [] {
        QHash<QString, int> table;
        for (int i = 0; i < int(std::size(captions)); ++i)
            if (!table.contains(QLatin1String(captions[i].objectName)))
                table.insert(QLatin1String(captions[i].objectName), i);
        return table;
    }();
    return places;
}

// A look's second key for a function: the word under the ENT code key.
bool isTwinKey(const QString &objectName)
{
    return objectName.endsWith(QLatin1String("_sub"));
}

} // namespace

QString keyCaption(const QString &objectName)
{
    const auto place = captionPlaces().constFind(objectName);
    return place == captionPlaces().cend() ? QString() : QLatin1String(captions[*place].caption);
}

void prepareKeyboardAccess(QWidget *form)
{
    std::vector<std::pair<int, QWidget *>> stops;
    const QList<QWidget *> widgets = form->findChildren<QWidget *>();
    for (QWidget *widget : widgets) {
        const auto place = captionPlaces().constFind(widget->objectName());
        if (place == captionPlaces().cend())
            continue;
        if (auto *field = qobject_cast<QLineEdit *>(widget)) {
            field->setAccessibleName(QLatin1String(captions[*place].caption));
            stops.emplace_back(*place, field);
        } else if (auto *key = qobject_cast<ButtonLabel *>(widget)) {
            // Tab reaches a key, a click does not move the focus: a mouse user's typing
            // stays in the field it was in.
            const bool stop = key->hasAction() && !isTwinKey(key->objectName());
            key->setFocusPolicy(stop ? Qt::TabFocus : Qt::NoFocus);
            if (stop)
                stops.emplace_back(*place, key);
        } else if (auto *link = qobject_cast<QLabel *>(widget); link && link->openExternalLinks()) {
            // Tab walks the label's links and Return opens the one it stands on, as a click
            // would; the mouse keeps the label's focus where it was.
            link->setTextInteractionFlags(Qt::LinksAccessibleByMouse |
                                          Qt::LinksAccessibleByKeyboard);
            link->setFocusPolicy(Qt::TabFocus);
            stops.emplace_back(*place, link);
        } else if (widget->focusPolicy() & Qt::TabFocus) {
            if (widget->accessibleName().isEmpty())
                widget->setAccessibleName(QLatin1String(captions[*place].caption));
            stops.emplace_back(*place, widget);
        }
    }
    std::stable_sort(stops.begin(), stops.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    // Qt 6.4 leaves the chain alone when the widget to follow is the last of its window's
    // chain; a stand-in at the end keeps every key from being last while they are placed.
    QWidget standIn(form);
    standIn.setFocusPolicy(Qt::TabFocus);
    for (std::size_t i = 1; i < stops.size(); ++i)
        QWidget::setTabOrder(stops[i - 1].second, stops[i].second);
}
