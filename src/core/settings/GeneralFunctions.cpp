/*
 * Joins paths and passes reads and writes of settings on to IniFile, turning what goes wrong into
 * a default value, a log line or an error box. Both setters hand their FileResult to Report(),
 * which logs a recovery or builds a cause for ReportFailure(); an exception goes to
 * ReportFailure() directly. The two share m_failing under m_reportMutex, so that a failure that
 * repeats is logged once.
 */
#include "core/settings/GeneralFunctions.h"

#include "core/settings/IniFile.h"

#include <exception>
#include <new>
#include <stdexcept>

namespace skylark {

GeneralFunctions::GeneralFunctions(MessageSink& messages, LogSink& log)
    : m_messages(messages)
    , m_log(log)
{
}

std::string GeneralFunctions::CatPathA(std::string_view path, std::string_view name,
                                       std::optional<std::string_view> separator) const
{
    // Statement numbers of the error report: 10 choosing the separator, 60 the comparison,
    // 70 and 90 the two joins.
    int line = 10;
    try {
        const std::string s(separator.value_or(DefaultSeparator));
        line = 60;
        // An empty separator matches here, so path and name are joined as they are. When both
        // sides have the separator, both stay: "a/" and "/b" give "a//b".
        const bool pathEnds = path.size() >= s.size() && path.substr(path.size() - s.size()) == s;
        const bool nameStarts = name.substr(0, s.size()) == s;
        if (pathEnds || nameStarts) {
            line = 70;
            std::string result(path);
            result += name;
            return result;
        }
        line = 90;
        std::string result(path);
        result += s;
        result += name;
        return result;
    } catch (const std::bad_alloc&) {
        // The two specific handlers must stand before std::exception, their base class, which
        // would otherwise catch both. line still holds the number set before the statement that
        // threw.
        m_messages.ShowError(ErrorReport(7, "Out of memory", line, true, "CatPathA"));
    } catch (const std::length_error&) {
        m_messages.ShowError(ErrorReport(14, "Out of string space", line, true, "CatPathA"));
    } catch (const std::exception& e) {
        m_messages.ShowError(ErrorReport(5, e.what(), line, true, "CatPathA"));
    }
    // Reached only after an error was shown: the caller gets an empty path.
    return {};
}

std::string GeneralFunctions::GetIniString(const std::string& file, std::string_view section, std::string_view key,
                                           std::string_view defaultValue) const
{
    try {
        std::optional<std::string> value = IniFile::Read(file, section, key);
        if (value && !value->empty()) {
            // The move is needed to avoid a copy, since *value is not a plain local variable that
            // return would move by itself.
            return std::move(*value);
        }
    } catch (const std::exception&) {
        // An unreadable file reads as missing.
    }
    return std::string(defaultValue);
}

void GeneralFunctions::SetIniString(const std::string& file, std::string_view section, std::string_view key,
                                    std::string_view value) const
{
    try {
        Report(file, IniFile::TryWrite(file, section, key, value));
    } catch (const std::exception& e) {
        // An exception carries no step or errno, so its own text serves as the cause.
        ReportFailure(file, e.what(), file + ": " + e.what());
    }
}

void GeneralFunctions::SetIniStrings(const std::string& file, std::span<const IniEntry> entries) const
{
    try {
        Report(file, IniFile::TryWrite(file, entries));
    } catch (const std::exception& e) {
        ReportFailure(file, e.what(), file + ": " + e.what());
    }
}

void GeneralFunctions::Report(const std::string& file, const FileResult& result) const
{
    if (result.Ok()) {
        const std::lock_guard lock(m_reportMutex);
        if (m_failing) {
            // Forgetting the failure lets the same one be told again if it comes back after this
            // write.
            m_failing.reset();
            m_log.Log(LogLevel::Info, "settings saved again to " + file);
        }
        return;
    }
    // The cause is the step and the system's reason, not the whole message, which names a
    // temporary file of a new name at each write.
    const std::string cause = std::to_string(static_cast<int>(result.Step())) + ":" + std::to_string(result.Error());
    // The cause is step and errno as numbers: a Read that failed with errno 13 gives "6:13". An
    // empty path gets a wording of its own, as there is no file to name.
    ReportFailure(file, cause,
                  result.Step() == FileStep::Name ? "there is no place for the settings file" : result.Message());
}

void GeneralFunctions::ReportFailure(const std::string& file, const std::string& cause, const std::string& text) const
{
    const std::string failing = file + '\n' + cause;
    // Held during the Log call too, so the log sink must not write settings through this object:
    // the mutex is not recursive and the thread would block itself.
    const std::lock_guard lock(m_reportMutex);
    // An empty m_failing equals no string, so the first failure always gets through.
    if (m_failing == failing) {
        return;
    }
    m_failing = failing;
    m_log.Log(LogLevel::Failure, "settings not saved: " + text);
}

std::string GeneralFunctions::ErrorReport(int number, std::string_view description, int line, bool isFunction,
                                          std::string_view routine)
{
    std::string text = "Error " + std::to_string(number) + " (";
    // Appended piece by piece because description is a string_view, which operator+ of std::string
    // does not take before C++26.
    text += description;
    text += ") on line " + std::to_string(line);
    text += isFunction ? " in Function " : " in Sub ";
    text += routine;
    text += " of Module GeneralFunctions";
    return text;
}

} // namespace skylark
