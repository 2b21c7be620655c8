#include "applicationfonts.h"
#include "buildinfo.h"
#include "mainwidget.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    Q_INIT_RESOURCE(tovimar);
    ApplicationFonts fonts;
    QApplication app(argc, argv);
    QCoreApplication::setApplicationVersion(QString::fromLatin1(BuildInfo::version));
    QCoreApplication::setOrganizationName(QStringLiteral("Vexmoor Time Service"));
    QCoreApplication::setApplicationName(QStringLiteral("Tovimar"));

    MainWidget window;
    // The form names these families; registered before the first paint they take effect
    // there.
    fonts.registerFaces();
    window.show();
    return app.exec();
}
