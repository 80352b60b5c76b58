#pragma once

#include <QWidget>

#include "project/PageManageModel.h"

class CFlashMapView;
class CMyListBox;
class QButtonGroup;
class QComboBox;
class QLineEdit;
class QPushButton;

// The page-management tab "预置画面 " over its model: the page area's map, the order list, the
// display mode, the selected page's fields and the reorder and test buttons.
class CPageManageDlg : public QWidget {
public:
    explicit CPageManageDlg(QWidget* pParent = nullptr);

    CPageManageModel& Model() { return m_model; }
    // Pushes the model's members into the controls (no handler runs).
    void Refresh();
    CFlashMapView* MapView() const { return m_pMap; }
    CMyListBox* OrderList() const { return m_pOrder; }

private:
    void OnOrderRow(int nRow);

    CPageManageModel m_model;
    CFlashMapView* m_pMap = nullptr;
    CMyListBox* m_pOrder = nullptr;
    QButtonGroup* m_pModes = nullptr;
    QComboBox* m_pNextPage = nullptr;
    QLineEdit* m_pRelation = nullptr;
    QLineEdit* m_pFullSize = nullptr;
    QLineEdit* m_pName = nullptr;
    QLineEdit* m_pStart = nullptr;
    QLineEdit* m_pLength = nullptr;
};
