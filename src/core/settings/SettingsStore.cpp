/*
 * Maps setting keys and user-section keys to INI reads and writes on the current path. Single
 * values go straight to GeneralFunctions, while the vector overloads first gather entries so that
 * one call carries the whole group. A changed path or user section counts from the next call.
 */
#include "core/settings/SettingsStore.h"

namespace skylark {

std::string keys::NavHistoryKey(int group)
{
    return "NAV" + std::to_string(group);
}

SettingsStore::SettingsStore(GeneralFunctions& general, std::string iniPath)
    : m_general(general)
    , m_iniPath(std::move(iniPath))
{
}

std::string SettingsStore::Get(const SettingKey& key) const
{
    return m_general.GetIniString(m_iniPath, key.section, key.key, key.defaultValue);
}

void SettingsStore::Set(const SettingKey& key, std::string_view value) const
{
    m_general.SetIniString(m_iniPath, key.section, key.key, value);
}

void SettingsStore::Set(const std::vector<std::pair<SettingKey, std::string>>& values) const
{
    // The entries only borrow their text, so the loop binds by reference: views into a
    // per-iteration copy would dangle before SetIniStrings reads them.
    std::vector<IniEntry> entries;
    entries.reserve(values.size());
    for (const auto& [key, value] : values) {
        entries.push_back({key.section, key.key, value});
    }
    m_general.SetIniStrings(m_iniPath, entries);
}

std::string SettingsStore::GetUser(std::string_view key, std::string_view defaultValue) const
{
    return m_general.GetIniString(m_iniPath, m_userSection, key, defaultValue);
}

void SettingsStore::SetUser(std::string_view key, std::string_view value) const
{
    m_general.SetIniString(m_iniPath, m_userSection, key, value);
}

void SettingsStore::SetUser(const std::vector<std::pair<std::string, std::string>>& values) const
{
    std::vector<IniEntry> entries;
    entries.reserve(values.size());
    for (const auto& [key, value] : values) {
        // The section is a view of m_userSection, which must not change until the call below
        // returns.
        entries.push_back({m_userSection, key, value});
    }
    m_general.SetIniStrings(m_iniPath, entries);
}

} // namespace skylark
