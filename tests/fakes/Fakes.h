// Test doubles for the core's seams: scripted randomness, a sound player that records what it was
// asked to play, dialogs that record what they showed, a log that records what it was told, fixed
// platform facts, and a temporary program directory.
#pragma once

#include "core/app/MorseApp.h"
#include "core/common/Dialogs.h"
#include "core/common/Log.h"
#include "core/common/SoundPlayer.h"
#include "core/morse/RandomSource.h"
#include "core/settings/GeneralFunctions.h"
#include "core/settings/PosixSettingsSystem.h"

#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace skylark::test {

// Returns the scripted values in order, then falls back to a seeded generator.
class ScriptedRandom final : public RandomSource {
public:
    explicit ScriptedRandom(std::uint32_t seed = 12345)
        : m_engine(seed)
    {
    }
    void Push(double r) { m_script.push_back(r); }
    // Scripts a draw of k in 1..n (the middle of its interval).
    void PushDraw(int k, int n) { m_script.push_back((k - 0.5) / n); }
    double Next() override
    {
        if (!m_script.empty()) {
            const double r = m_script.front();
            m_script.pop_front();
            return r;
        }
        return static_cast<double>(m_engine()) / 4294967296.0;
    }
    int seeded = 0;
    void SeedFromClock() override { ++seeded; }

private:
    std::deque<double> m_script;
    std::mt19937 m_engine;
};

class RecordingPlayer final : public SoundPlayer {
public:
    void PlaySoundFile(const std::string& path) override
    {
        played.push_back(std::filesystem::path(path).filename().string());
        paths.push_back(path);
        if (onPlay) {
            onPlay();
        }
    }
    bool Sounding() const override { return sounding && sounding(); }
    std::vector<std::string> played; // file names
    std::vector<std::string> paths;
    std::function<void()> onPlay;
    std::function<bool()> sounding; // none: it plays each file in full before returning
};

class RecordingDialogs final : public Dialogs {
public:
    void ShowCongrats(std::int16_t kind) override
    {
        congrats.push_back(kind);
        if (onCongrats) {
            onCongrats();
        }
    }
    void ShowWelcome() override { events.push_back("welcome"); }
    void ShowNotice(const std::string& text) override
    {
        events.push_back("notice");
        notices.push_back(text);
    }
    std::vector<std::int16_t> congrats;
    std::vector<std::string> events;
    std::vector<std::string> notices;
    std::function<void()> onCongrats;
};

class FixedPlatform final : public Platform {
public:
    int dpi = 96;
    int year = 2026;
    int LogicalDpiX() const override { return dpi; }
    int CurrentYear() const override { return year; }
};

class RecordingMessages final : public MessageSink {
public:
    void ShowError(const std::string& text) override { errors.push_back(text); }
    std::vector<std::string> errors;
};

// Keeps every message it is told, in order; may be told from any thread.
class RecordingLog final : public LogSink {
public:
    void Log(LogLevel level, std::string_view text) override
    {
        const std::lock_guard lock(m_mutex);
        (level == LogLevel::Failure ? m_failures : m_infos).emplace_back(text);
    }
    [[nodiscard]] std::vector<std::string> Failures() const
    {
        const std::lock_guard lock(m_mutex);
        return m_failures;
    }
    [[nodiscard]] std::vector<std::string> Infos() const
    {
        const std::lock_guard lock(m_mutex);
        return m_infos;
    }
    void Clear()
    {
        const std::lock_guard lock(m_mutex);
        m_failures.clear();
        m_infos.clear();
    }

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_failures;
    std::vector<std::string> m_infos;
};

// A fresh directory, removed with the object.
class TempDir {
public:
    TempDir()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "skylark-test-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("mkdtemp failed");
        }
        m_path = pattern;
    }
    ~TempDir()
    {
        std::error_code ec;
        std::filesystem::permissions(m_path, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(m_path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    [[nodiscard]] const std::filesystem::path& Path() const { return m_path; }
    [[nodiscard]] std::string File(const std::string& name) const { return (m_path / name).string(); }

private:
    std::filesystem::path m_path;
};

inline std::string ReadFile(const std::string& path)
{
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

inline void WriteFile(const std::string& path, const std::string& text)
{
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f << text;
}

// A fresh program directory and every service the program takes, faked. Fixtures derive from it.
struct FakeServices {
    [[nodiscard]] AppServices Services()
    {
        return AppServices{random, player, dialogs, platform, messages, settingsSystem, log};
    }

    TempDir dir;
    // The real file system, with the configuration and data folders inside the temporary directory.
    PosixSettingsSystem settingsSystem{[this](const std::string& name) -> std::optional<std::string> {
        if (name == "XDG_CONFIG_HOME") {
            return dir.File("config");
        }
        if (name == "XDG_DATA_HOME") {
            return dir.File("data");
        }
        return std::nullopt;
    }};
    ScriptedRandom random;
    RecordingPlayer player;
    RecordingDialogs dialogs;
    FixedPlatform platform;
    RecordingMessages messages;
    RecordingLog log;
};

} // namespace skylark::test
