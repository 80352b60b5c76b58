#pragma once
// A panel's picture box: the model paints it (CPanelModel::DrawPreview) into an image of the
// box's size over the panel's background, and the box shows that image.

#include <QImage>
#include <QWidget>

#include "platform/core/WinTypes.h"

class CPanelModel;

class CPanelPreview : public QWidget {
public:
    CPanelPreview(CPanelModel& model, UINT nId, QWidget* pParent = nullptr);

    // What the box shows now.
    QImage Render() const;
    // The box's size; 0 or less for either side gives the standard size.
    void SetBoxSize(int nWidth, int nHeight);

protected:
    void paintEvent(QPaintEvent* pEvent) override;

private:
    CPanelModel& m_model;
    UINT m_nId;
};
