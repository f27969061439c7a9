/*
 * Settles from the arguments and the environment whether the program should open its window or end
 * at once. Parse goes through the arguments from left to right, and help, version or the first
 * wrong argument ends the walk; station options are only noted on the way and handed to
 * StationCommand afterwards. Help, usage errors and a missing display come back as text with an
 * exit code in a CommandLineResult, and the caller has to print and exit. The last two functions
 * ask the Linux system about the running process.
 */
#include "core/app/CommandLine.h"

#include "core/app/StationCommand.h"
#include "core/common/StreamLog.h"

#include <array>
#include <climits>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace skylark {

namespace {

// Qt's own options, written with one dash (Qt takes two as well): those that take a value, then flags.
constexpr std::array<std::string_view, 14> kQtOptionsWithValue{
    "-platform",        "-platformpluginpath", "-platformtheme", "-plugin",   "-style",   "-stylesheet", "-display",
    "-qwindowgeometry", "-qwindowtitle",       "-qwindowicon",   "-geometry", "-session", "-name",       "-title"};
// Parse does not skip the argument after one of these, so an option that takes a value belongs in
// the list above; here its value would be refused as an unexpected argument.
constexpr std::array<std::string_view, 5> kQtFlags{"-reverse", "-widgetcount", "-nograb", "-dograb", "-sync"};

// N is deduced, so one function serves both lists although their lengths differ.
template <std::size_t N>
bool Contains(const std::array<std::string_view, N>& list, std::string_view option)
{
    for (std::string_view known : list) {
        if (known == option) {
            return true;
        }
    }
    return false;
}

// The problem is only the middle of the message: the prefix and the line end are added here, so
// callers pass it without either.
CommandLineResult UsageError(const std::string& problem)
{
    CommandLineResult result;
    result.run = false;
    result.err = "skylark: " + problem + "\nUsage: skylark [--help] [--version] [--verbose]\n";
    result.exitCode = CommandLine::UsageExitCode;
    return result;
}

} // namespace

// The options, the 40 NM and the exit statuses are plain text here, so a change to them in the
// code has to be repeated by hand.
std::string CommandLine::HelpText()
{
    return "Usage: skylark [OPTION]...\n"
           "Skylark, a Morse code tutor for pilots: learn the Morse letters by ear and identify radio\n"
           "navigation aids from their coded identifiers.\n"
           "\n"
           "  -h, --help     show this help and exit\n"
           "      --version  show the version and exit\n"
           "      --verbose  report on standard error what the program does, not only what fails\n"
           "\n"
           "  --stations FILE --near PLACE [--radius NM]\n"
           "  --stations FILE --route \"PLACE PLACE ...\" [--radius NM]\n"
           "                 print the stations of a navaid data file (OurAirports' navaids.csv, or\n"
           "                 X-Plane's or FlightGear's nav.dat, either plain or gzip) within NM (40 when\n"
           "                 not given) of a place or of any leg of a route, nearest first, one a line:\n"
           "                 identifier, kind, frequency, name and distance in NM, separated by tabs.\n"
           "                 A place is an airport's ICAO code or a station's identifier. Needs no\n"
           "                 display; a file or place that cannot be used ends it with status 2\n"
           "\n"
           "Qt's own options (-platform, -style, ...) are passed on to Qt.\n"
           "\n"
           "What fails (a settings file that cannot be written, a sound that cannot play) is reported\n"
           "on standard error, as lines that start with \"skylark: \".\n"
           "\n"
           "Settings and progress are kept in one file, skylark.ini (named after the executable).\n"
           "An installed copy keeps it in $XDG_CONFIG_HOME/skylark/ (~/.config/skylark/ by default).\n"
           "A copy that was not installed (the build tree, or a copy of its program folder) keeps it\n"
           "beside the executable when that folder can be written, otherwise in that folder too.\n"
           "\n"
           "The window needs a graphical desktop; without one, skylark says so and exits with status 1\n"
           "(for scripted use, run it on a virtual X server: xvfb-run -a skylark).\n";
}

// An empty result means that nothing speaks against opening the window. This knows nothing of
// --help or the station options, so it should be asked only after Parse has chosen to run;
// otherwise those would be turned away too where there is no display.
std::optional<CommandLineResult> CommandLine::WithoutDisplay(const std::vector<std::string>& args,
                                                             const Environment& variable)
{
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        // A variable that is set but empty counts as unset.
        if (const std::optional<std::string> value = variable(name); value && !value->empty()) {
            return std::nullopt;
        }
    }
    // Some Qt platforms, such as offscreen, need no display, so the option alone is enough here,
    // whatever value follows it.
    for (const std::string& arg : args) {
        if (arg == "-platform" || arg == "--platform") {
            return std::nullopt;
        }
    }
    CommandLineResult result;
    result.run = false;
    result.err = "Skylark needs a graphical desktop: no display was found (DISPLAY and WAYLAND_DISPLAY are "
                 "unset), so its window cannot open here.\n"
                 "Start it from a terminal or the menu of your desktop; for scripted use without a desktop, "
                 "run it on a virtual X server: xvfb-run -a skylark\n";
    result.exitCode = NoDisplayExitCode;
    return result;
}

// The arguments must come without the program's name, which would be refused as unexpected. The
// first deciding argument wins: "--help --bogus" shows the help, "--bogus --help" is a usage
// error.
CommandLineResult CommandLine::Parse(const std::vector<std::string>& args, std::string_view version)
{
    CommandLineResult run;
    bool stations = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            return {false, HelpText(), {}, 0};
        }
        if (arg == "--version") {
            return {false, "skylark " + std::string(version) + "\n", {}, 0};
        }
        if (arg == "--verbose") {
            run.verbose = true;
            continue;
        }
        if (StationCommand::IsOption(arg)) {
            // Read whole by the station command; its value is not an option.
            stations = true;
            // In "--near KBOS" the value is an argument of its own, and without this step KBOS
            // would be refused below. If the value is missing, the step only ends the loop, and
            // the station command still gets the arguments as they were given.
            if (arg.find('=') == std::string::npos) {
                ++i;
            }
            continue;
        }
        // The length test also refuses an empty argument and a lone dash.
        if (arg.size() < 2 || arg[0] != '-') {
            return UsageError("unexpected argument '" + arg + "'");
        }
        // Dropping one dash turns "--style" into "-style", the form the lists hold. Messages use
        // arg, so they show the option as it was typed.
        std::string_view option(arg);
        if (option.substr(0, 2) == "--") {
            option.remove_prefix(1);
        }
        if (Contains(kQtOptionsWithValue, option)) {
            if (i + 1 >= args.size()) {
                return UsageError("option '" + arg + "' needs a value");
            }
            // The value is stepped over unread, so it may itself start with a dash.
            ++i;
        } else if (!Contains(kQtFlags, option)) {
            return UsageError("unknown option '" + arg + "'");
        }
    }
    // This waits until the loop is done, so that --help, --version or a wrong argument after a
    // station option still comes first.
    if (stations) {
        return StationCommand::Run(args);
    }
    return run;
}

std::optional<std::string> RunningExecutable()
{
    char path[PATH_MAX];
    // readlink writes no closing zero, so the string is built from the length it returns.
    const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) {
        return std::nullopt;
    }
    return std::string(path, static_cast<std::size_t>(n));
}

bool StandardErrorIsJournal()
{
    // systemd sets this variable to the device and inode of the journal stream. A process whose
    // standard error was redirected later still inherits it, so its presence proves nothing until
    // it is compared with what standard error is now.
    const char* variable = std::getenv("JOURNAL_STREAM");
    struct stat st { };
    if (variable == nullptr || ::fstat(STDERR_FILENO, &st) != 0) {
        return false;
    }
    return StreamLog::IsJournalStream(variable, static_cast<std::uint64_t>(st.st_dev),
                                      static_cast<std::uint64_t>(st.st_ino));
}

} // namespace skylark
