#include "applicationfonts.h"
#include "bringforward.h"
#include "buildinfo.h"
#include "displayconnection.h"
#include "informationrequest.h"
#include "mainwidget.h"
#include "singleinstance.h"
#include "terminationsignals.h"
#include "windowicon.h"

#include <QApplication>
#include <cstdio>
#include <memory>

int main(int argc, char *argv[])
{
    if (const std::optional<int> status = answerInformationRequest(argc, argv))
        return *status;
    // A second start on the same desktop brings the running clock forward and leaves, before
    // it has connected to the display or started anything else.
    SingleInstance instance(SingleInstance::desktopKey(argc, argv));
    const SingleInstance::Start start = instance.start();
    if (start == SingleInstance::Start::Forwarded)
        return 0;
    if (start == SingleInstance::Start::NoAnswer) {
        std::fprintf(stderr, "Tovimar is already running on this display but does not answer.\n");
        return 1;
    }

    Q_INIT_RESOURCE(tovimar);
    ApplicationFonts fonts;
    auto display = std::make_unique<DisplayConnection>(argc, argv);
    QApplication app(argc, argv);
    display.reset();
    QCoreApplication::setApplicationVersion(QString::fromLatin1(BuildInfo::version));
    QCoreApplication::setOrganizationName(QStringLiteral("Vexmoor Time Service"));
    QCoreApplication::setApplicationName(QStringLiteral("Tovimar"));
    // Docks and overviews tie the window to the menu entry, and so to its name and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.tovimar.Tovimar"));
    // Every window of the program shows it: the clock, the full-screen clock, the dialogs.
    QApplication::setWindowIcon(windowIcon());

    MainWidget window;
    QObject::connect(&instance, &SingleInstance::forwardRequested, &window,
                     [&window](const QByteArray &startupId, const QByteArray &activationToken) {
                         bringForward(&window, startupId, activationToken);
                     });
    instance.answerLaterStarts();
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
