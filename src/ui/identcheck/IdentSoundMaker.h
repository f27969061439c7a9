// Makes an Ident check round's sound off the window's thread (a whole round takes a noticeable
// fraction of a second) and hands it back on the window's thread. Only the sound asked for last is
// handed back: asking again, or dropping it, makes every earlier one stale.
#pragma once

#include "core/sounds/SoundGenerator.h"

#include <QObject>
#include <functional>
#include <future>
#include <list>
#include <memory>

namespace skylark {

class IdentCheck;

class IdentSoundMaker final : public QObject {
public:
    // ready: called on the window's thread with each sound that is still wanted.
    IdentSoundMaker(int rate, std::function<void(std::shared_ptr<const Track>)> ready, QObject* parent = nullptr);
    // Waits for the sounds still being made; none is handed back.
    ~IdentSoundMaker() override;
    IdentSoundMaker(const IdentSoundMaker&) = delete;
    IdentSoundMaker& operator=(const IdentSoundMaker&) = delete;

    // Starts making the whole sound of check's round as it stands now, its tones at volume (0..1).
    void Make(const IdentCheck& check, double volume);
    // The sound being made is no longer wanted.
    void Drop() { ++m_generation; }
    // Waits until every sound being made is done and hands back the one still wanted (tests).
    void Await();

private:
    void DropFinished();

    int m_rate;
    std::function<void(std::shared_ptr<const Track>)> m_ready;
    unsigned m_generation = 0;
    std::list<std::future<void>> m_making;
};

} // namespace skylark
