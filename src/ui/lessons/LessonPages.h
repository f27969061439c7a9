// The pages that only inform: the splash, the Introduction, the NAVAID article, Program Help and About.
#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace skylark {

class PictureBox;

using Action = std::function<void()>;

// The maker's web address shown on the links (the page every link opens).
[[nodiscard]] QString MakerSiteAddress();
// The second address the About page shows; its link opens the home page too.
[[nodiscard]] QString MakerSecondAddress();
// An address as a link shows it: host and path, without the scheme and the final "/".
[[nodiscard]] QString LinkText(const QString& address);
// Opens the maker's home page in the default browser; a failure is silent.
void OpenMakerSiteInBrowser();

PictureBox* BuildSplashPage(QWidget* parent, const Action& openSite);
QWidget* BuildIntroductionPage(QWidget* parent, const Action& openReport);
// openSound: the "Sound settings" link.
QWidget* BuildHelpPage(QWidget* parent, const Action& openSite, const Action& openSound = {});
QWidget* BuildAboutPage(QWidget* parent, const Action& openSite);

} // namespace skylark
