/*
 * Moves GBK text to and from the system clipboard through Qt, going by way of UTF-8 in both
 * directions. Both methods return false when there is no clipboard to reach.
 */
#include "ui/QtClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QString>

namespace {

QClipboard* SystemClipboard() {
    // The cast gives null both without an application object and with one that is not a GUI
    // application, which QClipboard requires.
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance())
               ? QGuiApplication::clipboard()
               : nullptr;
}

}  // namespace

bool CQtClipboard::SetText(const CString& strTextGbk) {
    QClipboard* pClipboard = SystemClipboard();
    if (pClipboard == nullptr)
        return false;
    pClipboard->setText(QString::fromStdString(strTextGbk.ToUtf8()));
    return true;
}

// The target is written only on success; a clipboard without text leaves it unchanged.
bool CQtClipboard::GetText(CString* pTextGbk) {
    QClipboard* pClipboard = SystemClipboard();
    if (pClipboard == nullptr)
        return false;
    const QMimeData* pData = pClipboard->mimeData();
    if (pData == nullptr || !pData->hasText())
        return false;
    const QByteArray utf8 = pData->text().toUtf8();
    CString text = CString::FromUtf8(std::string_view(utf8.constData(), utf8.size()));
    // The text ends at its first zero byte, as a C string on the clipboard would.
    *pTextGbk = CString(text.GetString());
    return true;
}
