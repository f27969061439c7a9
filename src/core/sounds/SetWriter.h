// Writes the learner's sound sets on a thread of its own, so that the window never waits for the
// files and their flushes (a set takes about ten of them, and a flush can take seconds on a busy
// disk). One job at a time, in the order asked: a job asked for while another is being written
// waits for it, and a newer job asked for meanwhile takes the waiting one's place, since only the
// newest choice's files need to be in force. A write is never cut short: a set is in force once
// its manifest names it, whole (see SoundSet), so the set before stays in force until then.
#pragma once

#include "core/sounds/SoundFiles.h"

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

namespace skylark {

class SetWriter {
public:
    explicit SetWriter(SoundFiles& files)
        : m_files(files)
    {
    }
    // Writes what was asked and is still waiting, then ends the thread.
    ~SetWriter();
    SetWriter(const SetWriter&) = delete;
    SetWriter& operator=(const SetWriter&) = delete;

    // Asks for job to be written after the write under way, in place of any job still waiting;
    // returns at once. first, when given, runs on the writer's thread just before the files are
    // written (the choice kept in the settings file). The thread starts at the first job.
    void Ask(SoundFiles::Job job, std::function<void()> first = {});
    // Waits until every job asked for has been written.
    void Finish();
    // The outcome of the last job written since the last call; nullopt when none was.
    [[nodiscard]] std::optional<SoundFiles::Outcome> Take();
    // Whether a job waits or is being written.
    [[nodiscard]] bool Busy() const;
    // Called on the writer's thread after each job, before Finish returns for it. It must only
    // hand the news on to the thread that owns the outcome (which then calls Take), and must not
    // call this writer. Set an empty one before whatever it refers to goes.
    void SetOnWritten(std::function<void()> onWritten);

private:
    void Run();

    SoundFiles& m_files;
    mutable std::mutex m_mutex; // guards what follows, down to m_thread
    std::condition_variable m_changed;
    struct Waiting {
        std::function<void()> first;
        SoundFiles::Job job;
    };
    std::optional<Waiting> m_waiting;
    bool m_writing = false;
    bool m_stop = false;
    std::optional<SoundFiles::Outcome> m_outcome;
    std::thread m_thread;
    std::mutex m_notifyMutex; // held while m_onWritten runs or changes
    std::function<void()> m_onWritten;
};

} // namespace skylark
