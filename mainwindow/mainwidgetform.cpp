/*
 * Fills the window in two steps: the frame with its page stack first, then a page on request,
 * through a table of setup functions indexed by stack position. One bit for each page records what
 * is done, so no page is set up twice.
 */
#include "mainwidgetform.h"

#include <array>

namespace {

using PageSetup = void (*)(MainWidgetForm &, QWidget *);

// In the order of the stack: look by look, each Small, Big, Mini.
constexpr std::array<PageSetup, MainWidgetForm::PageCount> pageSetups{
    [](MainWidgetForm &f, QWidget *p) { f.Ui::LcarsSmallPage::setupUi(p); },
    [](MainWidgetForm &f, QWidget *p) { f.Ui::LcarsBigPage::setupUi(p); },
    [](MainWidgetForm &f, QWidget *p) { f.Ui::LcarsMiniPage::setupUi(p); },
    [](MainWidgetForm &f, QWidget *p) { f.Ui::TosSmallPage::setupUi(p); },
    [](MainWidgetForm &f, QWidget *p) { f.Ui::TosBigPage::setupUi(p); },
    [](MainWidgetForm &f, QWidget *p) { f.Ui::TosMiniPage::setupUi(p); },
    [](MainWidgetForm &f, QWidget *p) { f.Ui::EntSmallPage::setupUi(p); },
    [](MainWidgetForm &f, QWidget *p) { f.Ui::EntBigPage::setupUi(p); },
    [](MainWidgetForm &f, QWidget *p) { f.Ui::EntMiniPage::setupUi(p); },
};

} // namespace

void MainWidgetForm::setupUi(QWidget *window)
{
    // The base is named because an unqualified call would come back to this method without end.
    Ui::MainWidget::setupUi(window);
}

bool MainWidgetForm::isPageBuilt(int index) const
{
    return index >= 0 && index < PageCount && builtPages.test(std::size_t(index));
}

QWidget *MainWidgetForm::buildPage(int index)
{
    if (index < 0 || index >= PageCount || isPageBuilt(index))
        return nullptr;
    // The stack exists only after setupUi(), so that must have run before a page is built.
    QWidget *page = stackedWidget->widget(index);
    pageSetups[std::size_t(index)](*this, page);
    builtPages.set(std::size_t(index));
    return page;
}

void MainWidgetForm::buildAllPages()
{
    for (int index = 0; index < PageCount; ++index)
        buildPage(index);
}
