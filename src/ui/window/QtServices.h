// The program's real dialogs, message boxes and platform facts, for the core's interfaces.
#pragma once

#include "core/common/Dialogs.h"
#include "core/common/SoundPlayer.h"
#include "core/settings/GeneralFunctions.h"
#include "core/sounds/SampleSink.h"

#include <QTimer>
#include <functional>

class QWidget;

namespace skylark {

class QtDialogs final : public Dialogs {
public:
    // playDah: the welcome dialog's sound check; openSound: its "Sound settings" link.
    explicit QtDialogs(std::function<void()> playDah, std::function<void()> openSound = {});
    void ShowCongrats(std::int16_t congratsKind) override;
    void ShowWelcome() override;
    void ShowNotice(const std::string& text) override;

private:
    std::function<void()> m_playDah;
    std::function<void()> m_openSound;
};

// Passes every sound on to the real player (and every sample, when it takes them) and, once nothing
// has sounded for IdleMs, calls whenIdle: an open sound device keeps waking the program, so the
// program closes it then. Files return at once and may sound far longer than IdleMs: whenIdle says
// true while something still sounds, and it is asked again IdleMs later.
class IdleAwarePlayer final : public SoundPlayer, public SampleSink {
public:
    static constexpr int IdleMs = 2000;
    IdleAwarePlayer(SoundPlayer& inner, std::function<bool()> whenIdle, SampleSink* samples = nullptr);
    void PlaySoundFile(const std::string& path) override;
    bool Sounding() const override { return m_inner.Sounding(); }
    void PlaySamples(const std::vector<std::int16_t>& samples, int rate) override;
    void QueueSamples(const std::vector<std::int16_t>& samples, int rate) override;
    [[nodiscard]] std::optional<double> QueuedSeconds() const override
    {
        return m_samples != nullptr ? m_samples->QueuedSeconds() : std::nullopt;
    }
    void StopSamples() override;

private:
    SoundPlayer& m_inner;
    SampleSink* m_samples;
    QTimer m_idle;
};

class QtPlatform final : public Platform {
public:
    [[nodiscard]] int LogicalDpiX() const override;
    [[nodiscard]] int CurrentYear() const override;
};

class QtMessageSink final : public MessageSink {
public:
    void ShowError(const std::string& text) override;
};

} // namespace skylark
