/*
 * Puts text on the Qt clipboard as UTF-8, or returns false and leaves the clipboard alone when no
 * QGuiApplication instance exists.
 */
#include "app/ui/QtClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QString>

bool CQtClipboard::SetText(const CString& strTextGbk) {
    QClipboard* pClipboard = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
                                 ? QGuiApplication::clipboard()
                                 : nullptr;
    if (pClipboard == nullptr)
        return false;
    pClipboard->setText(QString::fromStdString(strTextGbk.ToUtf8()));
    return true;
}
