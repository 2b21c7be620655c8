// The three faces the forms name, registered before the first paint.
#pragma once

#include <thread>

class ApplicationFonts
{
public:
    // Starts reading the system's font configuration on another thread: fontconfig parses
    // its configuration files and caches on first use, a cost of several milliseconds that
    // can run while the window is being built.
    ApplicationFonts();
    ~ApplicationFonts();
    ApplicationFonts(const ApplicationFonts &) = delete;
    ApplicationFonts &operator=(const ApplicationFonts &) = delete;

    // Registers the faces once the configuration is read. A face that cannot be registered
    // leaves the default font in its place.
    void registerFaces();

private:
    std::thread configurationReader;
};
