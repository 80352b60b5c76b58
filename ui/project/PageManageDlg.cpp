/*
 * Connects the page controls to m_model, which holds the page order, the display mode and the
 * selected page's values. A user action reaches a model handler through a lambda or OnOrderRow,
 * and Refresh then copies the model's values back into the controls; typing in the relation field
 * and releasing the mouse skip that last step. The map view calls back through m_paint and the
 * mouse members, so drawing and clicks also end up in the model. The constructor finishes the
 * widgets and connections before OnInitDialog and the first Refresh, which uses them.
 */
#include "ui/project/PageManageDlg.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "ui/link/ShowFlg.h"
#include "ui/project/DialogText.h"
#include "ui/project/FlashMapView.h"
#include "ui/project/MyListBox.h"

namespace {

// The control id becomes the object name, so a widget can be found by its number.
QLineEdit* ReadOnlyEdit(QWidget* pParent, int nId) {
    auto* pEdit = new QLineEdit(pParent);
    pEdit->setReadOnly(true);
    pEdit->setObjectName(QString::number(nId));
    return pEdit;
}

}  // namespace

CPageManageDlg::CPageManageDlg(QWidget* pParent) : QWidget(pParent) {
    using M = CPageManageModel;
    auto* pLayout = new QHBoxLayout(this);
    auto* pMapGroup = new QGroupBox(QString::fromUtf8("预置画面存储结构"), this);
    auto* pMapLayout = new QVBoxLayout(pMapGroup);
    m_pMap = new CFlashMapView(pMapGroup);
    m_pMap->setObjectName(QString::number(M::IDC_MAP));
    pMapLayout->addWidget(m_pMap);
    pLayout->addWidget(pMapGroup);
    // The model takes its map rectangle from the view, so both work with the same area.
    m_model.m_rcMap = CFlashMapView::MapRect();
    m_pMap->m_paint = [this](CDC* pDC) { m_model.PaintFlashMap(pDC); };
    // A press refreshes whatever the model answers, while a move refreshes only on TRUE, which
    // spares refilling the controls for each mouse movement without effect.
    m_pMap->m_lButtonDown = [this](CPoint pt) {
        const BOOL b = m_model.OnLButtonDown(pt);
        Refresh();
        return b != FALSE;
    };
    m_pMap->m_mouseMove = [this](CPoint pt) {
        const BOOL b = m_model.OnMouseMove(pt);
        if (b)
            Refresh();
        return b != FALSE;
    };
    m_pMap->m_lButtonUp = [this] { m_model.OnLButtonUp(); };

    auto* pRight = new QGridLayout;
    auto* pModeGroup = new QGroupBox(QString::fromUtf8("显示模式:"), this);
    auto* pModeLayout = new QVBoxLayout(pModeGroup);
    m_pModes = new QButtonGroup(this);
    const char* kModes[4] = {"循环显示", "顺序显示", "独立显示", "手工设定"};
    // The index i serves as button id, as m_iDisplayMode value and as offset from IDC_MODE_CYCLE,
    // so the texts, the four ids and the modes must keep the same order. For example, the third
    // button has id 2, and a click on it calls OnDisplayMode(2).
    for (int i = 0; i < 4; ++i) {
        auto* pRadio = new QRadioButton(QString::fromUtf8(kModes[i]), pModeGroup);
        pRadio->setObjectName(QString::number(M::IDC_MODE_CYCLE + i));
        m_pModes->addButton(pRadio, i);
        pModeLayout->addWidget(pRadio);
    }
    // idClicked comes from the user's click only, never from Refresh.
    connect(m_pModes, &QButtonGroup::idClicked, this, [this](int nMode) {
        m_model.OnDisplayMode(nMode);
        Refresh();
    });
    pRight->addWidget(pModeGroup, 0, 0);

    auto* pOrderGroup = new QGroupBox(QString::fromUtf8("页面顺序"), this);
    auto* pOrderLayout = new QGridLayout(pOrderGroup);
    m_pOrder = new CMyListBox(pOrderGroup);
    m_pOrder->setObjectName(QString::number(M::IDC_ORDER_LIST));
    m_pOrder->setToolTip(QString::fromUtf8("用鼠标拖动可以来调整页面的顺序哦"));
    m_pOrder->setMinimumWidth(150);
    // The list spans rows 0 to 2 of column 0, beside the three move buttons, which take one row
    // each in column 1.
    pOrderLayout->addWidget(m_pOrder, 0, 0, 3, 1);
    const struct {
        int nId;
        const char* pszText;
        void (CPageManageModel::*pHandler)();
    } kMoves[3] = {{M::IDC_MOVE_TOP, "⤒", &CPageManageModel::OnMoveTop},
                   {M::IDC_MOVE_UP, "↑", &CPageManageModel::OnMoveUp},
                   {M::IDC_MOVE_DOWN, "↓", &CPageManageModel::OnMoveDown}};
    for (int i = 0; i < 3; ++i) {
        auto* pButton = new QPushButton(QString::fromUtf8(kMoves[i].pszText), pOrderGroup);
        pButton->setObjectName(QString::number(kMoves[i].nId));
        pButton->setFixedWidth(28);
        pOrderLayout->addWidget(pButton, i, 1);
        // The lambda needs its own copy of the member pointer, because kMoves is a local array
        // that is gone when a click arrives.
        auto pHandler = kMoves[i].pHandler;
        connect(pButton, &QPushButton::clicked, this, [this, pHandler] {
            (m_model.*pHandler)();
            Refresh();
        });
    }
    pOrderLayout->addWidget(new QLabel(QString::fromUtf8("关系图："), pOrderGroup), 3, 0);
    m_pRelation = new QLineEdit(pOrderGroup);
    m_pRelation->setObjectName(QString::number(M::IDC_RELATION));
    pOrderLayout->addWidget(m_pRelation, 4, 0, 1, 2);
    // textEdited reports typing only, not the setText in Refresh. Text that ReadGbk does not
    // accept never reaches OnRelationChanged.
    connect(m_pRelation, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (ui::ReadGbk(text, &m_model.m_strRelation))
            m_model.OnRelationChanged();
    });
    pOrderLayout->addWidget(new QLabel(QString::fromUtf8("全:"), pOrderGroup), 5, 0);
    m_pFullSize = ReadOnlyEdit(pOrderGroup, M::IDC_FULL_SIZE);
    pOrderLayout->addWidget(m_pFullSize, 6, 0, 1, 2);
    pRight->addWidget(pOrderGroup, 0, 1);
    // Unlike the click signals, currentRowChanged also fires when code changes the row, which is
    // why Refresh blocks the list's signals.
    connect(m_pOrder, &QListWidget::currentRowChanged, this, &CPageManageDlg::OnOrderRow);
    // The view reports only the two rows. DragOrderEntry works on the order array and returns the
    // row to select, and Refresh then shows both.
    m_pOrder->m_onDrag = [this](int nSource, int nTarget) {
        m_model.m_iOrderSel =
            CPageManageModel::DragOrderEntry(m_model.m_arrOrder, nSource, nTarget);
        Refresh();
    };

    auto* pPageGroup = new QGroupBox(QString::fromUtf8("选中页面属性："), this);
    auto* pPageLayout = new QGridLayout(pPageGroup);
    m_pName = ReadOnlyEdit(pPageGroup, M::IDC_PAGE_NAME);
    m_pStart = ReadOnlyEdit(pPageGroup, M::IDC_START_PAGE);
    m_pLength = ReadOnlyEdit(pPageGroup, M::IDC_LENGTH);
    m_pNextPage = new QComboBox(pPageGroup);
    m_pNextPage->setObjectName(QString::number(M::IDC_NEXT_PAGE));
    pPageLayout->addWidget(new QLabel(QString::fromUtf8("名称:"), pPageGroup), 0, 0);
    pPageLayout->addWidget(m_pName, 0, 1);
    pPageLayout->addWidget(new QLabel(QString::fromUtf8("开始页面:"), pPageGroup), 1, 0);
    pPageLayout->addWidget(m_pStart, 1, 1);
    pPageLayout->addWidget(new QLabel(QString::fromUtf8("页"), pPageGroup), 1, 2);
    pPageLayout->addWidget(new QLabel(QString::fromUtf8("长度:"), pPageGroup), 2, 0);
    pPageLayout->addWidget(m_pLength, 2, 1);
    pPageLayout->addWidget(new QLabel(QString::fromUtf8("页"), pPageGroup), 2, 2);
    pPageLayout->addWidget(new QLabel(QString::fromUtf8("下一页:"), pPageGroup), 3, 0);
    pPageLayout->addWidget(m_pNextPage, 3, 1);
    connect(m_pNextPage, &QComboBox::activated, this, [this](int nRow) {
        // The combo is filled in the order of m_arrNextPages, so its row is also the index there.
        // A row outside the array changes nothing in the model, but the controls are still
        // refreshed.
        if (nRow >= 0 && nRow < m_model.m_arrNextPages.GetSize())
            m_model.OnSelchangeNextPage(m_model.m_arrNextPages[nRow]);
        Refresh();
    });
    pRight->addWidget(pPageGroup, 1, 0, 1, 2);
    auto* pTest = new QPushButton(QString::fromUtf8("测 试 页 面"), this);
    pTest->setObjectName(QString::number(M::IDC_TEST_PAGE));
    connect(pTest, &QPushButton::clicked, this, [this] {
        // The test dialog is modal: exec() returns only after it has been closed.
        CShowFlg dlg(this);
        dlg.exec();
    });
    pRight->addWidget(pTest, 2, 1);
    pLayout->addLayout(pRight);

    m_model.OnInitDialog();
    Refresh();
}

void CPageManageDlg::OnOrderRow(int nRow) {
    m_model.m_iOrderSel = nRow;
    m_model.OnSelchangePageOrder();
    Refresh();
}

// Works from the model to the controls only, and can be called after any change to the model.
void CPageManageDlg::Refresh() {
    // Without this, clear() and setCurrentRow() would call OnOrderRow, which would overwrite
    // m_iOrderSel and enter Refresh again.
    const QSignalBlocker blockOrder(m_pOrder);
    // The items are rebuilt only when their number differs. After a move of one entry among five
    // the count is still five, so the existing items stay and just get new texts.
    if (m_pOrder->count() != m_model.m_arrOrder.GetSize()) {
        m_pOrder->clear();
        for (const CString& entry : m_model.m_arrOrder)
            m_pOrder->addItem(ui::ToQt(entry));
    } else {
        for (int i = 0; i < m_model.m_arrOrder.GetSize(); ++i)
            m_pOrder->item(i)->setText(ui::ToQt(m_model.m_arrOrder[i]));
    }
    m_pOrder->setCurrentRow(m_model.m_iOrderSel);
    // This combo needs no blocker: only activated is connected, and filling the combo does not
    // send it.
    m_pNextPage->clear();
    // Stays -1, meaning no selection, when m_strNextPage is not among the entries. With entries A,
    // B, C and the value B it becomes 1.
    int nNext = -1;
    for (int i = 0; i < m_model.m_arrNextPages.GetSize(); ++i) {
        m_pNextPage->addItem(ui::ToQt(m_model.m_arrNextPages[i]));
        if (m_model.m_arrNextPages[i] == m_model.m_strNextPage)
            nNext = i;
    }
    m_pNextPage->setCurrentIndex(nNext);
    m_pNextPage->setEnabled(m_model.m_bNextPageEnabled);
    // button() returns null for a mode outside 0 to 3, and the radio buttons then stay as they
    // were.
    if (QAbstractButton* pMode = m_pModes->button(m_model.m_iDisplayMode))
        pMode->setChecked(true);
    // setText moves the cursor to the end, so an unchanged text is left alone.
    if (m_pRelation->text() != ui::ToQt(m_model.m_strRelation))
        m_pRelation->setText(ui::ToQt(m_model.m_strRelation));
    m_pFullSize->setText(ui::ToQt(m_model.m_strFullSize));
    m_pName->setText(ui::ToQt(m_model.m_strPageName));
    m_pStart->setText(QString::number(m_model.m_nStartPage));
    m_pLength->setText(QString::number(m_model.m_nLength));
    // Only schedules a repaint; m_paint runs later and draws from the model's state at that time.
    m_pMap->update();
}
