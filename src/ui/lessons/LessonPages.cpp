/*
 * Builds the splash, introduction, help and about pages as trees of widgets at fixed places, most
 * of them given in twips. HomeLinkTo settles whether the home links lead to a web site or to the
 * local manual; the resulting HomeLink supplies the texts, tooltips and accessible names, while
 * the caller's actions do the opening. Link and MakeHomePicture give labels and pictures the same
 * link behaviour. The builders keep no state: each returns a page whose widgets belong to their Qt
 * parents.
 */
#include "ui/lessons/LessonPages.h"

#include "core/app/PlatformAdvice.h"
#include "ui/widgets/Accessibility.h"
#include "ui/widgets/Art.h"
#include "ui/widgets/Fonts.h"
#include "ui/widgets/PageWidgets.h"
#include "ui/widgets/SoundLink.h"
#include "ui/widgets/TwRect.h"

#include <QDesktopServices>
#include <QFontMetrics>

// The build's web addresses (CMake's SKYLARK_MAKER_URL and SKYLARK_MAKER_URL2); empty: none, and
// the links lead to the manual.
#ifndef SKYLARK_MAKER_URL
#define SKYLARK_MAKER_URL ""
#endif
#ifndef SKYLARK_MAKER_URL2
#define SKYLARK_MAKER_URL2 ""
#endif

namespace skylark {

namespace {

// A function rather than a constant, so that the font is made when a page asks for it and not
// during static initialisation, before the application object exists.
QFont Heading()
{
    return DesignFont(QStringLiteral("Arial"), 12, true);
}

QFont SubHeading()
{
    return DesignFont(QStringLiteral("Arial"), 8.25, true);
}

QFont Body()
{
    return DesignFont(QStringLiteral("MS Sans Serif"), 8.25);
}

// A link showing text, shortened with "..." when it would pass maxWidth (twips). Every link leads
// where home does, whatever it shows; its tooltip says where.
ClickLabel* Link(QWidget* page, const QString& name, const QString& text, const HomeLink& home, int left, int top,
                 int maxWidth, const QColor& colour, const Action& open, bool alignRight = false)
{
    QFont font = DesignFont(QStringLiteral("MS Sans Serif"), 8.25, true);
    // Set before the text is measured: the metrics below must come from the same font the label is
    // drawn with, or the shortened text could miss its width.
    font.setUnderline(true);
    // The cut is made in the middle, so the host at the start and the end of the path both stay
    // readable. Text that fits is returned unchanged.
    const QString shown = QFontMetrics(font).elidedText(text, Qt::ElideMiddle, Tw(maxWidth));
    ClickLabel* link =
        MakeLabel(page, name, shown, left, top,
                  {font, colour, 0, alignRight ? Qt::AlignRight | Qt::AlignTop : Qt::AlignLeft | Qt::AlignTop});
    // The label may show a shortened text, so the tooltip here and the accessible description
    // below carry the full address.
    link->setToolTip(home.address);
    link->setCursor(Qt::PointingHandCursor);
    MakeControl(link, QAccessible::Link, shown);
    link->setAccessibleDescription(home.address);
    // The label is also the context object, so the connection ends with it. Qt stores its own copy
    // of the action, which may therefore outlive the caller's reference.
    QObject::connect(link, &ClickLabel::clicked, link, open);
    return link;
}

} // namespace

// Turns an existing picture into a home link without touching its geometry or drawing, so it may
// be called before or after the picture is placed. The name is what assistive tools read; the
// address goes into the tooltip and the description.
void MakeHomePicture(PictureBox* picture, const QString& name, const HomeLink& home, const Action& open)
{
    picture->setCursor(Qt::PointingHandCursor);
    MakeControl(picture, QAccessible::Link, name);
    picture->setToolTip(home.address);
    picture->setAccessibleDescription(home.address);
    QObject::connect(picture, &PictureBox::clicked, picture, open);
}

QString MakerSiteAddress()
{
    // QStringLiteral needs a string literal, so the build has to define the macro with its quotes
    // included; a bare word would not compile.
    return QStringLiteral(SKYLARK_MAKER_URL);
}

QString MakerSecondAddress()
{
    return QStringLiteral(SKYLARK_MAKER_URL2);
}

// Shortens an address for display to host and path; the scheme, port, query and fragment are
// dropped. The result is only for showing, never for opening.
QString LinkText(const QString& address)
{
    const QUrl url(address);
    // An address written without a scheme parses as a bare path with no host. It is shown as it
    // stands, as is anything QUrl rejects.
    if (!url.isValid() || url.host().isEmpty()) {
        return address;
    }
    QString shown = url.host() + url.path();
    // Removes repeated slashes at the end too: a path of /a// is shown as /a, and a path of /
    // leaves the host alone. The host is not empty here, so the loop stops there at the latest.
    while (shown.endsWith(u'/')) {
        shown.chop(1);
    }
    return shown;
}

// Without a site address the manual takes the place of the home page throughout: text, name,
// address and URL change together, so the pages need no case of their own for it.
HomeLink HomeLinkTo(const QString& siteAddress, const QString& manualPath)
{
    if (siteAddress.isEmpty()) {
        return {QStringLiteral("Skylark manual"), QStringLiteral("Skylark manual"), manualPath,
                QUrl::fromLocalFile(manualPath)};
    }
    return {LinkText(siteAddress), QStringLiteral("Skylark home page"), siteAddress, QUrl(siteAddress)};
}

void OpenInBrowser(const QUrl& url)
{
    // The desktop picks the program by the kind of URL, so a local manual opens in whatever is
    // registered for its file type.
    QDesktopServices::openUrl(url);
}

PictureBox* BuildSplashPage(QWidget* parent, const HomeLink& home, const Action& openSite)
{
    // The painter runs long after this function has returned, so it captures its own copy of the
    // shown text instead of a reference to home.
    auto* splash = new PictureBox(parent, QStringLiteral("picIntro_0"), Qt::white,
                                  [shown = home.shown](QPainter& p, const QRect& r) { art::Splash(p, r, shown); });
    // This area and the next are transparent and have no painter: the splash below them does the
    // drawing, and they only add something to click and to announce.
    auto* logo = new PictureBox(splash, QStringLiteral("Image3_1"), Qt::transparent);
    logo->setGeometry(TwRect(180, 210, 1035, 1305));
    auto* address = new PictureBox(splash, QStringLiteral("Image3_2"), Qt::transparent);
    address->setGeometry(TwRect(7320, 6330, 3015, 465));
    DescribePage(splash, Page::Splash);
    MakeHomePicture(logo, home.name, home, openSite);
    MakeHomePicture(address, home.shown, home, openSite);
    // The banner's heading and tagline are drawn; these stand for them in the accessibility tree.
    const struct {
        const char* name;
        QAccessible::Role role;
        // In pixels, unlike the twips used for the areas above: it goes to setGeometry without
        // conversion.
        QRect place;
        QString text;
    } drawnTexts[] = {
        {"lblSplashHeading", QAccessible::Heading, QRect(96, 12, 400, 48), QStringLiteral("Skylark")},
        {"lblSplashTagline", QAccessible::StaticText, QRect(98, 58, 560, 24),
         QStringLiteral("Morse code for pilots: hear it, identify it, fly on with confidence.")},
    };
    for (const auto& drawn : drawnTexts) {
        auto* text = new QWidget(splash);
        text->setObjectName(QLatin1String(drawn.name));
        text->setGeometry(drawn.place);
        // These widgets lie on top of the banner, and without this attribute they would take mouse
        // events meant for what is beneath them.
        text->setAttribute(Qt::WA_TransparentForMouseEvents);
        Describe(text, drawn.role, drawn.text);
    }
    return splash;
}

QWidget* BuildIntroductionPage(QWidget* parent, const Action& openReport)
{
    auto* page = new PictureBox(parent, QStringLiteral("Picture3_1"), Qt::white);
    DescribePage(page, Page::Introduction);
    auto* strip = new PictureBox(page, QStringLiteral("Picture9"), Qt::white,
                                 [](QPainter& p, const QRect& r) { art::LandingGearStrip(p, r); });
    // The strip starts 240 twips left of the page, where the page clips it, and ends at -240 +
    // 1875 = 1635, clear of the text column at 1830.
    strip->setGeometry(TwRect(-240, 0, 1875, 5535));
    Describe(strip, QAccessible::Graphic,
             QStringLiteral("Picture: an aircraft's landing gear over a runway in late-afternoon light"));
    auto* holder = new PictureBox(page, QStringLiteral("Picture10"), Qt::white);
    // Covers part of the strip with white behind the link; its right edge, -30 + 1665 = 1635,
    // meets the strip's. It must stay in front of the strip, or the picture would hide the link.
    holder->setGeometry(TwRect(-30, 3900, 1665, 615));
    holder->raise();
    QFont linkFont = Body();
    linkFont.setUnderline(true);
    ClickLabel* report =
        MakeBoxLabel(holder, QStringLiteral("Label5"), QStringLiteral("Read NTSB Report"), QRect(180, 90, 1305, 615),
                     {linkFont, QColor(0x00, 0x00, 0xFF), 1305, Qt::AlignHCenter | Qt::AlignTop});
    report->setCursor(Qt::PointingHandCursor);
    MakeControl(report, QAccessible::Link, QStringLiteral("Read NTSB Report"));
    // The click runs the caller's action; this page does not know how the report is shown.
    QObject::connect(report, &ClickLabel::clicked, report, openReport);

    MakeLabel(page, QStringLiteral("Label1_3"), QStringLiteral("Introduction"), 1830, 390, {Heading()});
    Paragraph(page, 19, 1830, 840, 7590,
              QStringLiteral("In May 1997 an airliner cleared for the localizer approach to runway 31 at Corpus "
                             "Christi, Texas, landed instead at a Navy airfield a few miles away. The localizer "
                             "was still set up for runway 13, and a significant contributing factor was that "
                             "none of the crew had tuned and positively identified it by its Morse code."));
    Paragraph(page, 20, 1830, 1710, 7635,
              QStringLiteral("That crew was lucky: everyone walked away. Others have not been. Failing to "
                             "identify a wrongly tuned or inoperative NAVAID has ended in tragedy more than "
                             "once, with a serviceable aircraft flown into the ground."));
    Paragraph(page, 21, 1830, 2490, 7740,
              QStringLiteral("Skylark is for the conscientious pilot who wants to identify every NAVAID by its "
                             "Morse identifier. The technique is old, and it has lasted because it is simple "
                             "and reliable: the identifier is the only proof that your needles follow the "
                             "station you meant to tune. Once you hear the letters without looking them up, "
                             "identifying takes seconds, and your workload at the critical points of an "
                             "approach drops."));
    Paragraph(page, 22, 1830, 3600, 7710,
              QStringLiteral("Learning Morse code is hard. Skylark watches your answers, works out which letters "
                             "you know and which you confuse, and coaches you at an efficient pace. With "
                             "diligence, any pilot can master it."));
    Paragraph(page, 23, 1830, 4410, 0,
              QStringLiteral("We wish you the best of luck, and encourage you to fly safely and have fun!"));
    return page;
}

QWidget* BuildHelpPage(QWidget* parent, const HomeLink& home, const Action& openSite, const Action& openSound)
{
    auto* page = new PictureBox(parent, QStringLiteral("Picture3_5"), Qt::white);
    DescribePage(page, Page::Help);
    MakeLabel(page, QStringLiteral("Label1_4"), QStringLiteral("Program Help"), 270, 690, {Heading()});
    Paragraph(page, 24, 270, 1140, 8430,
              QStringLiteral("Skylark is meant to be straightforward to use. For a problem that this page does not "
                             "cover, you will find support, answers to questions and our contact details "
                             "on our home page:"));
    // The width is written as right edge minus left edge: 8700 - 5160 leaves 3540 twips before the
    // text is shortened.
    Link(page, QStringLiteral("URL_0"), home.shown, home, 5160, 1350, 8700 - 5160, QColor(0x00, 0x00, 0xFF), openSite);
    MakeLabel(page, QStringLiteral("Label1_6"), QStringLiteral("I can't hear any sound"), 270, 1920, {SubHeading()});
    Paragraph(page, 26, 270, 2190, 8445,
              QStringLiteral("Skylark plays its sounds through your computer's standard sound system, like any "
                             "other program. If other programs play sound and only Skylark is silent, install "
                             "it again (its sound files belong beside the program); if that does not help, "
                             "contact us. Most sound problems are simpler: a volume turned down or muted, a "
                             "loose cable, or speakers or a headset plugged into the wrong socket."));
    MakeLabel(page, QStringLiteral("Label1_7"), QStringLiteral("Things look distorted"), 270, 3330, {SubHeading()});
    // The advice depends on the platform, so its wording is kept in the core code and arrives as a
    // UTF-8 std::string.
    Paragraph(page, 27, 270, 3630, 8430, QString::fromStdString(DistortedHelpText(ThisOs)));
    // Under the last paragraph: speed, spacing, pitch and volume of the Morse sounds.
    auto* sound = new SoundLink(page, QRect(270, 4560, 2500, 225), false);
    // The action is captured by copy because the parameter is a reference that may be gone when
    // the click comes. An empty action is allowed here and makes the click do nothing.
    QObject::connect(sound, &SoundLink::clicked, page, [openSound] {
        if (openSound) {
            openSound();
        }
    });
    return page;
}

QWidget* BuildAboutPage(QWidget* parent, const HomeLink& home, const QString& secondAddress, const Action& openSite)
{
    auto* page = new PictureBox(parent, QStringLiteral("Picture3_6"), Qt::white);
    DescribePage(page, Page::About);
    const QColor grey(0x40, 0x40, 0x40);
    MakeLabel(page, QStringLiteral("Label4_0"), QStringLiteral("Skylark - version 3.0"), 4500, 390,
              {DesignFont(QStringLiteral("Arial Black"), 18), grey, 0, Qt::AlignRight});
    MakeLabel(page, QStringLiteral("Label4_1"), QString(), 6255, 795,
              {DesignFont(QStringLiteral("Times New Roman"), 12, true), grey, 0, Qt::AlignRight});
    const QColor darkBlue(0x00, 0x00, 0xC0);
    // The last term keeps a gap of 120 twips before the second link at 7485, so the first may take
    // 7485 - 5220 - 120 = 2145 twips.
    Link(page, QStringLiteral("URL_1"), home.shown, home, 5220, 1230, 7485 - 5220 - 120, darkBlue, openSite);
    // Without a second address the place stays empty: the same link twice on one line would only
    // read as a mistake, and a screen reader would announce it twice.
    if (!secondAddress.isEmpty()) {
        Link(page, QStringLiteral("URL_2"), LinkText(secondAddress), home, 7485, 1230, 9825 - 7485 - 120, darkBlue,
             openSite, true);
    }
    auto* picture = new PictureBox(page, QStringLiteral("Image2"), Qt::white,
                                   [](QPainter& p, const QRect& r) { art::AboutAircraft(p, r); });
    // The picture ends at 390 + 4575 = 4965 twips, which leaves 225 before the text box that
    // begins at 5190. The whole picture acts as a home link.
    picture->setGeometry(TwRect(390, 1080, 4575, 2700));
    MakeHomePicture(picture, home.name, home, openSite);
    MakeBoxLabel(page, QStringLiteral("Label6_1"),
                 QStringLiteral("Thank you for choosing Skylark.\n\nWe hope it makes you a better, safer and more "
                                "complete pilot, and that a NAVAID's identifier soon sounds as familiar to you as "
                                "your own call sign.\n\nSkylark is one of several aviation products we make. "
                                "Visit our web site to see the others."),
                 QRect(5190, 1650, 4095, 3375), {Body(), grey, 4095});
    return page;
}

} // namespace skylark
