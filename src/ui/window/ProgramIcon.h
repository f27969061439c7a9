// The program's icon for its windows, in the sizes window managers ask for.
#pragma once

#include <QIcon>

namespace skylark {

[[nodiscard]] QIcon ProgramIcon();

} // namespace skylark
