#pragma once
// The docked bars of the main frame that are not toolbars: the page panel (186), the palette
// (140), the page navigation bar (227) and every item property panel, each a dock widget known
// by its template number. A bar without a window of its own holds a placeholder.

#include <map>

#include "platform/core/WinTypes.h"

class QDockWidget;
class QMainWindow;
class QWidget;

class CPanelHost {
public:
    explicit CPanelHost(QMainWindow* pWindow) : m_pWindow(pWindow) {}

    // Makes the dock widget of a bar in a dock area ('L' left, 'R' right), hidden.
    QDockWidget* Create(UINT nId, char cArea);
    QDockWidget* Bar(UINT nId) const;
    // Puts the real window of a bar in place of its placeholder; the bar owns it.
    void SetPanelWidget(UINT nId, QWidget* pPanel);
    // Whether the bar still shows its placeholder.
    bool IsPlaceholder(UINT nId) const;

private:
    QMainWindow* m_pWindow;
    std::map<UINT, QDockWidget*> m_bars;
};
