/*
 * Builds the 通讯调试 window and acts as the view of a CComtestModel, which holds the values and the
 * command handlers. Build creates the controls, files them under numeric ids in m_controls and
 * connects user signals to model handlers. In the other direction the model works through the
 * IComtestView overrides: UpdateData moves field values both ways by id, and the rest set a button
 * text, add a received line or swap the calendar in. The controls must exist before the model is
 * initialised, and the model must go before the controls do.
 */
#include "ui/link/ComtestWnd.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "app/ZarnApp.h"
#include "ui/QtWndTimers.h"
#include "ui/project/DialogText.h"

namespace {

// The literals in this file have to be stored as UTF-8, or the Chinese captions come out garbled.
QString U(const char* pszUtf8) {
    return QString::fromUtf8(pszUtf8);
}

// Both ends are included: Numbers(0, 10) gives eleven rows whose index equals the number, while
// Numbers(1, 4) gives four rows where "1" has index 0. UpdateData passes the index and not the
// text, so the two cases differ by one in the model. A last value below the first gives an empty
// list.
QStringList Numbers(int nFirst, int nLast) {
    QStringList rows;
    for (int i = nFirst; i <= nLast; ++i)
        rows << QString::number(i);
    return rows;
}

}  // namespace

CComtestWnd::CComtestWnd(QWidget* pParent, CWndTimers* pTimers) : QDialog(pParent) {
    // Timers passed in stay the caller's and must outlive the window. Own timers live in
    // m_pOwnTimers, which is declared before m_pModel and so is destroyed after it.
    if (pTimers == nullptr) {
        m_pOwnTimers = std::make_unique<CQtWndTimers>();
        pTimers = m_pOwnTimers.get();
    }
    m_pModel = std::make_unique<CComtestModel>(*this, *pTimers);
    setWindowTitle(U("通讯调试"));
    setObjectName(QString::number(CComtestModel::IDD));
    // Build has to come before OnInitDialog, because UpdateData dereferences combos and delay
    // edits without a null check. The connections made in Build look up m_pModel only when a
    // signal arrives.
    Build();
    m_pModel->OnInitDialog();
}

CComtestWnd::~CComtestWnd() {
    // The model leaves the application and stops its timer while the controls still exist.
    m_pModel.reset();
}

// Returns null for an id that was not registered, where operator[] would insert an empty entry.
QWidget* CComtestWnd::GetDlgItem(int nId) const {
    const auto it = m_controls.find(nId);
    return it == m_controls.end() ? nullptr : it->second;
}

// qobject_cast gives null both for an unknown id and for a control of another class, so Button,
// Combo and Edit each answer only for their own kind.
QPushButton* CComtestWnd::Button(int nId) const {
    return qobject_cast<QPushButton*>(GetDlgItem(nId));
}

QComboBox* CComtestWnd::Combo(int nId) const {
    return qobject_cast<QComboBox*>(GetDlgItem(nId));
}

QLineEdit* CComtestWnd::Edit(int nId) const {
    return qobject_cast<QLineEdit*>(GetDlgItem(nId));
}

// Creates a button and registers it under nId. A null handler leaves it without a connection. The
// parent given here is provisional: adding the button to a group box's layout moves it into that
// box, as happens with the edits and combos too.
QPushButton* CComtestWnd::AddButton(int nId, const char* pszTextUtf8,
                                    void (CComtestModel::*handler)()) {
    auto* pButton = new QPushButton(U(pszTextUtf8), this);
    pButton->setObjectName(QString::number(nId));
    // Push buttons in a QDialog are auto-default, so without this Enter pressed in an edit would
    // click one of them and could send a command.
    pButton->setAutoDefault(false);
    if (handler)
        connect(pButton, &QPushButton::clicked, this,
                [this, handler] { (m_pModel.get()->*handler)(); });
    m_controls[nId] = pButton;
    return pButton;
}

QLineEdit* CComtestWnd::AddEdit(int nId) {
    auto* pEdit = new QLineEdit(this);
    pEdit->setObjectName(QString::number(nId));
    m_controls[nId] = pEdit;
    return pEdit;
}

QComboBox* CComtestWnd::AddCombo(int nId, const QStringList& rows) {
    auto* pCombo = new QComboBox(this);
    pCombo->setObjectName(QString::number(nId));
    pCombo->addItems(rows);
    m_controls[nId] = pCombo;
    return pCombo;
}

// Creates the controls and connects them. It uses signals that only user action raises, namely
// activated for combos and textEdited for edits, so values written by UpdateData do not come back
// as user changes.
void CComtestWnd::Build() {
    using M = CComtestModel;
    auto* pMain = new QHBoxLayout(this);
    auto* pLeft = new QVBoxLayout;
    auto* pRight = new QVBoxLayout;
    pMain->addLayout(pLeft);
    pMain->addLayout(pRight, 1);

    // Single commands.
    auto* pCommands = new QGroupBox(U("显示屏指令"), this);
    auto* pGrid = new QGridLayout(pCommands);
    auto* pDiagnose = AddButton(1000, "通讯故障诊断", nullptr);
    pDiagnose->setEnabled(false);
    pGrid->addWidget(pDiagnose, 0, 0);
    pGrid->addWidget(AddButton(M::IDC_BUZZER_ON, "蜂鸣器打开", &M::OnBuzzerOn), 0, 1);
    pGrid->addWidget(AddButton(M::IDC_BUZZER_OFF, "蜂鸣器关闭", &M::OnBuzzerOff), 0, 2);
    pGrid->addWidget(AddButton(1334, "内存 测试", nullptr), 0, 3);
    auto* pClock = new QGroupBox(U("时钟设置"), pCommands);
    auto* pClockRow = new QHBoxLayout(pClock);
    pClockRow->addWidget(AddButton(M::IDC_CLOCK_OFF, "关闭", &M::OnClockSwitchOff));
    pClockRow->addWidget(AddButton(M::IDC_CLOCK_ON, "打开", &M::OnClockSwitchOn));
    pClockRow->addWidget(AddButton(M::IDC_SYNC_PC_TIME, "同步电脑时间", &M::OnSyncPcTime));
    pClockRow->addWidget(AddButton(M::IDC_GET_TIME, "获取时间信息", &M::OnGetTime));
    pGrid->addWidget(pClock, 1, 0, 1, 4);
    pGrid->addWidget(new QLabel(U("亮度:"), pCommands), 2, 0);
    pGrid->addWidget(AddCombo(M::IDC_BRIGHTNESS, Numbers(0, 10)), 2, 1);
    pGrid->addWidget(AddButton(M::IDC_SET_BRIGHTNESS, "设 置", &M::OnSetBrightness), 2, 2);
    // Row 0 is a prompt, so the horizontal display has index 1 and the vertical one index 2.
    auto* pState = AddCombo(M::IDC_DISPLAY_STATE, {U("选显示方式"), U("水平显示"), U("竖直显示")});
    connect(pState, &QComboBox::activated, this, [this] { m_pModel->OnDisplayStateChanged(); });
    pGrid->addWidget(pState, 2, 3);
    pGrid->addWidget(AddButton(M::IDC_VGA_AV, "VGA_AV画面", &M::OnVgaAvScreen), 3, 0);
    pGrid->addWidget(AddButton(M::IDC_ARM, "ARM画面", &M::OnArmScreen), 3, 1);
    pGrid->addWidget(new QLabel(U("视频端子"), pCommands), 4, 0);
    auto* pTerminal = AddCombo(M::IDC_VIDEO_TERMINAL, Numbers(1, 4));
    connect(pTerminal, &QComboBox::activated, this, [this] { m_pModel->OnVideoTerminalChanged(); });
    pGrid->addWidget(pTerminal, 4, 1);
    pGrid->addWidget(AddButton(M::IDC_VIDEO_CHANNEL, "选视频通道", &M::OnSelectVideoChannel), 4, 2);
    pGrid->addWidget(AddButton(M::IDC_TOUCH_CALIBRATE, "触摸屏校准", &M::OnTouchCalibrate), 5, 0);
    pGrid->addWidget(AddButton(M::IDC_LIST_SD, "SD目录文件", &M::OnListSdFiles), 5, 1);
    pGrid->addWidget(AddButton(M::IDC_LIST_UDISK, "U盘目录文件", &M::OnListUDiskFiles), 5, 2);
    pGrid->addWidget(AddButton(M::IDC_RECEIVE_CLEAR, "接收清零", &M::OnReceiveClear), 5, 3);
    pGrid->addWidget(new QLabel(U("参数:"), pCommands), 6, 0);
    pGrid->addWidget(AddCombo(M::IDC_PARAM_TYPE, Numbers(0, 10)), 6, 1);
    pGrid->addWidget(AddEdit(M::IDC_PARAM_TEXT), 6, 2);
    pGrid->addWidget(AddButton(M::IDC_SET_PARAM, "设 置", &M::OnSetParam), 6, 3);
    pGrid->addWidget(new QLabel(U("字符串:"), pCommands), 7, 0);
    pGrid->addWidget(AddEdit(M::IDC_STRING_FIELD), 7, 1, 1, 3);
    pGrid->addWidget(AddButton(M::IDC_DOWNLOAD_UNICODE, "下载UNICODE", &M::OnDownloadUnicode), 8,
                     0);
    pGrid->addWidget(AddButton(M::IDC_CYCLE_DISPLAY, "循环显示", &M::OnCycleDisplay), 8, 1);
    pGrid->addWidget(AddButton(M::IDC_INDEPENDENT_DISPLAY, "独立显示", &M::OnIndependentDisplay), 8,
                     2);
    pLeft->addWidget(pCommands);

    // The 485 polling settings: every change is stored.
    auto* p485 = new QGroupBox(U("485数据轮询"), this);
    auto* p485Grid = new QGridLayout(p485);
    p485Grid->addWidget(new QLabel(U("波特率:"), p485), 0, 0);
    // Starts empty; UpdateData(FALSE) fills it from the model's m_arr485BaudRows.
    auto* pBaud = AddCombo(M::IDC_485_BAUD, {});
    connect(pBaud, &QComboBox::activated, this, [this] { m_pModel->On485BaudChanged(); });
    p485Grid->addWidget(pBaud, 0, 1, 1, 3);
    // Six command and delay pairs. The command ids must be consecutive from IDC_485_CMD1, while
    // the delay ids come from the k485DelayIds table; UpdateData relies on the same scheme. Grid
    // row 0 holds the baud rate, so i = 0 lands in row 1 and is labelled 指令1.
    for (int i = 0; i < 6; ++i) {
        p485Grid->addWidget(new QLabel(U("指令%1:").arg(i + 1), p485), i + 1, 0);
        QLineEdit* pCmd = AddEdit(M::IDC_485_CMD1 + i);
        QLineEdit* pDelay = AddEdit(M::k485DelayIds[i]);
        for (QLineEdit* pEdit : {pCmd, pDelay})
            connect(pEdit, &QLineEdit::textEdited, this, [this] { m_pModel->On485FieldChanged(); });
        p485Grid->addWidget(pCmd, i + 1, 1);
        p485Grid->addWidget(new QLabel(U("延时(*0.5秒):"), p485), i + 1, 2);
        p485Grid->addWidget(pDelay, i + 1, 3);
    }
    pLeft->addWidget(p485);

    // Hex text.
    auto* pHex = new QGroupBox(U("发送数据"), this);
    auto* pHexGrid = new QGridLayout(pHex);
    QLineEdit* pHexText = AddEdit(M::IDC_HEX_TEXT);
    connect(pHexText, &QLineEdit::textEdited, this, [this] { m_pModel->OnHexTextChanged(); });
    pHexGrid->addWidget(pHexText, 0, 0, 1, 4);
    // The row order is the meaning of m_iCheckKind: 0 none, 1 checksum, 2 CRC. Inserting a row
    // would shift the values the model sees.
    pHexGrid->addWidget(AddCombo(M::IDC_CHECK_KIND, {U("无"), U("校验和"), U("CRC校验")}), 1, 0);
    QLineEdit* pCheck = AddEdit(M::IDC_CHECK_TEXT);
    pCheck->setReadOnly(true);
    pHexGrid->addWidget(pCheck, 1, 1);
    pHexGrid->addWidget(new QLabel(U("发送的字符数："), pHex), 1, 2);
    QLineEdit* pCount = AddEdit(M::IDC_COUNT_TEXT);
    pCount->setReadOnly(true);
    pHexGrid->addWidget(pCount, 1, 3);
    pHexGrid->addWidget(AddButton(M::IDC_SEND_HEX, "发  送", &M::OnSendHex), 2, 0);
    pHexGrid->addWidget(AddButton(M::IDC_SEND_TEST_DATA, "发送测试数据", &M::OnSendTestData), 2, 1);
    pHexGrid->addWidget(AddButton(M::IDC_CLEAR_HEX, "清  空", &M::OnClearHex), 2, 2);
    pHexGrid->addWidget(AddButton(M::IDC_SEND_CMD_FILE, "发文件", &M::OnSendCmdFile), 2, 3);
    pHexGrid->addWidget(AddButton(1340, "复 制", nullptr), 3, 0);
    pRight->addWidget(pHex);

    // Receiving.
    auto* pRx = new QGroupBox(U("接收数据"), this);
    auto* pRxGrid = new QGridLayout(pRx);
    // Created directly because the Add helpers cover only buttons, edits and combos, so its id has
    // to be registered by hand; the calendar below is treated the same way.
    m_pRxList = new QListWidget(pRx);
    m_pRxList->setObjectName(QString::number(M::IDC_RX_LIST));
    m_controls[M::IDC_RX_LIST] = m_pRxList;
    pRxGrid->addWidget(m_pRxList, 0, 0, 1, 4);
    pRxGrid->addWidget(new QLabel(U("接收串口数据:"), pRx), 1, 0);
    QLineEdit* pTotal = AddEdit(M::IDC_RX_TOTAL);
    pTotal->setReadOnly(true);
    pRxGrid->addWidget(pTotal, 1, 1);
    pRxGrid->addWidget(AddButton(M::IDC_RECEIVE_PICTURE, "接收显示屏图片BIN", &M::OnReceivePicture),
                       2, 0);
    pRxGrid->addWidget(AddEdit(M::IDC_PICTURE_FILE), 2, 1, 1, 2);
    pRxGrid->addWidget(AddButton(M::IDC_BIN_TO_BMP, "转为BMP文件", &M::OnBinToBmp), 2, 3);
    pRxGrid->addWidget(new QLabel(U("日志:"), pRx), 3, 0);
    QLineEdit* pStart = AddEdit(M::IDC_START_DATE);
    QLineEdit* pEnd = AddEdit(M::IDC_END_DATE);
    // QLineEdit has no signal for gaining focus, so eventFilter watches both date edits for it.
    pStart->installEventFilter(this);
    pEnd->installEventFilter(this);
    pRxGrid->addWidget(pStart, 3, 1);
    pRxGrid->addWidget(pEnd, 3, 2);
    pRxGrid->addWidget(AddButton(M::IDC_LOG_QUERY, " 获 取", &M::OnLogQuery), 3, 3);
    m_pCalendar = new QCalendarWidget(this);
    m_pCalendar->setObjectName(QString::number(M::IDC_CALENDAR));
    // Stays hidden until ShowCalendar(TRUE).
    m_pCalendar->hide();
    connect(m_pCalendar, &QCalendarWidget::clicked, this, [this](QDate date) {
        m_pModel->OnDateSelected(date.year(), date.month(), date.day());
    });
    m_controls[M::IDC_CALENDAR] = m_pCalendar;
    pRxGrid->addWidget(m_pCalendar, 4, 0, 1, 4);
    pRight->addWidget(pRx, 1);
}

// Reports focus entering the start or end date edit to the model with that edit's id. The event is
// then passed on to the base class, so the edit still takes the focus as usual.
bool CComtestWnd::eventFilter(QObject* pWatched, QEvent* pEvent) {
    if (pEvent->type() == QEvent::FocusIn) {
        for (int nId : {CComtestModel::IDC_START_DATE, CComtestModel::IDC_END_DATE})
            if (pWatched == GetDlgItem(nId))
                m_pModel->OnDateEditFocus(nId);
    }
    return QDialog::eventFilter(pWatched, pEvent);
}

// Leaves *pOut as it was when nId is not a line edit.
void CComtestWnd::ReadText(int nId, CString* pOut) const {
    if (QLineEdit* pEdit = Edit(nId))
        ui::ReadGbk(pEdit->text(), pOut);
}

void CComtestWnd::WriteText(int nId, const CString& str) {
    if (QLineEdit* pEdit = Edit(nId)) {
        // setText emits textChanged; blocking it keeps a refresh from the model from being
        // announced as an edit.
        const QSignalBlocker block(pEdit);
        pEdit->setText(ui::ToQt(str));
    }
}

// TRUE copies the controls into the model, FALSE the model into the controls. The two tables pair
// an id with a model member and serve both directions, so a new plain text or index field needs
// just one entry; the 485 commands and delays are handled in their own loops.
void CComtestWnd::UpdateData(BOOL bSaveAndValidate) {
    using M = CComtestModel;
    CComtestModel& m = *m_pModel;
    struct TextField {
        int nId;
        CString* pValue;
    };
    const TextField texts[] = {
        {M::IDC_HEX_TEXT, &m.m_strHexText},     {M::IDC_CHECK_TEXT, &m.m_strCheckText},
        {M::IDC_COUNT_TEXT, &m.m_strCountText}, {M::IDC_STRING_FIELD, &m.m_strField},
        {M::IDC_PARAM_TEXT, &m.m_strParamText}, {M::IDC_START_DATE, &m.m_strStartDate},
        {M::IDC_PICTURE_FILE, &m.m_strPicFile}, {M::IDC_END_DATE, &m.m_strEndDate},
        {M::IDC_RX_TOTAL, &m.m_strRxTotalText},
    };
    struct IndexField {
        int nId;
        int* pValue;
    };
    const IndexField indices[] = {
        {M::IDC_DISPLAY_STATE, &m.m_iDisplayState}, {M::IDC_VIDEO_TERMINAL, &m.m_iVideoTerminal},
        {M::IDC_BRIGHTNESS, &m.m_iBrightness},      {M::IDC_PARAM_TYPE, &m.m_iParamType},
        {M::IDC_485_BAUD, &m.m_i485Baud},           {M::IDC_CHECK_KIND, &m.m_iCheckKind},
    };
    if (bSaveAndValidate) {
        for (const TextField& field : texts)
            ReadText(field.nId, field.pValue);
        for (int i = 0; i < 6; ++i) {
            ReadText(M::IDC_485_CMD1 + i, &m.m_str485Cmd[i]);
            // Text that is not a whole number, an empty edit included, becomes 0: " 12 " gives 12,
            // "1.5" gives 0.
            m.m_n485Delay[i] = Edit(M::k485DelayIds[i])->text().trimmed().toInt();
        }
        for (const IndexField& field : indices)
            *field.pValue = Combo(field.nId)->currentIndex();
        return;
    }
    // The baud rows are rebuilt before the indices are written, because clear() drops the
    // selection and the range check below needs the new row count. The blocker's scope ends with
    // the refill.
    QComboBox* pBaud = Combo(M::IDC_485_BAUD);
    {
        const QSignalBlocker block(pBaud);
        pBaud->clear();
        for (int i = 0; i < m.m_arr485BaudRows.GetSize(); ++i)
            pBaud->addItem(ui::ToQt(m.m_arr485BaudRows[i]));
    }
    for (const TextField& field : texts)
        WriteText(field.nId, *field.pValue);
    for (int i = 0; i < 6; ++i) {
        WriteText(M::IDC_485_CMD1 + i, m.m_str485Cmd[i]);
        WriteText(M::k485DelayIds[i], CZarnApp::IntToString(m.m_n485Delay[i]));
    }
    for (const IndexField& field : indices) {
        QComboBox* pCombo = Combo(field.nId);
        const QSignalBlocker block(pCombo);
        // An index past the last row clears the selection: 3 in the three-row check combo becomes
        // -1, while 2 is kept. A stored -1 passes through unchanged.
        pCombo->setCurrentIndex(*field.pValue < pCombo->count() ? *field.pValue : -1);
    }
}

// Works for buttons only; a text for another kind of control is dropped.
void CComtestWnd::SetDlgItemText(int nId, const std::string& textUtf8) {
    if (QPushButton* pButton = Button(nId))
        pButton->setText(QString::fromStdString(textUtf8));
}

void CComtestWnd::AddRxLine(const CString& strLine) {
    m_pRxList->addItem(ui::ToQt(strLine));
    // Keeps the newest line in view.
    m_pRxList->scrollToBottom();
}

// Swaps the calendar with a fixed set of controls: the baud combo, the first three command edits
// and the picture file edit. They are hidden, not cleared, so UpdateData still reads and writes
// them meanwhile.
void CComtestWnd::ShowCalendar(BOOL bShow) {
    using M = CComtestModel;
    // The casts and the "+ 0" make each element an int, since a braced list in a range-for needs a
    // single type.
    for (int nId : {static_cast<int>(M::IDC_485_BAUD), M::IDC_485_CMD1 + 0, M::IDC_485_CMD1 + 1,
                    M::IDC_485_CMD1 + 2, static_cast<int>(M::IDC_PICTURE_FILE)})
        GetDlgItem(nId)->setVisible(!bShow);
    m_pCalendar->setVisible(bShow);
    // eventFilter reacts to FocusIn, which an edit that already has the focus does not receive.
    if (!bShow) {
        // The next click into the date edit shows the calendar again.
        for (int nId : {M::IDC_START_DATE, M::IDC_END_DATE})
            if (GetDlgItem(nId)->hasFocus())
                GetDlgItem(nId)->clearFocus();
    }
}

// Blocks until the window is closed; the dialog, its model and its own timers are gone on return.
void RunComtestWnd(QWidget* pParent) {
    CComtestWnd dlg(pParent);
    dlg.exec();
}
