/*
 * Converts between Qt's UTF-16 strings and GBK CStrings, passing through UTF-8 both ways.
 */
#include "ui/project/DialogText.h"

#include <optional>
#include <string>

#include "platform/core/Gbk.h"
#include "platform/core/Prompt.h"

namespace ui {

QString ToQt(const CString& strGbk) {
    return QString::fromStdString(strGbk.ToUtf8());
}

bool ReadGbk(const QString& text, CString* pOut) {
    const std::optional<std::string> bytes = gbk::FromUtf8(text.toStdString());
    // *pOut keeps its old value on failure.
    if (!bytes) {
        RefuseUnkeptText();
        return false;
    }
    *pOut = CString(*bytes);
    return true;
}

}  // namespace ui
