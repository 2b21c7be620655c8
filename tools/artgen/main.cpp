// Paints every image of the resource bundle, deterministically: the same sources give
// the same files byte for byte. Usage: artgen <repository root>
#include "artgen.h"

#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <cstdio>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString repo = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();

    // Lettering uses the program's own faces so the artwork matches the labels.
    for (const char *font : {"LCARS.ttf", "CorporateCondensed.ttf", "CenturyGothic.ttf"}) {
        const QString path = repo + "/resources/fonts/" + font;
        if (QFontDatabase::addApplicationFont(path) < 0)
            std::fprintf(stderr, "artgen: font %s not available\n", qPrintable(path));
    }

    // The 1x set, then the same drawings at twice the pixels for screens scaled 125 % and up
    // (Qt picks "name@2x.png" for any device pixel ratio above 1).
    long long written = 0;
    for (const int scale : {1, 2}) {
        artgen::setPaintScale(scale);
        artgen::Output out(repo + "/resources");
        artgen::generateShared(out);
        artgen::generateLcars(out);
        artgen::generateTos(out);
        artgen::generateEnt(out);
        artgen::generateContactSheet(out,
                                     repo + (scale == 1 ? QStringLiteral("/docs/artwork.png")
                                                        : QStringLiteral("/docs/artwork-2x.png")));
        written += out.written().size();
    }
    artgen::setPaintScale(1);
    // The desktop icons are installed beside the program, not compiled into it.
    artgen::Output icons(repo + "/data/icons");
    artgen::generateDesktopIcons(icons);
    std::printf("artgen: %lld images written\n", written);
    return 0;
}
