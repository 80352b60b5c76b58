#pragma once
// The docked bars of the main frame that are not toolbars: the page panel (186), the palette
// (140), the page navigation bar (227) and every item property panel, each a dock widget known
// by its template number.

#include <map>

#include "platform/core/WinTypes.h"

class QDockWidget;
class QMainWindow;
class QWidget;

class CPanelHost {
public:
    explicit CPanelHost(QMainWindow* pWindow) : m_pWindow(pWindow) {}

    // Makes the dock widget of a bar around its window in a dock area ('L' left, 'R' right),
    // hidden. The bar owns the window.
    QDockWidget* Create(UINT nId, char cArea, QWidget* pPanel);
    QDockWidget* Bar(UINT nId) const;

private:
    QMainWindow* m_pWindow;
    std::map<UINT, QDockWidget*> m_bars;
};
