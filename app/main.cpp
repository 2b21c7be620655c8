#include "applicationfonts.h"
#include "buildinfo.h"
#include "displayconnection.h"
#include "mainwidget.h"
#include "terminationsignals.h"

#include <QApplication>
#include <memory>

int main(int argc, char *argv[])
{
    Q_INIT_RESOURCE(tovimar);
    ApplicationFonts fonts;
    auto display = std::make_unique<DisplayConnection>(argc, argv);
    QApplication app(argc, argv);
    display.reset();
    QCoreApplication::setApplicationVersion(QString::fromLatin1(BuildInfo::version));
    QCoreApplication::setOrganizationName(QStringLiteral("Vexmoor Time Service"));
    QCoreApplication::setApplicationName(QStringLiteral("Tovimar"));

    MainWidget window;
    // Logging out or shutting down ends the clock as Esc does, keeping what it would keep.
    TerminationSignals termination;
    QObject::connect(&termination, &TerminationSignals::terminationRequested, &window,
                     &MainWidget::endSession);
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &window, &MainWidget::saveForExit);
    // The form names these families; registered before the first paint they take effect
    // there.
    fonts.registerFaces();
    window.show();
    return app.exec();
}
