#include "ui/navaids/NavaidTrainingPage.h"

#include "core/common/QuizButton.h"
#include "core/navaids/NavaidGenerator.h"
#include "core/navaids/NavaidQuiz.h"
#include "core/navaids/NavaidTrainer.h"
#include "ui/widgets/Accessibility.h"
#include "ui/widgets/Art.h"
#include "ui/widgets/Fonts.h"
#include "ui/widgets/ProgressLink.h"
#include "ui/widgets/Rgb.h"
#include "ui/widgets/RovingFocus.h"
#include "ui/widgets/TwRect.h"

#include <QPainter>
#include <QPushButton>

namespace skylark {

namespace {

// Opens the Ident check window: is the station tuned on the air, and is it the right one?
class IdentCheckLink final : public ProgressLink {
public:
    IdentCheckLink(QWidget* parent, const QRect& twips)
        : ProgressLink(parent, twips, false, QStringLiteral("Ident check"), QStringLiteral("lblIdentCheck"),
                       QStringLiteral("Is the station you tuned on the air, and is it the right one?"))
    {
    }
};

} // namespace

namespace {

// The second paragraph tells how to answer, in the mode in force.
QString HowToAnswer(bool typed)
{
    return typed ? QStringLiteral("Type the identifier you hear, letters only: a localizer such as I-ABC as IABC. "
                                  "What you type is not shown and cannot be taken back. The NAVAIDs are fictitious, "
                                  "made of random letters.")
                 : QStringLiteral("Pick the NAVAID whose identifier you hear: click it, or press 1, 2, 3 or 4 (with "
                                  "NUM LOCK on for the numeric keypad). The NAVAIDs are fictitious, made of random "
                                  "letters.");
}

} // namespace

NavaidTrainingPage::NavaidTrainingPage(QWidget* parent, NavaidPageParts parts, std::function<void()> changed)
    : TrainingPage(
          parent, QStringLiteral("Picture3_0"), {}, std::move(changed),
          {QStringLiteral("Timer2"), parts.button, parts.wait, SoundWait::NavaidTimer, [this] { m_parts.quiz.Tick(); }})
    , m_parts(parts)
{
    m_lblNAVMorse =
        MakeBoxLabel(this, QStringLiteral("lblNAVMorse"), QString(), QRect(2130, -270, 4980, 1710),
                     {DesignFont(QStringLiteral("Times New Roman"), 75, true), Qt::black, 0, Qt::AlignCenter});
    m_lblNAVMorse->setAttribute(Qt::WA_TransparentForMouseEvents);

    DescribePage(this, Page::NavaidTraining);
    // The four choices form one group of radio buttons; the group only holds them (pointer moves
    // and clicks between them reach the page).
    const int lefts[] = {960, 2820, 4650, 6480};
    auto* group = m_choices = new QWidget(this);
    group->setObjectName(QStringLiteral("grpNavChoices"));
    group->setGeometry(TwRect(lefts[0], 1710, lefts[3] + 1755 - lefts[0], 975));
    Describe(group, QAccessible::Grouping, QStringLiteral("NAVAID choices"));
    for (int i = 0; i < 4; ++i) {
        const auto slot = static_cast<std::size_t>(i);
        auto* box = new PictureBox(
            group, QStringLiteral("picNav_%1").arg(i), Qt::white, [this, slot](QPainter& p, const QRect& r) {
                // The check or cross in the corner the captions leave free.
                const int s = r.height() * 2 / 5;
                art::ResultMark(p, QRectF(r.right() - s - 1, r.bottom() - s - 1, s, s), m_marks[slot]);
            });
        box->setGeometry(TwRect(lefts[i] - lefts[0], 0, 1755, 975));
        box->setCursor(Qt::PointingHandCursor);
        MakeControl(box, QAccessible::RadioButton, QString::fromStdString(m_parts.quiz.ChoiceName(i)));
        SetChecked(box, false);
        m_lblNID[static_cast<std::size_t>(i)] =
            MakeBoxLabel(box, QStringLiteral("lblNID_%1").arg(i), QString(), QRect(60, 60, 1635, 615),
                         {DesignFont(QStringLiteral("Arial"), 26.25, true), Qt::black, 0, Qt::AlignCenter});
        m_lblNType[static_cast<std::size_t>(i)] =
            MakeBoxLabel(box, QStringLiteral("lblNType_%1").arg(i), QString(), QRect(405, 600, 915, 240),
                         {DesignFont(QStringLiteral("Arial"), 9.75, true), Qt::black, 0, Qt::AlignCenter});
        const auto select = [this, i] {
            m_parts.quiz.SelectNavChoice(i);
            m_changed();
        };
        connect(box, &PictureBox::clicked, this, select);
        connect(m_lblNID[static_cast<std::size_t>(i)], &ClickLabel::clicked, this, select);
        connect(m_lblNType[static_cast<std::size_t>(i)], &ClickLabel::clicked, this, select);
        m_picNav[static_cast<std::size_t>(i)] = box;
    }
    m_choiceKeys = new RovingFocus({m_picNav.begin(), m_picNav.end()}, this);

    m_picTypeNAVAID =
        new PictureBox(this, QStringLiteral("picTypeNAVAID"), Qt::white, [this](QPainter& p, const QRect& r) {
            // The check or cross left of the revealed identifier.
            const int s = r.height() * 4 / 5;
            art::ResultMark(p, QRectF(r.left() + r.height() / 4, r.top() + (r.height() - s) / 2, s, s), m_typedMark);
        });
    Describe(m_picTypeNAVAID, QAccessible::StaticText, QStringLiteral("Typed answer"));
    m_picTypeNAVAID->setGeometry(TwRect(870, 1650, 7485, 1155));
    m_lblTypeNAVAID =
        MakeBoxLabel(m_picTypeNAVAID, QStringLiteral("lblTypeNAVAID"), QString(), QRect(2880, 30, 2025, 1125),
                     {DesignFont(QStringLiteral("Arial"), 48, true), Qt::black, 0, Qt::AlignCenter});
    m_lblTypeNAVAID->setVisible(false);
    // In front of the four choices, so that it covers them when shown.
    m_picTypeNAVAID->raise();
    m_picTypeNAVAID->setVisible(false);

    m_command4 = MakeButton(QStringLiteral("&Start"), QStringLiteral("Command4"), QRect(930, 2910, 2265, 315),
                            [this] { m_parts.quiz.Command4Click(); });
    m_command1 = MakeButton(QString(), QStringLiteral("Command1"), QRect(3330, 2910, 4965, 315),
                            [this] { m_parts.quiz.Command1Click(); });

    Paragraph(this, 17, 300, 3480, 7950,
              QStringLiteral("Now put your letters to work on NAVAIDs. There are ten levels: as you progress, the "
                             "dots and dashes disappear and the wrong choices look more and more like the right one."));
    m_howToAnswer = Paragraph(this, 18, 300, 4320, 7950, HowToAnswer(false));

    MakeLadder(QStringLiteral("lblNAVLvl_"), LadderLabels, {8550, 2610, 495, 255, 270}, m_parts.trainer.ShownLadder(),
               [this](int k) {
                   m_speech.LevelChosen();
                   m_parts.trainer.LadderClick(k);
               });
    // "Your progress" below the ladder, right of the mode button, and "Sound settings" under it.
    QWidget* sound = MakeLinks(QRect(8430, 2955, 1320, 255), false, QRect(8430, 3255, 1320, 255));
    // Under "Sound settings": the drill of the tuned station.
    auto* identCheck = new IdentCheckLink(this, QRect(8430, 3555, 1320, 255));
    connect(identCheck, &IdentCheckLink::clicked, this, &NavaidTrainingPage::identCheckRequested);
    // Tab reaches the link right after the buttons, then the ladder from its first level up.
    // After the ladder, the links under it, top to bottom.
    setTabOrder(sound, identCheck);
    m_lblNAVMorse->lower();
}

namespace {

void SetTextGrowing(QLabel* label, const QString& text)
{
    if (label->text() != text) {
        label->setText(text);
        FitToText(label, KeepEdge::Centre);
    }
}

} // namespace

QRect NavaidTrainingPage::QuizArea() const
{
    const std::array<const QWidget*, 5> parts{m_lblNAVMorse, m_choices, m_picTypeNAVAID, m_command4, m_command1};
    QRect area;
    for (const QWidget* part : parts) {
        area |= part->geometry();
    }
    return area & rect();
}

void NavaidTrainingPage::Sync()
{
    const NavaidQuiz& quiz = m_parts.quiz;
    // The code and the revealed identifier grow to their text around their places' centres, so
    // that the longest code is never cut at either end.
    SetTextGrowing(m_lblNAVMorse, QString::fromStdString(quiz.lblNAVMorse));
    std::vector<bool> available(4, false);
    // Hidden, the code is no one's to read: its name is empty too.
    const bool codeShown = m_parts.trainer.lblNAVMorseVisible;
    SetLiveName(m_lblNAVMorse, quiz.lblNAVMorse.empty() || !codeShown
                                   ? QString()
                                   : QStringLiteral("Code: ") + QString::fromStdString(SpokenCode(quiz.lblNAVMorse)));
    m_lblNAVMorse->setVisible(codeShown);
    for (std::size_t i = 0; i < 4; ++i) {
        m_picNav[i]->SetBackground(ToQColor(quiz.picNav[i]));
        m_lblNID[i]->setText(QString::fromStdString(m_parts.navaids.lblNID[i]));
        m_lblNType[i]->setText(QString::fromStdString(m_parts.navaids.lblNType[i]));
        const int n = static_cast<int>(i);
        if (quiz.ChoiceMark(n) != m_marks[i]) {
            m_marks[i] = quiz.ChoiceMark(n);
            m_picNav[i]->update();
        }
        SetChecked(m_picNav[i], quiz.ChoiceSelected(n));
        SetLiveName(m_picNav[i], QString::fromStdString(quiz.ChoiceName(n)));
        // The typed-mode panel covers the choices, and an empty choice offers nothing: Tab passes
        // them by.
        available[i] = !quiz.TypeNavaids && !m_parts.navaids.lblNID[i].empty();
    }
    m_choiceKeys->SetAvailable(available);
    // Typing, the panel covers the choices: they are hidden, not only out of sight.
    m_choices->setVisible(!quiz.TypeNavaids);
    m_picTypeNAVAID->setVisible(quiz.TypeNavaids);
    m_picTypeNAVAID->SetBackground(ToQColor(quiz.picTypeNAVAID));
    if (quiz.TypedMark() != m_typedMark) {
        m_typedMark = quiz.TypedMark();
        m_picTypeNAVAID->update();
    }
    SetLiveName(m_picTypeNAVAID, WithResult(QStringLiteral("Typed answer"), m_typedMark));
    SetTextGrowing(m_lblTypeNAVAID, QString::fromStdString(quiz.lblTypeNAVAID));
    SetLiveName(m_lblTypeNAVAID, quiz.lblTypeNAVAID.empty()
                                     ? QString()
                                     : QStringLiteral("Answer: ") + QString::fromStdString(quiz.lblTypeNAVAID));
    m_lblTypeNAVAID->setVisible(quiz.lblTypeNAVAIDVisible);
    if (const QString how = HowToAnswer(quiz.TypeNavaids); m_howToAnswer->text() != how) {
        m_howToAnswer->setText(how);
        m_howToAnswer->resize(m_howToAnswer->width(), m_howToAnswer->heightForWidth(m_howToAnswer->width()));
    }
    m_command4->setText(QString::fromStdString(m_parts.button.Caption()));
    m_command1->setText(QString::fromStdString(quiz.Command1Caption()));
    m_ladder->Sync();
    Announce();
    m_timer.Follow();
}

void NavaidTrainingPage::Announce()
{
    const std::string said =
        m_speech.Follow(m_parts.quiz, m_parts.navaids, m_parts.trainer, m_parts.button.TimerEnabled());
    if (isVisible() && !said.empty()) {
        skylark::Announce(this, QString::fromStdString(said));
    }
}

} // namespace skylark
