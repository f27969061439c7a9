// Advice that depends on the desktop the program runs on: where to set the text size back to the
// standard 96 dots per inch that the pages are laid out for.
#pragma once

#include <string>

namespace skylark {

enum class OsFamily { Windows, Other };

#ifdef _WIN32
inline constexpr OsFamily ThisOs = OsFamily::Windows;
#else
inline constexpr OsFamily ThisOs = OsFamily::Other;
#endif

// The notice shown at the first activation when the text size is not the standard one: two
// paragraphs separated by "\r\r".
[[nodiscard]] std::string LargeFontsText(OsFamily os);
// The paragraph under the Help page's "Things look distorted".
[[nodiscard]] std::string DistortedHelpText(OsFamily os);

} // namespace skylark
