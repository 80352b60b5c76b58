#pragma once
// Toolbar and menu icons of the commands, the page frames' icon and the program's icon: SVG
// files in resources/icons, compiled into the program through resources/icons.qrc.

#include <QIcon>
#include <QString>

#include "platform/core/WinTypes.h"

// The resource path of a command's icon, ":/icons/<name>.svg". Commands that share a picture
// share a file; a command without a picture of its own gets a plain grey frame.
QString CommandIconPath(UINT nID);
QIcon CommandIcon(UINT nID);
// The icon of a page frame.
QIcon PageIcon();
// The main window's icon.
QIcon ProgramIcon();
