// SPDX-License-Identifier: MIT
#include "Options.h"

#include "Arguments.h"
#include "Help.h"
#include "StandardStreams.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include <unistd.h>

std::optional<int> AnswerCommandLine(int argc, const char* const argv[])
{
    bool help = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--help") {
            help = true;
        } else if (argument != "--version") {
            std::fprintf(stderr, "morvale: unrecognised argument %s (morvale --help lists the options)\n",
                         Quoted(argument).c_str());
            return UsageStatus;
        }
    }
    if (argc <= 1)
        return std::nullopt;
    // Checked as a command's answer is: a full disk or a closed stdout ends
    // with status 1 and a line that says why.
    if (help)
        return WriteAnswerOnStandardOutput("--help", ProgramHelp());
    return WriteAnswerOnStandardOutput("--version", "Morvale " MORVALE_VERSION "\n");
}

namespace {

// This program's own file, as the kernel started it (links resolved); empty
// where the kernel does not tell.
std::string OwnFile()
{
    std::string path(256, '\0');
    for (;;) {
        const ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size());
        if (length < 0)
            return {};
        if (size_t(length) < path.size()) {
            path.resize(size_t(length));
            return path;
        }
        path.resize(path.size() * 2);
    }
}

} // namespace

int OpenWindowProgram(char* const argv[])
{
    const std::string self = OwnFile();
    const size_t slash = self.rfind('/');
    if (slash == std::string::npos) {
        std::fprintf(stderr, "morvale: cannot find the window program: this program's own path is unknown (%s)\n",
                     std::strerror(errno));
        return NoWindowStatus;
    }
    // A path, not a name: execv looks nothing up in PATH, and no shell reads it.
    const std::string window = self.substr(0, slash + 1) + MORVALE_WINDOW_FROM_BINDIR;
    ::execv(window.c_str(), argv);
    std::fprintf(stderr, "morvale: cannot start the window program %s: %s\n", window.c_str(), std::strerror(errno));
    return NoWindowStatus;
}
