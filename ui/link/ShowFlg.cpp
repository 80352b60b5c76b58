/*
 * Builds the page test window and joins it to its model in both directions. Clicks and delay
 * choices go to the model, which answers through SetToggleText and SelectPageRow. The constructor
 * creates the widgets first, then initialises the model, then copies its delay row and page names
 * into them.
 */
#include "ui/link/ShowFlg.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "ui/QtWndTimers.h"
#include "ui/project/DialogText.h"

namespace {

QString U(const char* pszUtf8) {
    return QString::fromUtf8(pszUtf8);
}

}  // namespace

// Without pTimers the window creates and owns its timers. Timers passed in stay the caller's and
// must outlive the window, since the model keeps working with them.
CShowFlg::CShowFlg(QWidget* pParent, CWndTimers* pTimers) : QDialog(pParent) {
    if (pTimers == nullptr) {
        m_pOwnTimers = std::make_unique<CQtWndTimers>();
        pTimers = m_pOwnTimers.get();
    }
    // The model receives this window as its view while m_pToggle and m_pPages are still null, so
    // nothing may call back into the view until they are created below.
    m_pModel = std::make_unique<CShowFlgModel>(*this, *pTimers);
    setWindowTitle(U("测试页面显示"));
    setObjectName(QString::number(CShowFlgModel::IDD));

    auto* pMain = new QVBoxLayout(this);
    auto* pTest = new QGroupBox(U("测试页面显示"), this);
    auto* pGrid = new QGridLayout(pTest);
    pGrid->addWidget(new QLabel(U("测试:"), pTest), 0, 0);
    m_pToggle = new QPushButton(U("关"), pTest);
    m_pToggle->setObjectName(QString::number(CShowFlgModel::IDC_TOGGLE));
    // Keeps the dialog from making this button its automatic default, so Enter in another control
    // does not start or stop the cycle.
    m_pToggle->setAutoDefault(false);
    pGrid->addWidget(m_pToggle, 0, 1);
    pGrid->addWidget(new QLabel(U("延时:"), pTest), 1, 0);
    m_pDelay = new QComboBox(pTest);
    m_pDelay->setObjectName(QString::number(CShowFlgModel::IDC_DELAY));
    // The model gets the row, not the number shown: row 3 reads 4, which the label beside it makes
    // 4 * 0.25 = 1 second.
    for (int i = 1; i <= 10; ++i)
        m_pDelay->addItem(QString::number(i));
    pGrid->addWidget(m_pDelay, 1, 1);
    pGrid->addWidget(new QLabel(U("*0.25秒"), pTest), 1, 2);
    pMain->addWidget(pTest);

    auto* pOrder = new QGroupBox(U("页面顺序"), this);
    auto* pOrderLayout = new QVBoxLayout(pOrder);
    m_pPages = new QListWidget(pOrder);
    m_pPages->setObjectName(QString::number(CShowFlgModel::IDC_PAGE_LIST));
    pOrderLayout->addWidget(m_pPages);
    pMain->addWidget(pOrder);

    // The picture commands of the template are not offered by the display.
    auto* pPictures = new QGroupBox(U("获取页面图片"), this);
    auto* pPictureRow = new QHBoxLayout(pPictures);
    for (const char* pszText : {"获取当前页面", "获取所有页面"}) {
        auto* pButton = new QPushButton(U(pszText), pPictures);
        pButton->setEnabled(false);
        pPictureRow->addWidget(pButton);
    }
    pMain->addWidget(pPictures);

    m_pClose = new QPushButton(U("关闭"), this);
    m_pClose->setObjectName("1");
    pMain->addWidget(m_pClose);

    connect(m_pToggle, &QPushButton::clicked, this, [this] { m_pModel->OnToggleCycle(); });
    // activated is emitted for a choice by the user, not for setCurrentIndex.
    connect(m_pDelay, &QComboBox::activated, this,
            [this](int nRow) { m_pModel->OnDelayChanged(nRow); });
    connect(m_pClose, &QPushButton::clicked, this, [this] {
        m_pModel->OnOK();
        accept();
    });

    // Comes after all widgets exist, because the view methods use them unchecked, and before the
    // delay row and page names are read.
    m_pModel->OnInitDialog();
    {
        const QSignalBlocker block(m_pDelay);
        m_pDelay->setCurrentIndex(m_pModel->m_iDelayRow);
    }
    for (int i = 0; i < m_pModel->m_arrPageNames.GetSize(); ++i)
        m_pPages->addItem(ui::ToQt(m_pModel->m_arrPageNames[i]));
}

// The model is destroyed explicitly while the timers and widgets it refers to are still alive.
CShowFlg::~CShowFlg() {
    // The cycle stops with the window.
    m_pModel.reset();
}

void CShowFlg::SetToggleText(const std::string& textUtf8) {
    m_pToggle->setText(QString::fromStdString(textUtf8));
}

void CShowFlg::SelectPageRow(int nRow) {
    m_pPages->setCurrentRow(nRow);
}
