/*
 * Scans the arguments from left to right and answers the first help or version option with text on
 * standard output and an exit status. Without such an option it prints nothing and returns no
 * status.
 */
#include "informationrequest.h"

#include "buildinfo.h"

#include <cstdio>
#include <cstring>

namespace {

const char HelpText[] =
    "Usage: tovimar [Qt options]\n"
    "The Tovimar desktop clock: the present moment as a stardate or as Earth time, in the\n"
    "LCARS, TOS and ENT looks. Right-click the window for its menu; Esc leaves.\n"
    "\n"
    "Options:\n"
    "  -h, --help     print this help and exit\n"
    "  --version      print the version and exit\n"
    "Every other argument goes to Qt (for example -platform xcb) and changes nothing else.\n"
    "\n"
    "One clock runs per display: a second start brings it forward and exits with status 0.\n"
    "Settings are kept in ~/.config/Vexmoor Time Service/Tovimar.conf.\n"
    "tovimar-stardate converts between stardates and UTC dates on the command line.\n";

bool printed(const char *text)
{
    // Output may be buffered, so a full disk may show only at the flush; either failure turns the
    // exit status into 1.
    return std::fputs(text, stdout) >= 0 && std::fflush(stdout) == 0;
}

} // namespace

std::optional<int> answerInformationRequest(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0)
            return printed(HelpText) ? 0 : 1;
        if (std::strcmp(argv[i], "--version") == 0) {
            char line[64];
            // A version too long for the buffer is cut, and the newline is lost with it.
            std::snprintf(line, sizeof line, "tovimar %s\n", BuildInfo::version);
            return printed(line) ? 0 : 1;
        }
    }
    return std::nullopt;
}
