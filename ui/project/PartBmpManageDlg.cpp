/*
 * Shows one block's bitmap map and the chosen bitmap's properties, with all state kept in m_model.
 * Combo choices first store their row in the model, then call its handler, then Refresh; the
 * buttons call a handler and Refresh. Mouse handlers refresh only when the model reports TRUE.
 * Painting also feeds back into the controls: the group title and the used-block count are taken
 * from the model after it has drawn the map.
 */
#include "ui/project/PartBmpManageDlg.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "ui/project/DialogText.h"
#include "ui/project/FlashMapView.h"

CPartBmpManageDlg::CPartBmpManageDlg(QWidget* pParent) : QWidget(pParent) {
    using M = CPartBmpManageModel;
    auto* pLayout = new QHBoxLayout(this);
    m_pMapGroup = new QGroupBox(QString::fromUtf8("局部位图存储结构"), this);
    m_pMapGroup->setObjectName(QString::number(M::IDC_MAP_GROUP));
    auto* pMapLayout = new QVBoxLayout(m_pMapGroup);
    m_pMap = new CFlashMapView(m_pMapGroup);
    m_pMap->setObjectName(QString::number(M::IDC_MAP));
    pMapLayout->addWidget(m_pMap);
    pLayout->addWidget(m_pMapGroup);
    m_model.m_rcMap = CFlashMapView::MapRect();
    // The title and the count are copied after PaintPartBmpMap, so they match the state it leaves
    // behind. m_pUsed is still null at this point of the constructor; the callback needs it only
    // when the view paints later.
    m_pMap->m_paint = [this](CDC* pDC) {
        m_model.PaintPartBmpMap(pDC);
        m_pMapGroup->setTitle(ui::ToQt(m_model.m_strMapCaption));
        m_pUsed->setText(QString::number(m_model.m_nUsedBlocks));
    };
    // Makes a view callback from a model handler, so three mouse events share one rule. The inner
    // lambda copies this and pHandler, since it outlives the call that made it.
    auto mouse = [this](BOOL (CPartBmpManageModel::*pHandler)(CPoint)) {
        return [this, pHandler](CPoint pt) {
            const BOOL b = (m_model.*pHandler)(pt);
            if (b)
                Refresh();
            return b != FALSE;
        };
    };
    m_pMap->m_lButtonDown = mouse(&CPartBmpManageModel::OnLButtonDown);
    m_pMap->m_rButtonDown = mouse(&CPartBmpManageModel::OnRButtonDown);
    m_pMap->m_mouseMove = mouse(&CPartBmpManageModel::OnMouseMove);
    m_pMap->m_lButtonUp = [this] { m_model.OnLButtonUp(); };

    auto* pRight = new QVBoxLayout;
    auto* pProps = new QGroupBox(QString::fromUtf8("位图属性"), this);
    auto* pGrid = new QGridLayout(pProps);
    auto combo = [pProps](int nId) {
        auto* p = new QComboBox(pProps);
        p->setObjectName(QString::number(nId));
        return p;
    };
    auto edit = [pProps](int nId) {
        auto* p = new QLineEdit(pProps);
        p->setReadOnly(true);
        p->setObjectName(QString::number(nId));
        return p;
    };
    m_pName = combo(M::IDC_NAME);
    m_pBlock = combo(M::IDC_BLOCK);
    m_pStartPage = combo(M::IDC_START_PAGE);
    m_pLength = edit(M::IDC_LENGTH);
    m_pSize = edit(M::IDC_SIZE_TEXT);
    m_pPage = edit(M::IDC_PAGE_TEXT);
    m_pUsed = edit(M::IDC_USED_BLOCKS);
    const std::pair<const char*, QWidget*> kRows[7] = {
        {"名称:", m_pName}, {"所在块:", m_pBlock},  {"开始页:", m_pStartPage}, {"长度:", m_pLength},
        {"尺寸:", m_pSize}, {"调用页面:", m_pPage}, {"已用块数:", m_pUsed}};
    for (int i = 0; i < 7; ++i) {
        pGrid->addWidget(new QLabel(QString::fromUtf8(kRows[i].first), pProps), i, 0);
        pGrid->addWidget(kRows[i].second, i, 1);
    }
    // The rows are the plain numbers from 0, so a row and its value are the same: row 3 is block
    // 3. These two lists are filled once, and Refresh only moves their selection.
    for (int i = 0; i < M::kBlocks; ++i)
        m_pBlock->addItem(QString::number(i));
    for (int i = 0; i < M::kPages; ++i)
        m_pStartPage->addItem(QString::number(i));
    pRight->addWidget(pProps);
    // activated: the user's choice only, never a refresh.
    connect(m_pName, &QComboBox::activated, this, [this](int nRow) {
        // The handler takes no argument and finds the new row in the model, so the row has to be
        // stored before the call.
        m_model.m_iNameSel = nRow;
        m_model.OnSelchangeName();
        Refresh();
    });
    connect(m_pBlock, &QComboBox::activated, this, [this](int nRow) {
        m_model.m_iBlockSel = nRow;
        m_model.OnSelchangeBlock();
        Refresh();
    });
    connect(m_pStartPage, &QComboBox::activated, this, [this](int nRow) {
        m_model.m_iStartPageSel = nRow;
        m_model.OnSelchangeStartPage();
        Refresh();
    });
    auto* pButtons = new QHBoxLayout;
    const struct {
        int nId;
        const char* pszText;
        void (CPartBmpManageModel::*pHandler)();
    } kButtons[3] = {
        {M::IDC_PREV_BLOCK, "上一块", &CPartBmpManageModel::OnPrevBlock},
        {M::IDC_NEXT_BLOCK, "下一块", &CPartBmpManageModel::OnNextBlock},
        {M::IDC_DEFRAGMENT, "局部位图碎片整理(点击重新排序)", &CPartBmpManageModel::OnDefragment}};
    for (const auto& b : kButtons) {
        auto* pButton = new QPushButton(QString::fromUtf8(b.pszText), this);
        pButton->setObjectName(QString::number(b.nId));
        auto pHandler = b.pHandler;
        connect(pButton, &QPushButton::clicked, this, [this, pHandler] {
            (m_model.*pHandler)();
            Refresh();
        });
        // The packing button goes straight into the right column, the two block buttons into a row
        // of their own.
        if (b.nId == M::IDC_DEFRAGMENT)
            pRight->addWidget(pButton);
        else
            pButtons->addWidget(pButton);
    }
    // By now the column holds the properties at index 0 and the packing button at 1. Inserting at
    // 1 puts the block buttons between them.
    pRight->insertLayout(1, pButtons);
    pRight->addStretch();
    pLayout->addLayout(pRight);

    m_model.OnInitDialog();
    Refresh();
}

void CPartBmpManageDlg::showEvent(QShowEvent* pEvent) {
    QWidget::showEvent(pEvent);
    // The names must be reloaded before Refresh, which fills the name combo from them.
    m_model.ReloadNames();
    Refresh();
}

void CPartBmpManageDlg::Refresh() {
    const QSignalBlocker b1(m_pName), b2(m_pBlock), b3(m_pStartPage);
    m_pName->clear();
    for (const CString& name : m_model.m_arrNames)
        m_pName->addItem(ui::ToQt(name));
    m_pName->setCurrentIndex(m_model.m_iNameSel);
    // A block number at or past the end of the list becomes -1, so the combo shows no block. A
    // negative one passes the test and has the same effect.
    m_pBlock->setCurrentIndex(m_model.m_iBlockSel < m_pBlock->count() ? m_model.m_iBlockSel : -1);
    m_pStartPage->setCurrentIndex(m_model.m_iStartPageSel);
    m_pLength->setText(QString::number(m_model.m_nLength));
    m_pSize->setText(ui::ToQt(m_model.m_strSizeText));
    m_pPage->setText(ui::ToQt(m_model.m_strPageText));
    // Shows the count as it stands now; m_paint writes it again after the repaint requested below.
    m_pUsed->setText(QString::number(m_model.m_nUsedBlocks));
    m_pMap->update();
}
