/*
 * Edits the communication settings held in theApp. Build makes and connects the widgets, then
 * OnInitDialog fills them from theApp while m_bFilling holds back the change handlers. Clicking a
 * link button shows that link's parameters through ShowFor and refills what depends on the link.
 * Baud rate, timeout, interval, parity and busy check go into theApp as soon as they are edited,
 * and Cancel does not take them back. The link type waits for OnOK, which checks that a device is
 * selected and then calls OnApplyLinkSettings.
 */
#include "ui/link/CommuSetDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdlib>
#include <iterator>

#include "app/MainFrame.h"
#include "app/ZarnApp.h"
#include "link/CanAdapterList.h"
#include "link/LinkType.h"
#include "platform/comm/UsbDisplayPipe.h"
#include "platform/core/Prompt.h"

namespace {

QString Text(const char* utf8) {
    return QString::fromUtf8(utf8);
}

QString FromGbk(const CString& text) {
    return QString::fromStdString(text.ToUtf8());
}

// Puts the rows into a combo box without its change signals.
void SetRows(QComboBox* pCombo, const CStringArray& rows) {
    const QSignalBlocker block(pCombo);
    pCombo->clear();
    for (const CString& row : rows)
        pCombo->addItem(FromGbk(row));
}

// An index outside the rows, such as a stored value that is no longer listed, clears the
// selection.
void SetIndexQuietly(QComboBox* pCombo, int nIndex) {
    const QSignalBlocker block(pCombo);
    pCombo->setCurrentIndex(nIndex >= 0 && nIndex < pCombo->count() ? nIndex : -1);
}

// Does nothing when there is no main frame.
void UpdateStatus() {
    if (CMainFrame* pFrame = theApp.GetMainFrame())
        pFrame->UpdateCommStatus();
}

}  // namespace

CCommuSetDlg::CCommuSetDlg(QWidget* pParent) : QDialog(pParent) {
    // The order matters: OnInitDialog fills and hides widgets that Build creates.
    Build();
    OnInitDialog();
}

QWidget* CCommuSetDlg::GetDlgItem(int nId) const {
    const auto it = m_controls.find(nId);
    return it == m_controls.end() ? nullptr : it->second;
}

void CCommuSetDlg::Build() {
    setWindowTitle(Text("通讯口设置"));
    // Every widget filed here is shown or hidden by ShowFor according to its id, so one added
    // later must also go into the tables there.
    const auto named = [this](int nId, QWidget* pWidget) {
        pWidget->setObjectName(QString::number(nId));
        m_controls[nId] = pWidget;
        return pWidget;
    };

    auto* pLinks = new QGroupBox(Text("端口选择"), this);
    auto* pLinkRow = new QHBoxLayout(pLinks);
    // CheckedLink returns the position in this array and its callers compare it with the LINK_
    // values, so the order here must match those values.
    const int linkIds[4] = {IDC_LINK_SERIAL, IDC_LINK_PARALLEL, IDC_LINK_USB, IDC_LINK_CAN};
    const char* linkTexts[4] = {"串口", "并口", "USB", "CAN"};
    for (int i = 0; i < 4; ++i) {
        m_pLink[i] = new QRadioButton(Text(linkTexts[i]), pLinks);
        named(linkIds[i], m_pLink[i]);
        pLinkRow->addWidget(m_pLink[i]);
    }

    auto* pParams = new QGroupBox(Text("参数设置:"), this);
    auto* pGrid = new QGridLayout(pParams);
    m_pPortLabel = new QLabel(Text("端口选择："), pParams);
    m_pPort = new QComboBox(pParams);
    auto* pBaudLabel = new QLabel(Text("波特率："), pParams);
    m_pBaud = new QComboBox(pParams);
    auto* pOverTimeLabel = new QLabel(Text("溢出时间："), pParams);
    m_pOverTime = new QLineEdit(pParams);
    // The range is 0 to 9999 seconds. An empty field is still possible while typing, so the
    // readers check the conversion too.
    m_pOverTime->setValidator(new QIntValidator(0, 9999, m_pOverTime));
    auto* pOverTimeUnit = new QLabel(Text("秒"), pParams);
    m_pIntervalLabel = new QLabel(Text("字符间隔："), pParams);
    m_pInterval = new QComboBox(pParams);
    m_pIntervalUnit = new QLabel(Text("微秒"), pParams);
    m_pCheckBusy = new QCheckBox(Text("判断忙闲"), pParams);
    auto* pParityLabel = new QLabel(Text("校验位："), pParams);
    m_pParity = new QComboBox(pParams);
    // The row number itself is stored as the parity, so 奇校验 is stored as 1; reordering the rows
    // would change the meaning of saved settings.
    for (const char* text : {"无校验", "奇校验", "偶校验", "强制1", "强制0"})
        m_pParity->addItem(Text(text));

    named(IDC_PORT_LABEL, m_pPortLabel);
    named(IDC_PORT, m_pPort);
    named(IDC_BAUD_LABEL, pBaudLabel);
    named(IDC_BAUD, m_pBaud);
    named(IDC_OVERTIME_LABEL, pOverTimeLabel);
    named(IDC_OVERTIME, m_pOverTime);
    named(IDC_OVERTIME_UNIT, pOverTimeUnit);
    named(IDC_INTERVAL_LABEL, m_pIntervalLabel);
    named(IDC_INTERVAL, m_pInterval);
    named(IDC_INTERVAL_UNIT, m_pIntervalUnit);
    named(IDC_CHECK_BUSY, m_pCheckBusy);
    named(IDC_PARITY_LABEL, pParityLabel);
    named(IDC_PARITY, m_pParity);

    pGrid->addWidget(m_pPortLabel, 0, 0);
    pGrid->addWidget(m_pPort, 0, 1);
    pGrid->addWidget(pBaudLabel, 1, 0);
    pGrid->addWidget(m_pBaud, 1, 1);
    pGrid->addWidget(pOverTimeLabel, 2, 0);
    pGrid->addWidget(m_pOverTime, 2, 1);
    pGrid->addWidget(pOverTimeUnit, 2, 2);
    pGrid->addWidget(m_pIntervalLabel, 3, 0);
    pGrid->addWidget(m_pInterval, 3, 1);
    pGrid->addWidget(m_pIntervalUnit, 3, 2);
    pGrid->addWidget(pParityLabel, 4, 0);
    pGrid->addWidget(m_pParity, 4, 1);
    pGrid->addWidget(m_pCheckBusy, 5, 1);

    auto* pButtons = new QDialogButtonBox(this);
    pButtons->addButton(Text("确定"), QDialogButtonBox::AcceptRole);
    pButtons->addButton(Text("取消"), QDialogButtonBox::RejectRole);

    auto* pLayout = new QVBoxLayout(this);
    pLayout->addWidget(pLinks);
    pLayout->addWidget(pParams);
    pLayout->addWidget(pButtons);

    // clicked fires only for the user's action, so setChecked in OnInitDialog does not run these
    // handlers, and neither does the button that loses its check.
    connect(m_pLink[0], &QAbstractButton::clicked, this, [this] {
        ChooseLink(LINK_SERIAL);
        OnLinkSerial();
    });
    connect(m_pLink[1], &QAbstractButton::clicked, this, [this] {
        ChooseLink(LINK_PARALLEL);
        OnLinkParallel();
    });
    connect(m_pLink[2], &QAbstractButton::clicked, this, [this] {
        ChooseLink(LINK_USB);
        OnLinkUsb();
    });
    connect(m_pLink[3], &QAbstractButton::clicked, this, [this] {
        ChooseLink(LINK_CAN);
        OnLinkCan();
    });
    connect(m_pPort, &QComboBox::currentIndexChanged, this, [this] { OnPortChanged(); });
    connect(m_pParity, &QComboBox::currentIndexChanged, this, [this] { OnParityChanged(); });
    connect(m_pBaud, &QComboBox::currentIndexChanged, this, [this] { OnBaudChanged(); });
    connect(m_pInterval, &QComboBox::currentIndexChanged, this, [this] { OnIntervalChanged(); });
    connect(m_pOverTime, &QLineEdit::textChanged, this, [this] { OnOverTimeChanged(); });
    connect(m_pCheckBusy, &QCheckBox::toggled, this, [this] { OnCheckBusyChanged(); });
    // Goes to OnOK and not straight to accept, so that a failed check can keep the dialog open.
    connect(pButtons, &QDialogButtonBox::accepted, this, [this] { OnOK(); });
    connect(pButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

BOOL CCommuSetDlg::OnInitDialog() {
    // The timeout field is set without a signal blocker, so this flag is what stops
    // OnOverTimeChanged from saving the settings during the fill.
    m_bFilling = true;
    const int* pRates = theApp.GetBaudTable();
    CStringArray rows;
    const int nRates = theApp.GetBaudRowCount();
    for (int i = 0; i < nRates; ++i) {
        CString rate;
        rate.Format("%d", pRates[i]);
        rows.Add(rate);
    }
    SetRows(m_pBaud, rows);

    rows.RemoveAll();
    int nSel = -1;
    theApp.EnumComPorts(rows, &nSel);
    SetRows(m_pPort, rows);
    SetIndexQuietly(m_pPort, nSel);

    rows.RemoveAll();
    // The rows run from 0 to 99, so a row's index is the interval itself; SelectInterval and the
    // code that stores it rely on this.
    for (int i = 0; i < 100; ++i) {
        CString interval;
        interval.Format("%d", i);
        rows.Add(interval);
    }
    SetRows(m_pInterval, rows);
    SetIndexQuietly(m_pBaud, theApp.FindBaudIndex(theApp.m_iBaudRate));
    SelectInterval(theApp.m_iCharInterval);

    m_iOverTime = theApp.m_iOverTime;
    // A stored type outside 0 to 3 becomes -1: no button is checked and no parameters are shown
    // until the user picks a link.
    m_iLinkRadio = (theApp.m_iLinkType >= 0 && theApp.m_iLinkType <= 3) ? theApp.m_iLinkType : -1;
    m_bCheckBusy = theApp.m_bCheckBusy;
    m_iParity = theApp.m_iParity;
    m_pOverTime->setText(QString::number(m_iOverTime));
    for (int i = 0; i < 4; ++i)
        m_pLink[i]->setChecked(i == m_iLinkRadio);
    {
        const QSignalBlocker block(m_pCheckBusy);
        m_pCheckBusy->setChecked(m_bCheckBusy != 0);
    }
    SetIndexQuietly(m_pParity, m_iParity);

    // Start with only the link buttons visible; ShowFor brings back what the chosen link needs.
    for (const auto& [nId, pWidget] : m_controls)
        if (nId != IDC_LINK_SERIAL && nId != IDC_LINK_PARALLEL && nId != IDC_LINK_USB &&
            nId != IDC_LINK_CAN)
            pWidget->hide();
    m_pPortLabel->setText(Text("端口选择"));
    m_bFilling = false;
    // Serial and parallel need only ShowFor, because the ports and the character interval are
    // already filled in. USB and CAN run their full handlers, which replace the ports with
    // devices; for CAN this can bring up the message about a missing adapter while the dialog is
    // being constructed.
    switch (m_iLinkRadio) {
        case LINK_SERIAL:
            ShowFor(Shown::Serial);
            break;
        case LINK_PARALLEL:
            ShowFor(Shown::Parallel);
            break;
        case LINK_USB:
            OnLinkUsb();
            break;
        case LINK_CAN:
            OnLinkCan();
            break;
        default:
            break;
    }
    return TRUE;
}

// Picks the table of control ids for the link, then walks all registered controls and shows those
// in the table and hides the rest. For Parallel that leaves the timeout and interval rows, with
// port, baud rate, parity and busy check hidden.
void CCommuSetDlg::ShowFor(Shown link) {
    static const int kSerial[] = {IDC_PORT,          IDC_PORT_LABEL, IDC_BAUD,
                                  IDC_BAUD_LABEL,    IDC_OVERTIME,   IDC_OVERTIME_LABEL,
                                  IDC_OVERTIME_UNIT, IDC_INTERVAL,   IDC_INTERVAL_LABEL,
                                  IDC_INTERVAL_UNIT, IDC_CHECK_BUSY, IDC_PARITY,
                                  IDC_PARITY_LABEL};
    static const int kParallel[] = {IDC_OVERTIME, IDC_OVERTIME_LABEL, IDC_OVERTIME_UNIT,
                                    IDC_INTERVAL, IDC_INTERVAL_LABEL, IDC_INTERVAL_UNIT};
    static const int kUsb[] = {IDC_PORT, IDC_PORT_LABEL, IDC_INTERVAL, IDC_INTERVAL_LABEL};
    static const int kCan[] = {IDC_PORT, IDC_PORT_LABEL, IDC_INTERVAL, IDC_INTERVAL_LABEL,
                               IDC_INTERVAL_UNIT};
    // Begin and end must always be switched together, as std::find runs between them; the serial
    // table is the starting choice.
    const int* pBegin = kSerial;
    const int* pEnd = std::end(kSerial);
    switch (link) {
        case Shown::Serial:
            break;
        case Shown::Parallel:
            pBegin = kParallel;
            pEnd = std::end(kParallel);
            break;
        case Shown::Usb:
            pBegin = kUsb;
            pEnd = std::end(kUsb);
            break;
        case Shown::Can:
            pBegin = kCan;
            pEnd = std::end(kCan);
            break;
    }
    for (const auto& [nId, pWidget] : m_controls) {
        // The link buttons are in no table and would be hidden without this skip, leaving no way
        // to change the link.
        if (nId == IDC_LINK_SERIAL || nId == IDC_LINK_PARALLEL || nId == IDC_LINK_USB ||
            nId == IDC_LINK_CAN)
            continue;
        pWidget->setVisible(std::find(pBegin, pEnd, nId) != pEnd);
    }
    const bool bDevice = link == Shown::Usb || link == Shown::Can;
    m_pPortLabel->setText(Text(bDevice ? "设备选择" : "端口选择"));
    m_pIntervalLabel->setText(Text(link == Shown::Can ? "帧间隔" : "字符间隔"));
    // CAN counts its interval in milliseconds between frames, the others in microseconds between
    // characters. The USB table leaves the unit label out, so the text set for it is not seen.
    m_pIntervalUnit->setText(Text(link == Shown::Can ? "毫秒" : "微秒"));
}

// Value and row are the same number: 25 selects row 25, while 100 or more selects nothing, and the
// code that stores the interval skips an empty selection.
void CCommuSetDlg::SelectInterval(int nValue) {
    SetIndexQuietly(m_pInterval, nValue);
}

// -1 when no button is checked, which matches none of the link types.
int CCommuSetDlg::CheckedLink() const {
    for (int i = 0; i < 4; ++i)
        if (m_pLink[i]->isChecked())
            return i;
    return -1;
}

void CCommuSetDlg::ChooseLink(int nLinkType) {
    // Only OK takes the link type (OnApplyLinkSettings): Cancel leaves the stored one.
    m_iLinkRadio = nLinkType;
}

void CCommuSetDlg::OnLinkSerial() {
    ShowFor(Shown::Serial);
    // USB keeps an interval of its own, so coming back from it has to put the shared character
    // interval into the field again.
    SelectInterval(theApp.m_iCharInterval);
    CStringArray rows;
    int nSel = -1;
    // The port box may still hold USB or CAN devices from another link, so the serial ports are
    // listed afresh.
    theApp.EnumComPorts(rows, &nSel);
    SetRows(m_pPort, rows);
    SetIndexQuietly(m_pPort, nSel);
}

void CCommuSetDlg::OnLinkParallel() {
    ShowFor(Shown::Parallel);
    SelectInterval(theApp.m_iCharInterval);
}

void CCommuSetDlg::OnLinkUsb() {
    ShowFor(Shown::Usb);
    SelectInterval(theApp.m_iUsbInterval);
    // Has to run before m_arrUsbPaths is read below, as the rows are made from that array.
    theApp.SelectUsbDevice(FALSE);
    // Only the list is wanted here; the pipe opens again for a send.
    theApp.m_hUsbDevice.reset();
    CStringArray rows;
    // Row i stands for m_arrUsbPaths[i], though the name counts from 1: usb-lcd1 is path 0.
    // OnPortChanged and OnApplyLinkSettings depend on this match.
    for (int i = 0; i < theApp.m_arrUsbPaths.GetSize(); ++i) {
        CString name;
        name.Format("usb-lcd%d", i + 1);
        rows.Add(name);
    }
    SetRows(m_pPort, rows);
    // The first device is selected quietly, so its path is not stored yet; OnApplyLinkSettings
    // does that on OK.
    SetIndexQuietly(m_pPort, rows.IsEmpty() ? -1 : 0);
}

void CCommuSetDlg::OnLinkCan() {
    ShowFor(Shown::Can);
    SelectInterval(theApp.m_iCharInterval);
    CStringArray rows;
    ListCanAdapters(rows, 4);
    SetRows(m_pPort, rows);
    SetIndexQuietly(m_pPort, rows.IsEmpty() ? -1 : 0);
    // The dialog stays usable after the message, but OnOK refuses CAN as long as no device is
    // selected.
    if (rows.IsEmpty())
        AfxMessageBox(u8"没有找到usb-can设备");
}

void CCommuSetDlg::OnPortChanged() {
    if (m_bFilling)
        return;
    const int nIndex = m_pPort->currentIndex();
    // The same box lists serial ports or devices, so the checked link decides how its row is read.
    switch (CheckedLink()) {
        case LINK_SERIAL: {
            const QString text = m_pPort->currentText();
            if (!text.startsWith(QLatin1String("COM")))
                return;
            // The number follows the three letters: COM12 gives 12. atoi stops at the first
            // character that is not a digit, so text after the number does no harm.
            theApp.m_iComPort = std::atoi(text.mid(3).toLatin1().constData());
            theApp.SaveConf();
            break;
        }
        case LINK_USB:
            // The bounds check covers both an empty selection (-1) and a row beyond the known
            // paths.
            if (nIndex >= 0 && nIndex < theApp.m_arrUsbPaths.GetSize())
                theApp.m_strUsbPath = theApp.m_arrUsbPaths[nIndex];
            break;
        default:
            break;
    }
}

void CCommuSetDlg::OnParityChanged() {
    // An empty selection is not stored, so the last valid parity stays.
    if (m_bFilling || m_pParity->currentIndex() < 0)
        return;
    m_iParity = m_pParity->currentIndex();
    theApp.m_iParity = m_iParity;
    theApp.SaveConf();
}

void CCommuSetDlg::OnBaudChanged() {
    const int nRate = theApp.GetBaudRateAt(m_pBaud->currentIndex());
    // A row that yields no positive rate leaves the stored one unchanged.
    if (m_bFilling || nRate <= 0)
        return;
    theApp.m_iBaudRate = nRate;
    theApp.SaveConf();
    // The rate has changed at once, not on OK, so the main frame's status is refreshed here as
    // well.
    UpdateStatus();
}

void CCommuSetDlg::OnIntervalChanged() {
    const int nInterval = m_pInterval->currentIndex();
    if (m_bFilling || nInterval < 0)
        return;
    // USB has its own interval; serial, parallel and CAN share m_iCharInterval, so setting it for
    // one of them changes it for the others.
    if (CheckedLink() == LINK_USB)
        theApp.m_iUsbInterval = nInterval;
    else
        theApp.m_iCharInterval = nInterval;
    theApp.SaveConf();
}

void CCommuSetDlg::OnOverTimeChanged() {
    bool bOk = false;
    const int nSeconds = m_pOverTime->text().toInt(&bOk);
    // Runs at every keystroke. An empty field does not convert and is skipped, so clearing it to
    // type a new number keeps the last value; typing 15 stores 1 and then 15.
    if (m_bFilling || !bOk)
        return;
    m_iOverTime = nSeconds;
    theApp.m_iOverTime = nSeconds;
    theApp.SaveConf();
}

void CCommuSetDlg::OnCheckBusyChanged() {
    if (m_bFilling)
        return;
    m_bCheckBusy = m_pCheckBusy->isChecked() ? 1 : 0;
    theApp.m_bCheckBusy = m_bCheckBusy;
    theApp.SaveConf();
}

void CCommuSetDlg::OnOK() {
    // The widgets are read into the members first, and theApp is left alone until the device check
    // has passed.
    m_iLinkRadio = CheckedLink();
    m_bCheckBusy = m_pCheckBusy->isChecked() ? 1 : 0;
    m_iParity = m_pParity->currentIndex();
    bool bOk = false;
    const int nSeconds = m_pOverTime->text().toInt(&bOk);
    // With text that is not a number the last valid timeout is kept.
    if (bOk)
        m_iOverTime = nSeconds;
    // USB and CAN write to a device from the list, so one must be selected. Returning without
    // accept keeps the dialog open for another choice.
    if ((m_iLinkRadio == LINK_USB || m_iLinkRadio == LINK_CAN) && m_pPort->currentIndex() < 0) {
        AfxMessageBox(u8"没有选择要写入的设备");
        return;
    }
    theApp.m_bCheckBusy = m_bCheckBusy;
    const int nInterval = m_pInterval->currentIndex();
    // Only serial and USB are handled here; OnApplyLinkSettings takes the interval for parallel
    // and CAN.
    if (nInterval >= 0) {
        if (m_iLinkRadio == LINK_SERIAL)
            theApp.m_iCharInterval = nInterval;
        else if (m_iLinkRadio == LINK_USB)
            theApp.m_iUsbInterval = nInterval;
    }
    theApp.SaveConf();
    if (!OnApplyLinkSettings())
        return;
    // Comes after the settings are applied, so that the status shows the new link type.
    UpdateStatus();
    accept();
}

// Takes the chosen link type into theApp with the values that belong to it, then saves. It works
// from m_iLinkRadio and m_iOverTime, so OnOK must have set them first. With no link chosen (-1)
// the stored type stays. The result is 1 on every path.
int CCommuSetDlg::OnApplyLinkSettings() {
    const int nInterval = m_pInterval->currentIndex();
    switch (m_iLinkRadio) {
        case LINK_SERIAL: {
            theApp.m_iLinkType = LINK_SERIAL;
            const int nRate = theApp.GetBaudRateAt(m_pBaud->currentIndex());
            if (nRate > 0)
                theApp.m_iBaudRate = nRate;
            if (nInterval >= 0)
                theApp.m_iCharInterval = nInterval;
            theApp.m_iOverTime = m_iOverTime;
            // The call passes no arguments, so the link type, rate, interval and timeout must all
            // be in theApp before it.
            theApp.OpenSerialPort();
            break;
        }
        case LINK_PARALLEL:
            theApp.m_iLinkType = LINK_PARALLEL;
            // The parallel link has no use for an open USB pipe, so the handle is let go.
            theApp.m_hUsbDevice.reset();
            if (nInterval >= 0)
                theApp.m_iCharInterval = nInterval;
            theApp.m_iOverTime = m_iOverTime;
            break;
        case LINK_USB: {
            theApp.m_iLinkType = LINK_USB;
            const int nIndex = m_pPort->currentIndex();
            // Needed even when the user never touched the list, because the row selected by
            // OnLinkUsb raised no change signal. The USB interval is not set here, as OnOK has
            // already stored it.
            if (nIndex >= 0 && nIndex < theApp.m_arrUsbPaths.GetSize())
                theApp.m_strUsbPath = theApp.m_arrUsbPaths[nIndex];
            break;
        }
        case LINK_CAN:
            theApp.m_iLinkType = LINK_CAN;
            if (nInterval >= 0)
                theApp.m_iCharInterval = nInterval;
            break;
        default:
            break;
    }
    theApp.SaveConf();
    return 1;
}
