/*
 * Turns the painted stage into each rung's colour and spoken name, and brings a completed training
 * to its end.
 */
#include "core/common/Ladder.h"

#include "core/common/Dialogs.h"
#include "core/common/Feedback.h"
#include "core/common/QuizButton.h"

namespace skylark {

colours::Rgb Ladder::Colour(int i) const
{
    return Passed(i) ? colours::LadderPassed : colours::LadderAhead;
}

std::string Ladder::Name(int i) const
{
    return LadderRungName(m_kind, i, RungStateOf(i, m_painted));
}

void Congratulate(QuizButton& button, QuizShared& shared, Dialogs& dialogs, std::int16_t congratsKind)
{
    // The timer goes off before the dialog is shown, so QuizTimer lets no tick through from here
    // on.
    button.StopTimer();
    shared.CongratsKind = congratsKind;
    dialogs.ShowCongrats(shared.CongratsKind);
    button.ResetCaption();
}

} // namespace skylark
