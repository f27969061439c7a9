/*
 * Answers the station options without opening a window. Run collects the option values, checks
 * that they go together, and only then loads the file and selects stations from it. Each way out
 * returns a result with run set to false, so the program ends after printing.
 */
#include "core/app/StationCommand.h"

#include "core/identcheck/StationPlaces.h"

#include <charconv>
#include <cmath>
#include <optional>

namespace skylark {

namespace {

constexpr std::string_view kUsage = "Usage: skylark --stations FILE (--near PLACE | --route \"PLACE PLACE ...\") "
                                    "[--radius NM]\n";

// The usage line goes only with mistakes in the options; a bad file or place gets its problem
// alone. Both end with the same exit code.
CommandLineResult Failed(const std::string& problem, bool usage)
{
    CommandLineResult result;
    result.run = false;
    result.err = "skylark: " + problem + "\n" + (usage ? std::string(kUsage) : std::string());
    result.exitCode = CommandLine::UsageExitCode;
    return result;
}

constexpr std::string_view kOptions[] = {"--stations", "--near", "--route", "--radius"};

} // namespace

bool StationCommand::IsOption(const std::string& arg)
{
    for (const std::string_view option : kOptions) {
        // The "=" is part of the prefix, so "--near=X" matches but "--nearby" does not.
        if (arg == option || arg.rfind(std::string(option) + "=", 0) == 0) {
            return true;
        }
    }
    return false;
}

CommandLineResult StationCommand::Run(const std::vector<std::string>& args)
{
    std::optional<std::string> file;
    std::optional<std::string> near;
    std::optional<std::string> route;
    std::optional<std::string> radiusText;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (!IsOption(args[i])) {
            continue;
        }
        std::string name = args[i];
        std::string value;
        // Splits at the first "=" only, so a value may contain others: "--stations=a=b.txt" names
        // the file "a=b.txt".
        if (const std::size_t equals = name.find('='); equals != std::string::npos) {
            value = name.substr(equals + 1);
            name.resize(equals);
        } else if (i + 1 < args.size()) {
            // Steps past the value too, so that the loop does not read it as an option.
            value = args[++i];
        } else {
            return Failed("option '" + name + "' needs a value", true);
        }
        // IsOption has let only four names through, so the last branch can only be --radius.
        std::optional<std::string>& slot = name == "--stations" ? file
                                           : name == "--near"   ? near
                                           : name == "--route"  ? route
                                                                : radiusText;
        // An empty value, as in "--near=", fills its slot as well and counts as given.
        if (slot) {
            return Failed("option '" + name + "' is given twice", true);
        }
        slot = value;
    }
    if (!file) {
        return Failed("--near, --route and --radius need --stations FILE", true);
    }
    if (near && route) {
        return Failed("--near and --route do not go together: give one of them", true);
    }
    if (!near && !route) {
        return Failed("--stations needs one of --near PLACE and --route \"PLACE PLACE ...\"", true);
    }
    double radius = DefaultRadiusNm;
    if (radiusText) {
        const char* begin = radiusText->data();
        const char* end = begin + radiusText->size();
        const auto [stop, error] = std::from_chars(begin, end, radius);
        // The whole text must be a number: "40nm" stops before the end and is refused. from_chars
        // also accepts "inf" and "nan", and nan would pass both range comparisons, hence isfinite.
        if (radiusText->empty() || error != std::errc() || stop != end || !std::isfinite(radius) || radius <= 0 ||
            radius > LargestRadiusNm) {
            return Failed("--radius '" + *radiusText + "': a distance in NM, more than 0 and at most " +
                              std::to_string(static_cast<int>(LargestRadiusNm)),
                          true);
        }
    }
    const StationList list = StationFile::Load(*file);
    if (!list.Ok()) {
        return Failed(list.Error, false);
    }
    const StationSelection selection = SelectStations(list, near ? *near : *route, radius, *file);
    if (!selection.Ok()) {
        return Failed(selection.Error, false);
    }
    CommandLineResult result;
    result.run = false;
    result.out = SelectionLines(list, selection);
    if (!list.SkippedText().empty()) {
        result.err += "skylark: " + *file + ": " + list.SkippedText() + "\n";
    }
    for (const std::string& note : selection.Notes) {
        result.err += "skylark: " + note + "\n";
    }
    // Finding nothing is not a failure: the note goes to standard error and the exit code stays 0.
    if (selection.Stations.empty()) {
        result.err += "skylark: no station within " + std::string(radiusText ? *radiusText : "40") + " NM\n";
    }
    return result;
}

} // namespace skylark
