/*
 * Lays out the letter quiz and keeps its widgets in step with a quiz, trainer and button that live
 * outside the page. User input goes out to them through the callbacks set in the constructor. Sync
 * brings their state back into the labels, feedback box, check box and ladder, then has Announce
 * speak what changed and lets the timer follow. A change in the quiz therefore shows only once
 * Sync has run.
 */
#include "ui/letters/LetterTrainingPage.h"

#include "core/common/QuizButton.h"
#include "core/letters/LetterQuiz.h"
#include "core/letters/LetterTrainer.h"
#include "ui/widgets/Accessibility.h"
#include "ui/widgets/Art.h"
#include "ui/widgets/Fonts.h"
#include "ui/widgets/Rgb.h"
#include "ui/widgets/TwRect.h"

#include <QCheckBox>
#include <QPainter>
#include <QPushButton>

namespace skylark {

namespace {
// The line that parts the quiz, left of it, from the instructions and the ladder (twips).
constexpr int QuizRight = 4200;
} // namespace

// The base is built before m_parts, so it is given the parameter's members directly. The tick
// callback may use m_parts because it reads it only when it runs, after construction. The parts
// are held by reference and must outlive the page.
LetterTrainingPage::LetterTrainingPage(QWidget* parent, LetterPageParts parts, std::function<void()> changed)
    : TrainingPage(
          parent, QStringLiteral("Picture3_7"),
          [](QPainter& p, const QRect&) {
              p.setPen(QPen(QColor(0xC0, 0xC0, 0xC0), 1));
              p.drawLine(Tw(QuizRight), Tw(300), Tw(QuizRight), Tw(5100)); // Line1(0)
          },
          std::move(changed),
          {QStringLiteral("Timer1"), parts.button, parts.wait, SoundWait::LetterTimer, [this] { m_parts.quiz.Tick(); }})
    , m_parts(parts)
{
    m_lblMorseA =
        MakeLabel(this, QStringLiteral("lblMorseA"), QString(), 300, 690,
                  {DesignFont(QStringLiteral("Times New Roman"), 170.25, true), Qt::black, 0, Qt::AlignCenter});
    m_lblLetA = MakeLabel(this, QStringLiteral("lblLetA"), QString(), 1020, -180,
                          {DesignFont(QStringLiteral("Arial"), 150, true), Qt::black, 0, Qt::AlignCenter});

    DescribePage(this, Page::LetterTraining);
    m_shpLetCorr = new PictureBox(this, QStringLiteral("shpLetCorr"), QColor(0xFF, 0x00, 0x00),
                                  [this](QPainter& p, const QRect& r) {
                                      p.setPen(Qt::black);
                                      p.setBrush(Qt::NoBrush);
                                      // A one-pixel pen paints one column and one row more than
                                      // the rectangle's size, so the right and bottom are pulled
                                      // in: in a box 40 wide, a width of 39 paints columns 0 to
                                      // 39.
                                      p.drawRect(r.adjusted(0, 0, -1, -1));
                                      art::ResultMark(p, QRectF(r).adjusted(1, 1, -1, -1), m_mark);
                                  });
    Describe(m_shpLetCorr, QAccessible::StaticText, QStringLiteral("Answer feedback"));
    m_shpLetCorr->setGeometry(TwRect(630, 4230, 585, 285));

    m_command2 = MakeButton(QStringLiteral("&Start"), QStringLiteral("Command2"), QRect(1290, 4230, 2265, 315),
                            [this] { m_parts.quiz.Command2Click(); });

    m_chkImmediate = new QCheckBox(QStringLiteral("immediate jump to next letter"), this);
    m_chkImmediate->setObjectName(QStringLiteral("chkImmediate"));
    m_chkImmediate->setGeometry(TwRect(1050, 4650, 2505, 225));
    SetBackgroundColour(m_chkImmediate, Qt::white);
    // The clicked signal is not raised by setChecked, so Sync can tick the box without sending the
    // choice back to the quiz.
    connect(m_chkImmediate, &QCheckBox::clicked, this, [this](bool ticked) {
        m_parts.quiz.ImmediateClick(ticked);
        m_changed();
    });

    MakeLabel(this, QStringLiteral("Label1_0"), QStringLiteral("Letter Training"), 4440, 150,
              {DesignFont(QStringLiteral("Arial"), 12, true)});
    Paragraphs(
        this,
        {
            {0, 4440, 540, 4230,
             "There are 21 levels. New letters come first with their dots and dashes, then mixed with the "
             "ones you know, then by sound alone."},
            {1, 4440, 1230, 4230,
             "Press Start and Skylark plays one letter at a time. If you know it, press its key before the large "
             "answer letter appears. The box beside the button turns green for a right answer and red for a wrong "
             "one."},
            {2, 4440, 2280, 4110,
             "You move up when your answers are both accurate and consistent. Still learning a letter? Let it pass "
             "without pressing a key: that never counts against you."},
            {15, 4410, 3180, 4230,
             "Moving too fast or too slowly? Click any level on the ladder at the right to jump straight to it."},
            {3, 4440, 3810, 4230,
             "Keep at it and take breaks: short daily sessions work best. Skylark remembers your progress, so you "
             "carry on where you left off."},
        });
    // The ladder stands on label 0 (level 1); each label sits directly on top of the one below.
    MakeLadder(QStringLiteral("lblLetLvl_"), LadderLabels, {9180, 4710, 375, 225, 225}, m_parts.trainer.ShownLadder(),
               [this](int k) {
                   // The speech is told first, so that its next Follow already knows the learner
                   // chose the level when it meets the move.
                   m_speech.LevelChosen();
                   m_parts.trainer.LadderClick(k);
               });
    // "Your progress" beside the foot of the ladder, below the last paragraph; "Sound settings"
    // under the paragraphs, level with it. Tab reaches "Your progress" right after the buttons.
    MakeLinks(QRect(7590, 4710, 1500, 225), true, QRect(4440, 4710, 1500, 225));
    // The large labels lie behind the controls, as labels do, and let clicks through.
    for (QLabel* big : {m_lblMorseA, m_lblLetA}) {
        big->setAttribute(Qt::WA_TransparentForMouseEvents);
        // Each call sends its label to the very bottom, so the letter, lowered last, ends behind
        // the code where the two overlap.
        big->lower();
    }
}

QRect LetterTrainingPage::QuizArea() const
{
    // The area takes the full height and stops just short of the dividing line: its last column is
    // Tw(QuizRight) - 1.
    return QRect(0, 0, Tw(QuizRight), height());
}

void LetterTrainingPage::Sync()
{
    const LetterQuiz& quiz = m_parts.quiz;
    const QString code = QString::fromStdString(quiz.lblMorseA);
    // Text and size are touched only on a change, as Sync may run with nothing new. Without
    // adjustSize the label would keep the size of the previous text and cut off a longer one.
    if (m_lblMorseA->text() != code) {
        m_lblMorseA->setText(code);
        m_lblMorseA->adjustSize();
    }
    const QString letter = QString::fromStdString(quiz.lblLetA);
    if (m_lblLetA->text() != letter) {
        m_lblLetA->setText(letter);
        m_lblLetA->adjustSize();
    }
    // An empty code clears the accessible name as well, so a screen reader finds no code left over
    // from the last question.
    SetLiveName(m_lblMorseA, code.isEmpty()
                                 ? QString()
                                 : QStringLiteral("Code: ") + QString::fromStdString(SpokenCode(quiz.lblMorseA)));
    SetLiveName(m_lblLetA, letter.isEmpty() ? QString() : QStringLiteral("Answer: ") + letter);
    m_shpLetCorr->SetBackground(ToQColor(quiz.shpLetCorr));
    // The box's paint function draws the mark from m_mark, so a new mark must be stored first and
    // then needs a repaint to appear.
    if (quiz.Mark() != m_mark) {
        m_mark = quiz.Mark();
        m_shpLetCorr->update();
    }
    SetLiveName(m_shpLetCorr, WithResult(QStringLiteral("Answer feedback"), m_mark));
    m_command2->setText(QString::fromStdString(m_parts.button.Caption()));
    m_chkImmediate->setChecked(quiz.chkImmediate);
    m_ladder->Sync();
    Announce();
    m_timer.Follow();
}

void LetterTrainingPage::Announce()
{
    // Follow runs even when the page is hidden, so that it keeps up with the quiz and old changes
    // are not saved up and spoken when the page appears.
    const std::string said = m_speech.Follow(m_parts.quiz, m_parts.trainer, m_parts.button.TimerEnabled());
    // A page behind another says nothing; what it shows is there when the learner comes to it.
    if (isVisible() && !said.empty()) {
        // Qualified because the member Announce hides the function of the same name in the
        // namespace.
        skylark::Announce(this, QString::fromStdString(said));
    }
}

} // namespace skylark
