#pragma once

#include <QStringList>

#include "app/FileDialog.h"

class QWidget;

// File dialogs as Qt file dialogs over the main window.
class CQtFileChooser : public IFileChooser {
public:
    explicit CQtFileChooser(QWidget* parent = nullptr) : m_parent(parent) {}
    void SetParent(QWidget* parent) { m_parent = parent; }
    bool Choose(const FileDialogRequest& request, std::vector<CString>* pPaths) override;

    // "desc|pattern|desc|pattern||" as Qt's name filters ("desc (pattern)"; ';' between
    // patterns becomes a blank).
    static QStringList NameFilters(const std::string& filterUtf8);

private:
    QWidget* m_parent;
};
