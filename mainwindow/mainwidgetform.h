// The main window's widgets. The frame and its page stack are set up with the window; the
// widgets of each of the nine pages only when that page is first shown, so a start decodes
// the images and polishes the widgets of one page, not of all nine.
#pragma once

#include "ui_mainwidget.h"
#include "ui_page_entbig.h"
#include "ui_page_entmini.h"
#include "ui_page_entsmall.h"
#include "ui_page_lcarsbig.h"
#include "ui_page_lcarsmini.h"
#include "ui_page_lcarssmall.h"
#include "ui_page_tosbig.h"
#include "ui_page_tosmini.h"
#include "ui_page_tossmall.h"

#include <bitset>

// Every widget of the window by its object name, as one form. The pointers of a page that
// is not built yet are null (create it value-initialised: `new MainWidgetForm()`).
struct MainWidgetForm : Ui::MainWidget,
                        Ui::LcarsSmallPage,
                        Ui::LcarsBigPage,
                        Ui::LcarsMiniPage,
                        Ui::TosSmallPage,
                        Ui::TosBigPage,
                        Ui::TosMiniPage,
                        Ui::EntSmallPage,
                        Ui::EntBigPage,
                        Ui::EntMiniPage
{
    static constexpr int PageCount = 9;

    // The window, its page stack and the nine pages, still empty.
    void setupUi(QWidget *window);
    bool isPageBuilt(int index) const;
    // Fills the page at `index` of the stack with its widgets unless it has them already;
    // returns the page when it was filled now, else null.
    QWidget *buildPage(int index);
    void buildAllPages();

    std::bitset<PageCount> builtPages;
};
