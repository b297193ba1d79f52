// The program's icon, drawn in code: a calendar sheet.
#pragma once

#include <QIcon>
#include <QPixmap>

namespace zep {

QPixmap ProgramPixmap(int size);
QIcon ProgramIcon();

}  // namespace zep
