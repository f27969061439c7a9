/*
 * Runs the timed NAVAID quiz as a small state machine driven by Tick. Ask has the generator build
 * a question and plays its code, Reveal compares the answer with it and records the result, and
 * Evaluate lets the trainer test the stage before the boxes are emptied. Picked and typed answers
 * meet in picNav, whose colours hold both the selection and the result, so the mark and name
 * functions read their state from there. Key and click handlers only change that state between the
 * timed steps.
 */
#include "core/navaids/NavaidQuiz.h"

#include "core/common/Dialogs.h"
#include "core/common/QuizButton.h"
#include "core/morse/LetterTable.h"
#include "core/morse/MorsePlayer.h"
#include "core/navaids/NavaidGenerator.h"
#include "core/navaids/NavaidTrainer.h"
#include "core/settings/SettingsStore.h"

#include <algorithm>

namespace skylark {

// Holds each collaborator by reference, so all seven must outlive the quiz.
NavaidQuiz::NavaidQuiz(const LetterTable& table, NavaidGenerator& generator, NavaidTrainer& trainer,
                       MorsePlayer& player, const SettingsStore& settings, QuizShared& shared, QuizButton& command4)
    : m_table(table)
    , m_generator(generator)
    , m_trainer(trainer)
    , m_player(player)
    , m_settings(settings)
    , m_shared(shared)
    , m_command4(command4)
{
}

// The counter steps before it is compared, so with NAVTick at 0 the next tick asks at once.
// Evaluate sets it back to 0, which makes the following tick the next question's first.
void NavaidQuiz::Tick()
{
    ++NAVTick;
    switch (NAVTick) {
    case AskTick:
        Ask();
        break;
    case RevealTick:
        Reveal();
        break;
    case EvaluateTick:
        Evaluate();
        break;
    default:
        break;
    }
}

void NavaidQuiz::Ask()
{
    if (!m_generator.AnyGroupActive()) {
        // No question can be built at this stage; Start refuses it, and this guards any other way in.
        NAVTick = 0;
        m_command4.StopTimer();
        m_command4.ResetCaption();
        return;
    }
    lblTypeNAVAID.clear();
    picTypeNAVAID = colours::White;
    TypedNavaid.clear();
    m_shared.AnswerOpen = true;
    // Must precede the lines below: it sets the CorrectNavaid that is turned into code and played.
    m_generator.MakeRandomNavaids();
    // NavaidQuizSpeech recognises a new question by this number alone.
    ++Questions;
    lblNAVMorse = m_table.MorseOf(m_generator.CorrectNavaid);
    m_player.PlayMorse(lblNAVMorse);
}

// Settles both answer modes through the boxes: a right typed answer is turned into a selection of
// the right box, and from there one test decides for both.
void NavaidQuiz::Reveal()
{
    m_shared.AnswerOpen = false;
    lblTypeNAVAIDVisible = true;
    const std::string& correct = m_generator.CorrectNavaid;
    lblTypeNAVAID = correct;

    // Typed input holds letters only, so "I-ABC" has to be compared as "IABC".
    std::string withoutHyphens = correct;
    withoutHyphens.erase(std::remove(withoutHyphens.begin(), withoutHyphens.end(), '-'), withoutHyphens.end());
    const bool typedRight = TypedNavaid == withoutHyphens;

    // If no caption equals the identifier, find returns the end, box becomes 4 and found is false;
    // no box is then coloured and the result counts as wrong.
    const auto box = static_cast<std::size_t>(std::find(m_generator.lblNID.begin(), m_generator.lblNID.end(), correct) -
                                              m_generator.lblNID.begin());
    const bool found = box < picNav.size();
    if (typedRight && found) {
        picNav[box] = colours::Yellow;
        picTypeNAVAID = colours::Green;
    }
    // Yellow here means picked by hand or set just above. Box 2 right and yellow turns green;
    // right but not picked, it turns pink, while a wrong pick elsewhere stays yellow for
    // ChoiceMark to find.
    const bool right = found && picNav[box] == colours::Yellow;
    if (found) {
        picNav[box] = right ? colours::Green : colours::Pink;
    }
    m_trainer.RecordResult(NavaidGenerator::GroupOf(correct), right);
    if (!typedRight) {
        picTypeNAVAID = colours::Red;
    }
}

void NavaidQuiz::Evaluate()
{
    // Runs before the question is counted, so the stage test sees only earlier questions: from a
    // count of 0, a group that needs 5 can pass at the earliest when its sixth is evaluated. After
    // a pass clears the counts, the question just finished is the first one counted anew.
    m_trainer.SetNAVTrainStage();
    lblNAVMorse.clear();
    m_trainer.CountQuestion(NavaidGenerator::GroupOf(m_generator.CorrectNavaid));
    for (std::size_t i = 0; i < picNav.size(); ++i) {
        picNav[i] = colours::White;
        m_generator.lblNID[i].clear();
        m_generator.lblNType[i].clear();
    }
    NAVTick = 0;
}

// Leaves Questions as it is. Set back to 0, the next question could get a number that
// NavaidQuizSpeech has already announced and go unspoken.
void NavaidQuiz::Abandon()
{
    NAVTick = 0;
    m_shared.AnswerOpen = false;
    TypedNavaid.clear();
    lblNAVMorse.clear();
    lblTypeNAVAID.clear();
    lblTypeNAVAIDVisible = false;
    picTypeNAVAID = colours::White;
    for (std::size_t i = 0; i < picNav.size(); ++i) {
        picNav[i] = colours::White;
        m_generator.lblNID[i].clear();
        m_generator.lblNType[i].clear();
    }
    m_command4.StopTimer();
    m_command4.ResetCaption();
}

// Repaints all the boxes, so at most one is yellow. Picks outside 0..3, before the question or
// after the reveal are ignored.
void NavaidQuiz::SelectNavChoice(int index)
{
    if (!m_shared.AnswerOpen || index < 0 || index >= static_cast<int>(picNav.size())) {
        return;
    }
    for (std::size_t i = 0; i < picNav.size(); ++i) {
        picNav[i] = static_cast<int>(i) == index ? colours::Yellow : colours::White;
    }
}

// Yellow means only "picked" while the question is open. Once some box is pink the right one was
// missed, so the yellow box must be the wrong pick.
ResultMark NavaidQuiz::ChoiceMark(int i) const
{
    const colours::Rgb colour = picNav.at(static_cast<std::size_t>(i));
    const bool missed = std::find(picNav.begin(), picNav.end(), colours::Pink) != picNav.end();
    if (colour == colours::Yellow && missed) {
        return ResultMark::Wrong;
    }
    return MarkOf(colour);
}

// Built in steps, such as "Choice 2", then ": BOT", then the kind and the result if there are any.
// An index outside 0..3 throws from at().
std::string NavaidQuiz::ChoiceName(int i) const
{
    const auto k = static_cast<std::size_t>(i);
    std::string name = "Choice " + std::to_string(i + 1);
    const std::string& id = m_generator.lblNID.at(k);
    if (id.empty()) {
        return name + ", empty";
    }
    name += ": " + id;
    if (!m_generator.lblNType.at(k).empty()) {
        name += " " + m_generator.lblNType.at(k);
    }
    const std::string_view result = MarkWords(ChoiceMark(i));
    if (!result.empty()) {
        name += ", " + std::string(result);
    }
    return name;
}

// Accepts the 26 unaccented letters in either case; digits, hyphens and accented letters fail.
bool NavaidQuiz::IsLetterKey(char32_t key)
{
    const char32_t lower = (key >= U'A' && key <= U'Z') ? key + (U'a' - U'A') : key;
    return lower >= U'a' && lower <= U'z';
}

bool NavaidQuiz::TakesTypedKeys() const
{
    return TypeNavaids && m_command4.TimerEnabled();
}

bool NavaidQuiz::TakesChoiceKeys() const
{
    return m_command4.TimerEnabled() && m_shared.AnswerOpen;
}

// Stores capitals to match the generated identifiers: "b" is added as "B". Letters typed after the
// reveal do no harm, as Ask clears the text.
void NavaidQuiz::TypedKey(char32_t key)
{
    if (IsLetterKey(key)) {
        const char32_t upper = (key >= U'a' && key <= U'z') ? key - (U'a' - U'A') : key;
        TypedNavaid += static_cast<char>(upper);
    }
}

void NavaidQuiz::ChoiceKey(char32_t key)
{
    if (IsChoiceKey(key)) {
        // Keys count from 1 and boxes from 0: key "3" selects box 2.
        SelectNavChoice(static_cast<int>(key - U'1'));
    }
}

void NavaidQuiz::Command4Click()
{
    if (m_command4.Caption() == captions::Start && !m_generator.AnyGroupActive()) {
        // A stage without NAVAID groups (all done, or a stored stage outside the table): nothing to ask.
        return;
    }
    m_command4.Click();
}

void NavaidQuiz::Command1Click()
{
    TypeNavaids = !TypeNavaids;
    m_settings.SetOn(keys::TypeNavaids, TypeNavaids);
}

// Names the mode a click would switch to, not the one in force.
std::string NavaidQuiz::Command1Caption() const
{
    return std::string(TypeNavaids ? captions::MultipleChoice : captions::TypeIdentifiers);
}

void NavaidQuiz::ReadOption()
{
    TypeNavaids = m_settings.IsOn(keys::TypeNavaids);
}

} // namespace skylark
