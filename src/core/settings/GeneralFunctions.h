// General routines: joining paths, and reading and writing one value of the settings file.
// They never interrupt the program: reads give the caller's default, writes fail silently, and
// only CatPathA reports an error, through the message sink, in the program's error-report wording.
#pragma once

#include "core/settings/IniFile.h"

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

    explicit GeneralFunctions(MessageSink& messages);

    // path + separator + name; no separator is added when the path ends with it or the name starts with it.
    [[nodiscard]] std::string CatPathA(std::string_view path, std::string_view name,
                                       std::optional<std::string_view> separator = std::nullopt) const;

    // The value of key in section of file, at most 253 characters; default when missing or empty.
    [[nodiscard]] std::string GetIniString(const std::string& file, std::string_view section, std::string_view key,
                                           std::string_view defaultValue) const;

    // Writes value under key in section of file; a failure is not reported.
    void SetIniString(const std::string& file, std::string_view section, std::string_view key,
                      std::string_view value) const;
    // Writes several values as one change of the file: all of them or none.
    void SetIniStrings(const std::string& file, std::span<const IniEntry> entries) const;

    // "Error 7 (Out of memory) on line 70 in Function CatPathA of Module GeneralFunctions"
    [[nodiscard]] static std::string ErrorReport(int number, std::string_view description, int line, bool isFunction,
                                                 std::string_view routine);

private:
    MessageSink& m_messages;
};

} // namespace skylark
