#pragma once
// Toolbar and menu icons of the commands, drawn by the program itself.

#include <QIcon>

#include "platform/core/WinTypes.h"

QIcon CommandIcon(UINT nID, int nSize = 32);
// The icon of a page frame.
QIcon PageIcon(int nSize = 32);
// The main window's icon.
QIcon ProgramIcon(int nSize = 64);
