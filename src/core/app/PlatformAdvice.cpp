/*
 * Holds the wording of the text-size advice, with one version for Windows and one for other
 * desktops. The system is a parameter, so either version can be had on any platform; MorseApp
 * passes ThisOs.
 */
#include "core/app/PlatformAdvice.h"

namespace skylark {

// The notice for a screen that MorseApp::IsSmallFonts turns down. Adjacent literals join into one
// string, so the "\r\r" is the only break, and each piece needs its own space at the join.
std::string LargeFontsText(OsFamily os)
{
    if (os == OsFamily::Windows) {
        return "Note:  It appears as if you are running Windows in a nonstandard font mode.  This may cause this and "
               "other programs to look and act oddly.\r\r"
               "If this is the case, exit the program and click (under Win95/98--the WinNT/2000 procedure is "
               "similar), click on START -> SETTINGS -> CONTROL PANEL -> DISPLAY to bring up the display properties "
               "dialog box.  In this dialog box, click on the SETTINGS tab and then the ADVANCED button.  This will "
               "take you to a screen where you can select 'font size.'.  Select 'small fonts.' from this list.";
    }
    // The 96 here and in QT_FONT_DPI is the value IsSmallFonts compares with; if the standard size
    // changes, these texts have to change with it.
    return "Note:  It appears as if your desktop is running with a text size or scaling above the standard 96 dots "
           "per inch.  This may cause this and other programs to look and act oddly.\r\r"
           "If this is the case, exit the program, open your desktop's display or accessibility settings and set "
           "the text scaling (font scaling) and the display scale back to 100%.  To run Skylark alone at the "
           "standard size, start it with QT_SCALE_FACTOR=1 and QT_FONT_DPI=96 set in its environment.";
}

// Unlike the notice, this is a single paragraph with no "\r" in it, and it speaks of larger
// settings in general, not of what was found on this screen.
std::string DistortedHelpText(OsFamily os)
{
    if (os == OsFamily::Windows) {
        return "Skylark's pages are laid out for the standard text size of 96 dots per inch (on Windows, the "
               "small-fonts mode). With a larger setting, such as the large-fonts mode or a scaling above 100%, text "
               "may not fit its place. To change it back, open your display settings and set the text size or "
               "scaling to 100% (on older Windows: Display Properties, Settings, Advanced, Font Size: Small Fonts).";
    }
    return "Skylark's pages are laid out for the standard text size of 96 dots per inch. With a larger setting, such "
           "as a text scaling or display scale above 100%, text may not fit its place. To change it back, set the "
           "text scaling and the scale in your desktop's display or accessibility settings to 100%, or start Skylark "
           "with QT_SCALE_FACTOR=1 and QT_FONT_DPI=96 in its environment.";
}

} // namespace skylark
