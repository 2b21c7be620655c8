/*
 * Reads the fontconfig configuration on a thread started by the constructor, and adds the bundled
 * fonts to Qt after joining it.
 */
#include "applicationfonts.h"

#include <QFontDatabase>
#include <QString>
#include <fontconfig/fontconfig.h>

ApplicationFonts::ApplicationFonts() : configurationReader([] { FcInit(); }) {}

ApplicationFonts::~ApplicationFonts()
{
    // Still joinable if registerFaces() never ran; destroying a joinable std::thread would
    // terminate the program.
    if (configurationReader.joinable())
        configurationReader.join();
}

void ApplicationFonts::registerFaces()
{
    if (configurationReader.joinable())
        configurationReader.join();
    for (const char *font : {":/fonts/LCARS.ttf", ":/fonts/CorporateCondensed.ttf",
                             ":/fonts/CorporateCondensed-Bold.ttf", ":/fonts/CenturyGothic.ttf"})
        QFontDatabase::addApplicationFont(QString::fromLatin1(font));
}
