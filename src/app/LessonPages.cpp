/*
 * Builds the splash, introduction, article, help and about pages, each a PictureBox under the
 * caller's parent, with its labels at fixed positions. A click on the splash areas or on a link
 * runs the openSite action the caller passed in, so the pages themselves do not decide how the
 * site is opened. The address shown and the address opened both come from MakerSiteAddress, so the
 * two agree.
 */
#include "app/LessonPages.h"

#include "app/Art.h"
#include "app/Fonts.h"
#include "app/PageWidgets.h"
#include "app/Twips.h"

#include <QDesktopServices>
#include <QUrl>

#ifndef SKYLARK_MAKER_URL
// A build may define this itself, and then the value here is not used. It has to be a string
// literal, because QStringLiteral below joins a prefix to it at compile time.
#define SKYLARK_MAKER_URL "https://skylark-morse.example.org/"
#endif

namespace skylark {

namespace {

QFont Heading()
{
    return DesignFont(QStringLiteral("Arial"), 12, true);
}

QFont Body()
{
    return DesignFont(QStringLiteral("MS Sans Serif"), 8.25);
}

// The index only goes into the object name, so 19 gives Label2_19; it neither orders nor places
// the text.
ClickLabel* Paragraph(QWidget* page, int index, int left, int top, int width, const QString& text)
{
    return MakeLabel(page, QStringLiteral("Label2_%1").arg(index), text, left, top, {Body(), Qt::black, width});
}

// The text of the link is the site address itself. The label is also the context object of the
// connection, so Qt drops the connection when the label is destroyed and open is not called after
// that.
ClickLabel* Link(QWidget* page, const QString& name, int left, int top, const QColor& colour, const Action& open)
{
    QFont font = DesignFont(QStringLiteral("MS Sans Serif"), 8.25, true);
    font.setUnderline(true);
    ClickLabel* link = MakeLabel(page, name, MakerSiteAddress(), left, top, {font, colour});
    link->setCursor(Qt::PointingHandCursor);
    QObject::connect(link, &ClickLabel::clicked, link, open);
    return link;
}

} // namespace

QString MakerSiteAddress()
{
    return QStringLiteral(SKYLARK_MAKER_URL);
}

// Qt hands the address to whatever the desktop has set up for such links, so no browser is named
// here.
void OpenMakerSiteInBrowser()
{
    QDesktopServices::openUrl(QUrl(MakerSiteAddress()));
}

PictureBox* BuildSplashPage(QWidget* parent, const Action& openSite)
{
    // The painter captures nothing and asks for the address when it is called, so it depends on
    // nothing local to this function.
    auto* splash = new PictureBox(parent, QStringLiteral("picIntro_0"), Qt::white,
                                  [](QPainter& p, const QRect& r) { art::Splash(p, r, MakerSiteAddress()); });
    // The splash is one painted picture, so two transparent children laid over it take the clicks.
    // Their rectangles are fixed here and do not follow the drawing: if art::Splash moves what
    // lies under them, these must be moved too.
    auto* logo = new PictureBox(splash, QStringLiteral("Image3_1"), Qt::transparent);
    logo->setGeometry(TwRect(180, 210, 1035, 1305));
    auto* address = new PictureBox(splash, QStringLiteral("Image3_2"), Qt::transparent);
    address->setGeometry(TwRect(7320, 6330, 3015, 465));
    for (PictureBox* area : {logo, address}) {
        area->setCursor(Qt::PointingHandCursor);
        QObject::connect(area, &PictureBox::clicked, area, openSite);
    }
    return splash;
}

QWidget* BuildIntroductionPage(QWidget* parent)
{
    auto* page = new PictureBox(parent, QStringLiteral("Picture3_1"), Qt::white);
    MakeLabel(page, QStringLiteral("Label1_3"), QStringLiteral("Introduction"), 1830, 390, {Heading()});
    Paragraph(page, 19, 1830, 840, 7590,
              QStringLiteral("In May 1997 an airliner cleared for the localizer approach to runway 31 at Corpus "
                             "Christi landed instead at a nearby military field. A significant contributing "
                             "factor: none of the crew had tuned and positively identified the localizer."));
    return page;
}

QWidget* BuildArticlePage(QWidget* parent)
{
    auto* page = new PictureBox(parent, QStringLiteral("Picture3_3"), Qt::white);
    MakeLabel(page, QStringLiteral("n_2"), QStringLiteral("NAVAIDs"), 810, 210, {Heading()});
    return page;
}

QWidget* BuildHelpPage(QWidget* parent, const Action& openSite)
{
    auto* page = new PictureBox(parent, QStringLiteral("Picture3_5"), Qt::white);
    MakeLabel(page, QStringLiteral("Label1_4"), QStringLiteral("Program Help"), 270, 690, {Heading()});
    Link(page, QStringLiteral("URL_0"), 5160, 1350, QColor(0x00, 0x00, 0xFF), openSite);
    return page;
}

QWidget* BuildAboutPage(QWidget* parent, const Action& openSite)
{
    auto* page = new PictureBox(parent, QStringLiteral("Picture3_6"), Qt::white);
    const QColor grey(0x40, 0x40, 0x40);
    // The 0 fills the place where Paragraph passes its width; it is written out so that the
    // alignment after it can be given.
    ClickLabel* title = MakeLabel(page, QStringLiteral("Label4_0"), QStringLiteral("Skylark - version 3.0"), 4500,
                                  390, {DesignFont(QStringLiteral("Arial Black"), 18), grey, 0, Qt::AlignRight});
    Q_UNUSED(title);
    MakeLabel(page, QStringLiteral("Label4_1"), QString(), 6255, 795,
                                   {DesignFont(QStringLiteral("Times New Roman"), 12, true), grey, 0, Qt::AlignRight});
    Link(page, QStringLiteral("URL_1"), 5220, 1230, QColor(0x00, 0x00, 0xC0), openSite);
    return page;
}

} // namespace skylark
