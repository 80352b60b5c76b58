/*
 * Connects the display settings controls to a WinShowSetModel held by the dialog. The constructor
 * creates the controls, records them by id, connects their signals, lets the model initialise
 * itself and then copies its state to the screen through Refresh. After that, user changes are
 * written into the model and followed by the model's handler for that setting. On OK, accept reads
 * the page choices and the description once more before the model saves.
 */
#include "ui/project/WinShowSetDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "platform/core/DataFolder.h"
#include "ui/project/DialogText.h"

namespace {

using M = WinShowSetModel;

// Replaces all rows, which also loses the current selection, so a caller that refills a combo must
// set the index again afterwards, as Refresh does.
void FillCombo(QComboBox* pCombo, const CStringArray& arrRows) {
    pCombo->clear();
    for (const CString& row : arrRows)
        pCombo->addItem(ui::ToQt(row));
}

}  // namespace

WinShowSetDlg::WinShowSetDlg(QWidget* pParent) : QDialog(pParent) {
    setWindowTitle(QString::fromUtf8("软件界面设置"));
    auto* pLayout = new QHBoxLayout(this);

    // Left column: pages, folders, description, time-out, baud, video.
    auto* pLeft = new QGridLayout;
    int row = 0;
    // Names the widget with its decimal id and records it for Control. It returns a plain
    // QWidget*, so each caller casts back to the type it has just created.
    auto add = [this](QWidget* p, int nId) {
        p->setObjectName(QString::number(nId));
        m_controls[nId] = p;
        return p;
    };
    pLeft->addWidget(new QLabel(QString::fromUtf8("首页面显示:"), this), row, 0);
    m_pFirstPage = static_cast<QComboBox*>(add(new QComboBox(this), M::IDC_FIRST_PAGE));
    // The label uses row and the last widget on the line uses row++, so the counter moves once per
    // grid line. A new line must keep that pattern or it will overlap its neighbour.
    pLeft->addWidget(m_pFirstPage, row++, 1);
    pLeft->addWidget(new QLabel(QString::fromUtf8("生成C源代码目录："), this), row, 0);
    auto* pChooseDir = static_cast<QPushButton*>(
        add(new QPushButton(QString::fromUtf8("选择目录"), this), M::IDC_CHOOSE_DIR));
    pLeft->addWidget(pChooseDir, row++, 1);
    m_pSourceDir = static_cast<QLineEdit*>(add(new QLineEdit(this), M::IDC_SOURCE_DIR));
    pLeft->addWidget(m_pSourceDir, row++, 0, 1, 2);
    pLeft->addWidget(new QLabel(QString::fromUtf8("工程说明："), this), row, 0);
    m_pDesc = static_cast<QLineEdit*>(add(new QLineEdit(this), M::IDC_PROJ_DESC));
    pLeft->addWidget(m_pDesc, row++, 1);
    // The images go to the folder that "C:\\LCD\\" stands for here.
    const std::string downToFile =
        "下载到文件里(串口不能用," + paths::MapWindowsPath(CString("C:\\LCD\\")).ToUtf8() + ")";
    // AddCheck turns the text into a QString before it returns, so the pointer from c_str() is not
    // needed after the call.
    pLeft->addWidget(AddCheck(M::IDC_DOWN_TO_FILE, downToFile.c_str(), &m_model.m_bDownToFile),
                     row++, 0, 1, 2);
    auto* pTimeout = new QGroupBox(QString::fromUtf8("长时间不操作的处理"), this);
    auto* pTimeoutRow = new QHBoxLayout(pTimeout);
    m_pTimeoutSec = static_cast<QLineEdit*>(add(new QLineEdit(pTimeout), M::IDC_TIMEOUT_SEC));
    m_pTimeoutPage = static_cast<QComboBox*>(add(new QComboBox(pTimeout), M::IDC_TIMEOUT_PAGE));
    // Being editable, this combo can hold text that matches none of its rows, which is why accept
    // reads its text instead of its index.
    m_pTimeoutPage->setEditable(true);
    pTimeoutRow->addWidget(m_pTimeoutSec);
    pTimeoutRow->addWidget(new QLabel(QString::fromUtf8("秒不操作，转到"), pTimeout));
    pTimeoutRow->addWidget(m_pTimeoutPage);
    pLeft->addWidget(pTimeout, row++, 0, 1, 2);
    auto* pBaudGroup = new QGroupBox(QString::fromUtf8("串口启动默认波特率(不填是115200)"), this);
    auto* pBaudRow = new QHBoxLayout(pBaudGroup);
    m_pBaud = static_cast<QLineEdit*>(add(new QLineEdit(pBaudGroup), M::IDC_DEFAULT_BAUD));
    pBaudRow->addWidget(m_pBaud);
    pLeft->addWidget(pBaudGroup, row++, 0, 1, 2);
    auto* pVideoGroup =
        new QGroupBox(QString::fromUtf8("启动时SD卡动画路径（不从Flash读取）"), this);
    auto* pVideoRow = new QHBoxLayout(pVideoGroup);
    m_pVideo = static_cast<QLineEdit*>(add(new QLineEdit(pVideoGroup), M::IDC_VIDEO_PATH));
    auto* pChooseVideo =
        static_cast<QPushButton*>(add(new QPushButton("...", pVideoGroup), M::IDC_CHOOSE_VIDEO));
    pVideoRow->addWidget(m_pVideo);
    pVideoRow->addWidget(pChooseVideo);
    pLeft->addWidget(pVideoGroup, row++, 0, 1, 2);
    pLayout->addLayout(pLeft);

    // Middle column: keys, import options, boot version.
    auto* pMiddle = new QVBoxLayout;
    auto* pKeysGroup = new QGroupBox(QString::fromUtf8("全局按键功能定义"), this);
    auto* pKeysGrid = new QGridLayout(pKeysGroup);
    CStringArray keyRows;
    M::GetKeyFuncRows(keyRows);
    for (int i = 0; i < M::kKeys; ++i) {
        // arg replaces both %1 marks with the same number: i = 0 gives "1、Key1：".
        pKeysGrid->addWidget(new QLabel(QString::fromUtf8("%1、Key%1：").arg(i + 1), pKeysGroup), i,
                             0);
        // The ids are counted up from IDC_KEY1, so the kKeys ids starting there must be
        // consecutive and used by no other control; otherwise one entry in m_controls would
        // replace another.
        m_pKeys[i] = static_cast<QComboBox*>(add(new QComboBox(pKeysGroup), M::IDC_KEY1 + i));
        FillCombo(m_pKeys[i], keyRows);
        pKeysGrid->addWidget(m_pKeys[i], i, 1);
        // i is captured by value, so each combo keeps its own key number. The new row is stored
        // before OnKeyFunc runs, so the model finds it in m_keyFuncs[i].
        connect(m_pKeys[i], &QComboBox::activated, this, [this, i](int nRow) {
            m_model.m_keyFuncs[i] = nRow;
            m_model.OnKeyFunc(i);
        });
    }
    pMiddle->addWidget(pKeysGroup);
    pMiddle->addWidget(AddCheck(M::IDC_IMPORT_SCALED, "按比例导入页面", &m_model.m_bImportScaled));
    pMiddle->addWidget(
        AddCheck(M::IDC_KEEP_FLASH_POS, "导入保持块页位置", &m_model.m_bKeepFlashPos));
    auto* pBootRow = new QHBoxLayout;
    pBootRow->addWidget(new QLabel("BootVersion", this));
    m_pBoot = static_cast<QComboBox*>(add(new QComboBox(this), M::IDC_BOOT_VERSION));
    CStringArray bootRows;
    M::GetBootVersionRows(bootRows);
    FillCombo(m_pBoot, bootRows);
    pBootRow->addWidget(m_pBoot);
    pMiddle->addLayout(pBootRow);
    pMiddle->addStretch();
    pLayout->addLayout(pMiddle);

    // Right column: the functions of the display (super-user only).
    auto* pFuncs = new QGroupBox(QString::fromUtf8("控件基本功能设置"), this);
    auto* pFuncsLayout = new QVBoxLayout(pFuncs);
    // Each entry ties a control id and its caption to the model flag that the box shows and
    // changes. A further check needs an entry here, a case in OnCheck and, if it depends on the
    // super-user setting, a place in the enabling list below.
    const struct {
        int nId;
        const char* pszText;
        int* pMember;
    } kChecks[] = {
        {M::IDC_RESISTIVE, "使能电阻屏", &m_model.m_bResistive},
        {M::IDC_TSC2046, "TSC2046", &m_model.m_bTsc2046},
        {M::IDC_7845, "7845", &m_model.m_b7845},
        {M::IDC_NS2009, "NS2009", &m_model.m_bNs2009},
        {M::IDC_CAPACITIVE, "使能电容屏", &m_model.m_bCapacitive},
        {M::IDC_KEYS, "使能按键", &m_model.m_bKeys},
        {M::IDC_MATRIX_KEYS, "按键是矩阵键盘", &m_model.m_bMatrixKeys},
        {M::IDC_SERIAL2, "串口2与控制板通讯", &m_model.m_bSerial2},
        {M::IDC_RS485, "485串2与控制板通讯", &m_model.m_bRs485},
        {M::IDC_CLOCK, "使能时钟", &m_model.m_bClock},
        {M::IDC_BEEPER, "触摸或按键笛声", &m_model.m_bBeeper},
        {M::IDC_VECTOR_FONT, "矢量字库", &m_model.m_bVectorFont},
    };
    for (const auto& c : kChecks) {
        QCheckBox* pCheck = AddCheck(c.nId, c.pszText, c.pMember);
        // AddCheck makes the box a child of the dialog; it moves into the group so that it is
        // placed and shown with the group's layout.
        pCheck->setParent(pFuncs);
        pFuncsLayout->addWidget(pCheck);
    }
    auto* pButtons = new QHBoxLayout;
    auto* pOk =
        static_cast<QPushButton*>(add(new QPushButton(QString::fromUtf8("确定"), this), M::IDC_OK));
    auto* pCancel = new QPushButton(QString::fromUtf8("取消"), this);
    pOk->setDefault(true);
    pButtons->addWidget(pOk);
    pButtons->addWidget(pCancel);
    auto* pRight = new QVBoxLayout;
    pRight->addWidget(pFuncs);
    pRight->addLayout(pButtons);
    pLayout->addLayout(pRight);

    connect(pOk, &QPushButton::clicked, this, &WinShowSetDlg::accept);
    connect(pCancel, &QPushButton::clicked, this, &QDialog::reject);
    // The model changes its own state here, not the controls, so Refresh must follow for the
    // result to appear.
    connect(pChooseDir, &QPushButton::clicked, this, [this] {
        m_model.OnChooseSourceDir();
        Refresh();
    });
    connect(pChooseVideo, &QPushButton::clicked, this, [this] {
        m_model.OnChooseVideo();
        Refresh();
    });
    // The model is told of an edit only when ReadGbk returns true; the other text fields follow
    // the same rule.
    connect(m_pSourceDir, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (ui::ReadGbk(text, &m_model.m_strSourceDir))
            m_model.OnSourceDirChanged();
    });
    connect(m_pDesc, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (ui::ReadGbk(text, &m_model.m_strProjDesc))
            m_model.OnDescChanged();
    });
    // The text goes through a local CString because the model keeps the time-out as a number and
    // receives the typed text as an argument. The baud rate is handled likewise.
    connect(m_pTimeoutSec, &QLineEdit::textEdited, this, [this](const QString& text) {
        CString value;
        if (ui::ReadGbk(text, &value))
            m_model.OnTimeoutSecChanged(value);
    });
    connect(m_pBaud, &QLineEdit::textEdited, this, [this](const QString& text) {
        CString value;
        if (ui::ReadGbk(text, &value))
            m_model.OnDefaultBaudChanged(value);
    });
    connect(m_pVideo, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (ui::ReadGbk(text, &m_model.m_strVideoPath))
            m_model.OnVideoPathChanged();
    });
    connect(m_pBoot, &QComboBox::activated, this, [this](int nRow) {
        m_model.m_iBootVersion = nRow;
        m_model.OnBootVersion();
    });

    // OnInitDialog comes before Refresh and before the enabling below, since both read the model's
    // state. The signals connected above do not fire while Refresh sets the controls.
    m_model.OnInitDialog();
    Refresh();
    // Without the super-user setting these only show their values; the matrix-key check is
    // never enabled.
    for (int nId : {M::IDC_RESISTIVE, M::IDC_TSC2046, M::IDC_7845, M::IDC_NS2009, M::IDC_CAPACITIVE,
                    M::IDC_KEYS, M::IDC_SERIAL2, M::IDC_RS485, M::IDC_CLOCK, M::IDC_BEEPER,
                    M::IDC_VECTOR_FONT, M::IDC_BOOT_VERSION})
        Control(nId)->setEnabled(m_model.m_bSuperUserControls != FALSE);
    Control(M::IDC_MATRIX_KEYS)->setEnabled(false);
}

QWidget* WinShowSetDlg::Control(int nId) const {
    // find is used because operator[] would add a null entry for an unknown id and cannot be
    // called in a const method.
    auto it = m_controls.find(nId);
    return it == m_controls.end() ? nullptr : it->second;
}

// Creates a check box bound to the int at pMember. The address is kept in m_checks and in the
// click handler, so it must stay valid as long as the box; the callers pass members of m_model,
// which lives inside the dialog.
QCheckBox* WinShowSetDlg::AddCheck(int nId, const char* pszText, int* pMember) {
    auto* pCheck = new QCheckBox(QString::fromUtf8(pszText), this);
    pCheck->setObjectName(QString::number(nId));
    m_controls[nId] = pCheck;
    m_checks[pCheck] = pMember;
    // clicked: the user's click only; Refresh's setChecked does not send it.
    connect(pCheck, &QCheckBox::clicked, this, [this, nId, pMember](bool bChecked) {
        *pMember = bChecked ? 1 : 0;
        // The flag is stored first because the handlers reached through OnCheck are given at most
        // the id and have to find the new state in the model.
        OnCheck(nId);
    });
    return pCheck;
}

void WinShowSetDlg::OnCheck(int nId) {
    switch (nId) {
        case M::IDC_DOWN_TO_FILE:
            m_model.OnDownToFile();
            break;
        case M::IDC_IMPORT_SCALED:
            m_model.OnImportScaled();
            break;
        case M::IDC_KEEP_FLASH_POS:
            m_model.OnKeepFlashPos();
            break;
        case M::IDC_KEYS:
        case M::IDC_MATRIX_KEYS:
            m_model.OnKeyboard();
            break;
        case M::IDC_RESISTIVE:
        case M::IDC_CAPACITIVE:
        case M::IDC_TSC2046:
        case M::IDC_7845:
        case M::IDC_NS2009:
            // The touch boxes share one handler, which needs the id to tell which was clicked.
            // Refresh then shows whatever the handler left in the flags, including those of the
            // other boxes.
            m_model.OnTouch(nId);
            Refresh();
            break;
        case M::IDC_SERIAL2:
        case M::IDC_RS485:
            m_model.OnCommLinks();
            break;
        case M::IDC_BEEPER:
        case M::IDC_CLOCK:
            m_model.OnBeeperClock();
            break;
        case M::IDC_VECTOR_FONT:
            m_model.OnVectorFont();
            break;
        default:
            break;
    }
}

// Copies the model to the controls, never the other way. The blockers silence three combos until
// the function returns; the remaining controls are connected to signals that setText, setChecked
// and setCurrentIndex do not send.
void WinShowSetDlg::Refresh() {
    const QSignalBlocker b1(m_pFirstPage), b2(m_pTimeoutPage), b3(m_pBoot);
    // The page lists are refilled each time because they come from the model's arrays, while the
    // boot and key rows are filled once in the constructor.
    FillCombo(m_pFirstPage, m_model.m_arrFirstPages);
    m_pFirstPage->setCurrentIndex(m_model.m_iFirstPage);
    FillCombo(m_pTimeoutPage, m_model.m_arrTimeoutPages);
    m_pTimeoutPage->setCurrentIndex(m_model.m_iTimeoutPage);
    m_pBoot->setCurrentIndex(m_model.m_iBootVersion);
    for (int i = 0; i < M::kKeys; ++i)
        m_pKeys[i]->setCurrentIndex(m_model.m_keyFuncs[i]);
    for (auto& [pCheck, pMember] : m_checks)
        pCheck->setChecked(*pMember != 0);
    // The field shows the mapped folder. Since setText does not send textEdited, the mapped form
    // is not written back to m_strSourceDir.
    m_pSourceDir->setText(ui::ToQt(paths::MapWindowsPath(m_model.m_strSourceDir)));
    m_pDesc->setText(ui::ToQt(m_model.m_strProjDesc));
    m_pTimeoutSec->setText(QString::number(m_model.m_nTimeoutSec));
    m_pBaud->setText(QString::number(m_model.m_nDefaultBaud));
    m_pVideo->setText(ui::ToQt(m_model.m_strVideoPath));
}

void WinShowSetDlg::accept() {
    // The reads stop at the first failure, and the return leaves the dialog open with nothing
    // saved. Fields read before the failure have already reached the model.
    if (!ui::ReadGbk(m_pFirstPage->currentText(), &m_model.m_strFirstPageText) ||
        !ui::ReadGbk(m_pTimeoutPage->currentText(), &m_model.m_strTimeoutPageText) ||
        !ui::ReadGbk(m_pDesc->text(), &m_model.m_strProjDesc))
        return;
    m_model.SaveDisplaySettings();
    QDialog::accept();
}
