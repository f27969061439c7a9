// The pages that only inform: the splash, the Introduction, the NAVAID article, Program Help and About.
#pragma once

#include <QString>
#include <QUrl>
#include <functional>

class QWidget;

namespace skylark {

class PictureBox;

using Action = std::function<void()>;

// Where every link of the program leads: the maker's home page when the build names one, else the
// manual installed with the program.
struct HomeLink {
    QString shown;   // what a link shows, before it is shortened to fit its place
    QString name;    // what a screen reader calls a picture that is this link
    QString address; // tooltip and accessible description: the page's address or the manual's path
    QUrl target;     // what a click opens
};

// The maker's web address as the build names it; empty when it names none.
[[nodiscard]] QString MakerSiteAddress();
// The second address the About page shows (its link leads where the others do); empty: none.
[[nodiscard]] QString MakerSecondAddress();
// An address as a link shows it: host and path, without the scheme and the final "/".
[[nodiscard]] QString LinkText(const QString& address);
// The link to siteAddress, or, when that is empty, to the manual at manualPath.
[[nodiscard]] HomeLink HomeLinkTo(const QString& siteAddress, const QString& manualPath);
// Makes picture a link to home, called name by screen readers, that calls open when clicked.
void MakeHomePicture(PictureBox* picture, const QString& name, const HomeLink& home, const Action& open);
// Opens url in the desktop's browser; a failure is silent.
void OpenInBrowser(const QUrl& url);

// The pages with links show home and call openSite when one is clicked.
PictureBox* BuildSplashPage(QWidget* parent, const HomeLink& home, const Action& openSite);
QWidget* BuildIntroductionPage(QWidget* parent, const Action& openReport);
// openSound: the "Sound settings" link.
QWidget* BuildHelpPage(QWidget* parent, const HomeLink& home, const Action& openSite, const Action& openSound = {});
// secondAddress: shown beside home's link, leading where it does; none when empty.
QWidget* BuildAboutPage(QWidget* parent, const HomeLink& home, const QString& secondAddress, const Action& openSite);

} // namespace skylark
