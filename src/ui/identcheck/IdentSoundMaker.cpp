#include "ui/identcheck/IdentSoundMaker.h"

#include "core/identcheck/IdentCheck.h"

#include <QCoreApplication>
#include <QEvent>
#include <chrono>

namespace skylark {

IdentSoundMaker::IdentSoundMaker(int rate, std::function<void(std::shared_ptr<const Track>)> ready, QObject* parent)
    : QObject(parent)
    , m_rate(rate)
    , m_ready(std::move(ready))
{
}

IdentSoundMaker::~IdentSoundMaker()
{
    // What the makers posted to this object goes with it, once they are done.
    Drop();
    for (std::future<void>& making : m_making) {
        making.wait();
    }
}

void IdentSoundMaker::Make(const IdentCheck& check, double volume)
{
    DropFinished();
    const unsigned generation = ++m_generation;
    // The round is copied: the window may go on to the next one while this one's sound is made.
    m_making.push_back(std::async(std::launch::async, [this, generation, check, volume, rate = m_rate] {
        auto track = std::make_shared<const Track>(check.Sound(0, check.Timeline().Length, rate, volume));
        QMetaObject::invokeMethod(
            this,
            [this, generation, track] {
                if (generation == m_generation) {
                    m_ready(track);
                }
            },
            Qt::QueuedConnection);
    }));
}

void IdentSoundMaker::Await()
{
    for (std::future<void>& making : m_making) {
        making.wait();
    }
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
    DropFinished();
}

void IdentSoundMaker::DropFinished()
{
    // A future of std::async waits for its task when it goes: only finished ones go here.
    m_making.remove_if([](const std::future<void>& making) {
        return making.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
}

} // namespace skylark
