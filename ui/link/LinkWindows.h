#pragma once

class QWidget;

// Installs the font, sound and MCU upgrade windows as the download commands' runners, each
// shown modally over pParent; UnregisterLinkWindows takes them away again.
void RegisterLinkWindows(QWidget* pParent);
void UnregisterLinkWindows();
