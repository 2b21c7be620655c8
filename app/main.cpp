#include "buildinfo.h"
#include "mainwidget.h"

#include <QApplication>
#include <QFontDatabase>

int main(int argc, char *argv[])
{
    Q_INIT_RESOURCE(tovimar);
    QApplication app(argc, argv);
    QCoreApplication::setApplicationVersion(QString::fromLatin1(BuildInfo::version));
    QCoreApplication::setOrganizationName(QStringLiteral("Vexmoor Time Service"));
    QCoreApplication::setApplicationName(QStringLiteral("Tovimar"));

    MainWidget window;
    // The form names these families; registered before the first paint they take effect
    // there. A face that cannot be registered leaves the default font in its place.
    for (const char *font :
         {":/fonts/LCARS.ttf", ":/fonts/CorporateCondensed.ttf", ":/fonts/CenturyGothic.ttf"})
        QFontDatabase::addApplicationFont(QString::fromLatin1(font));
    window.show();
    return app.exec();
}
