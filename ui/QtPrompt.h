#pragma once

#include "platform/core/Prompt.h"

class QWidget;

// Message boxes as modal Qt dialogs over the main window.
class CQtPrompt : public IPrompt {
public:
    explicit CQtPrompt(QWidget* parent = nullptr) : m_parent(parent) {}
    void SetParent(QWidget* parent) { m_parent = parent; }
    int MessageBox(const std::string& textUtf8, const std::string& captionUtf8,
                   UINT nType) override;

private:
    QWidget* m_parent;
};
