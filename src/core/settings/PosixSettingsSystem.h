// The program's view of the system for placing the settings file: the process's environment and
// the POSIX file system.
#pragma once

#include "core/settings/SettingsLocation.h"

#include <functional>

namespace skylark {

class PosixSettingsSystem final : public SettingsSystem {
public:
    using Environment = std::function<std::optional<std::string>(const std::string&)>;
    // The process's own environment.
    PosixSettingsSystem();
    explicit PosixSettingsSystem(Environment environment);

    [[nodiscard]] std::optional<std::string> Variable(const std::string& name) const override;
    [[nodiscard]] int WriteError(const std::string& path) const override;
    [[nodiscard]] bool IsReadableFile(const std::string& path) const override;
    int MakeFolders(const std::string& folder) override;
    int CopyFile(const std::string& from, const std::string& to) override;
    int RemoveFile(const std::string& path) override;
    [[nodiscard]] bool IsOwnedByUser(const std::string& path) const override;

private:
    Environment m_environment;
};

} // namespace skylark
