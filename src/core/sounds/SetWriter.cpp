/*
 * Hands each job from the asking thread to one worker through a single waiting slot guarded by
 * m_mutex, with m_changed waking both sides. Ask fills the slot, Run empties it and writes with
 * the mutex released, and Take collects the result. m_writing stays set until the notification has
 * returned, so Finish and Busy count that call as part of the job.
 */
#include "core/sounds/SetWriter.h"

namespace skylark {

SetWriter::~SetWriter()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_changed.notify_all();
    if (m_thread.joinable()) {
        m_thread.join();
    }
}

void SetWriter::Ask(SoundFiles::Job job, std::function<void()> first)
{
    {
        const std::lock_guard lock(m_mutex);
        // Assigning over a waiting job drops its first along with it, so neither half of a
        // replaced job runs.
        m_waiting = Waiting{std::move(first), std::move(job)};
        if (!m_thread.joinable()) {
            m_thread = std::thread([this] { Run(); });
        }
    }
    m_changed.notify_all();
}

void SetWriter::Finish()
{
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return !m_waiting && !m_writing; });
}

std::optional<SoundFiles::Outcome> SetWriter::Take()
{
    const std::lock_guard lock(m_mutex);
    std::optional<SoundFiles::Outcome> outcome = std::move(m_outcome);
    m_outcome.reset();
    return outcome;
}

bool SetWriter::Busy() const
{
    const std::lock_guard lock(m_mutex);
    return m_waiting || m_writing;
}

void SetWriter::SetOnWritten(std::function<void()> onWritten)
{
    const std::lock_guard lock(m_notifyMutex);
    m_onWritten = std::move(onWritten);
}

void SetWriter::Run()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return m_waiting || m_stop; });
        if (!m_waiting) {
            return; // stopped, with nothing left to write
        }
        const Waiting next = std::move(*m_waiting);
        m_waiting.reset();
        m_writing = true;
        lock.unlock();
        if (next.first) {
            next.first();
        }
        SoundFiles::Outcome outcome = m_files.Write(next.job);
        lock.lock();
        m_outcome = std::move(outcome);
        lock.unlock();
        {
            // m_mutex is free here, but m_notifyMutex is held through the call, so SetOnWritten
            // cannot return while the old function still runs.
            const std::lock_guard notify(m_notifyMutex);
            if (m_onWritten) {
                m_onWritten();
            }
        }
        lock.lock();
        m_writing = false;
        m_changed.notify_all();
    }
}

} // namespace skylark
