// General routines: joining paths, and reading and writing one value of the settings file.
// They never interrupt the program: reads give the caller's default, a write that fails is told to
// the log and the program goes on, and only CatPathA reports an error, through the message sink,
// in the program's error-report wording.
#pragma once

#include "core/common/Log.h"
#include "core/settings/IniFile.h"

#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace skylark {

// Shows a message box with only OK, titled "Skylark". The real one is a Qt message box.
class MessageSink {
public:
    virtual ~MessageSink() = default;
    virtual void ShowError(const std::string& text) = 0;
};

class GeneralFunctions {
public:
    // The separator of this platform's paths.
    static constexpr std::string_view DefaultSeparator = "/";

    GeneralFunctions(MessageSink& messages, LogSink& log);

    // path + separator + name; no separator is added when the path ends with it or the name starts with it.
    [[nodiscard]] std::string CatPathA(std::string_view path, std::string_view name,
                                       std::optional<std::string_view> separator = std::nullopt) const;

    // The value of key in section of file, at most 253 characters; default when missing or empty.
    [[nodiscard]] std::string GetIniString(const std::string& file, std::string_view section, std::string_view key,
                                           std::string_view defaultValue) const;

    // Writes value under key in section of file. The values in memory stay what counts: a write
    // that fails interrupts nothing, and is told to the log with its cause. A write that fails on
    // every change is told once: again only when its cause changes or after a write that worked
    // (which is told as information).
    void SetIniString(const std::string& file, std::string_view section, std::string_view key,
                      std::string_view value) const;
    // Writes several values as one change of the file: all of them or none. Failures as above.
    void SetIniStrings(const std::string& file, std::span<const IniEntry> entries) const;

    // "Error 7 (Out of memory) on line 70 in Function CatPathA of Module GeneralFunctions"
    [[nodiscard]] static std::string ErrorReport(int number, std::string_view description, int line, bool isFunction,
                                                 std::string_view routine);

private:
    // Tells the log what became of a write of file (result) unless it was told already.
    void Report(const std::string& file, const FileResult& result) const;
    void ReportFailure(const std::string& file, const std::string& cause, const std::string& text) const;

    MessageSink& m_messages;
    LogSink& m_log;
    // Writes come from the window's thread and the sound writer's (a sound choice).
    mutable std::mutex m_reportMutex;
    mutable std::optional<std::string> m_failing; // file and cause of the last failure told, until a write works
};

} // namespace skylark
