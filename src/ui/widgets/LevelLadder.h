// A training page's level ladder: a framed, numbered label a level, stacked from level 1 upwards,
// each a button that chooses its level. Its colours and names follow the trainer's ladder.
#pragma once

#include <QString>
#include <functional>
#include <vector>

class QWidget;

namespace skylark {

class ClickLabel;
class Ladder;

class LevelLadder {
public:
    // Where the rungs stand on the page (twips): level 1's box, and how far each rung stands above
    // the one below it.
    struct Place {
        int left;
        int top; // level 1's
        int width;
        int height;
        int step;
    };
    // The labels are the page's children "<namePrefix><k>", k from 0 for level 1; chosen(k) on a
    // click, Space or Enter.
    LevelLadder(QWidget* page, const QString& namePrefix, int levels, const Place& place, const Ladder& ladder,
                std::function<void(int)> chosen);
    LevelLadder(const LevelLadder&) = delete;
    LevelLadder& operator=(const LevelLadder&) = delete;

    // Tab reaches the rungs right after previous, from level 1 up; the last rung comes back.
    QWidget* FollowInTabOrder(QWidget* previous) const;
    // The rungs' colours and names, from the ladder.
    void Sync() const;

private:
    const Ladder& m_ladder;
    std::vector<ClickLabel*> m_rungs;
};

} // namespace skylark
