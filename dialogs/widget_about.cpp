/*
 * Fills the labels of all three theme pages, whichever theme is in use, and then has the base
 * class turn to the page that fits. The wording comes from InfoTexts; what is decided here is the
 * font, size and colour each theme passes along.
 */
#include "widget_about.h"
#include "infotexts.h"
#include "ui_widget_about.h"

Widget_About::Widget_About(QWidget *parent, QString windowTheme, bool playSounds)
    : InformationDialog(parent, std::move(windowTheme), playSounds), ui(new Ui::Widget_About)
{
    ui->setupUi(this);
    fillTexts();
    showThemePage(ui->stackedWidget);
}

Widget_About::~Widget_About()
{
    // The Ui object is a plain class without a Qt parent, so it is deleted by hand; the widgets it
    // points to are children of the window and go with it.
    delete ui;
}

void Widget_About::fillTexts()
{
    using namespace InfoTexts;
    const QString lcarsFont = QStringLiteral("'LCARS', 'Helvetica LT UltraCompressed'");
    const QString plainFont = QStringLiteral("'Corporate Condensed'");
    // The font string carries a second declaration behind the family list: for TOS it becomes
    // 'Corporate Condensed'; font-size:9pt. The family must therefore come first and the size
    // last.
    const LabelLook lcarsLinks{lcarsFont + QStringLiteral("; font-size:16pt"),
                               QStringLiteral("#5355de"), false};
    const LabelLook tosLinks{plainFont + QStringLiteral("; font-size:9pt"),
                             QStringLiteral("#ff0000"), true};
    const LabelLook entLinks{plainFont + QStringLiteral("; font-size:11pt"),
                             QStringLiteral("#ff0000"), true};

    for (QLabel *label : {ui->label_LCARS_Version, ui->label_TOS_Version, ui->label_ENT_Version})
        label->setText(versionLine());
    for (QLabel *label :
         {ui->label_LCARS_ReleaseDate, ui->label_TOS_ReleaseDate, ui->label_ENT_ReleaseDate})
        label->setText(releaseDateLine());

    ui->label_LCARS_BlogLink->setText(websiteLink(lcarsLinks));
    ui->label_TOS_BlogLink->setText(websiteLink(tosLinks));
    ui->label_ENT_BlogLink->setText(websiteLink(entLinks));
    ui->label_LCARS_Feedback->setText(feedbackNotice(lcarsLinks));
    ui->label_TOS_Feedback->setText(feedbackNotice(tosLinks));
    ui->label_ENT_Feedback->setText(feedbackNotice(entLinks));
    ui->label_LCARS_Copyright->setText(
        legalNotice(lcarsFont + QStringLiteral("; font-size:14pt"), 2));
    ui->label_TOS_Copyright->setText(legalNotice(plainFont + QStringLiteral("; font-size:8pt"), 3));
    ui->label_ENT_Copyright->setText(
        legalNotice(plainFont + QStringLiteral("; font-size:10pt"), 3));
}
