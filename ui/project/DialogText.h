#pragma once
// Texts between the project dialogs' controls (UTF-16) and their models (GBK).

#include <QString>

#include "platform/core/String.h"

namespace ui {

QString ToQt(const CString& strGbk);
// The typed text in the stored code page. False, after telling the user, when it holds a
// character that the code page cannot hold.
bool ReadGbk(const QString& text, CString* pOut);

}  // namespace ui
