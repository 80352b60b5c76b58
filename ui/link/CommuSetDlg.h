#pragma once

#include <QDialog>
#include <map>

#include "platform/core/WinTypes.h"

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

// The link settings dialog "通讯口设置": the link type and, for it, the port or device, the
// serial rate, parity and busy check, the time-out and the character, packet or frame
// interval. Each setting but the link type is stored in the application object and written to
// the settings file the moment its control changes; OK checks the choice, takes the link type,
// applies it (opening the serial port) and closes; Cancel keeps what was stored and the link
// type as it was.
class CCommuSetDlg : public QDialog {
public:
    // Control ids, also the controls' object names ("1041").
    enum : int {
        IDC_LINK_SERIAL = 1030,
        IDC_LINK_PARALLEL = 1031,
        IDC_LINK_USB = 1057,
        IDC_LINK_CAN = 1062,
        IDC_PORT = 1041,
        IDC_PORT_LABEL = 1038,
        IDC_BAUD = 1048,
        IDC_BAUD_LABEL = 1039,
        IDC_OVERTIME = 1051,
        IDC_OVERTIME_LABEL = 1058,
        IDC_OVERTIME_UNIT = 1060,
        IDC_INTERVAL = 1050,
        IDC_INTERVAL_LABEL = 1059,
        IDC_INTERVAL_UNIT = 1061,
        IDC_CHECK_BUSY = 1088,
        IDC_PARITY = 10282,
        IDC_PARITY_LABEL = 1378,
    };

    explicit CCommuSetDlg(QWidget* pParent = nullptr);

    QWidget* GetDlgItem(int nId) const;

    // Handlers, by the controls they belong to.
    BOOL OnInitDialog();
    void OnLinkSerial();
    void OnLinkParallel();
    void OnLinkUsb();
    void OnLinkCan();
    void OnPortChanged();
    void OnParityChanged();
    void OnBaudChanged();
    void OnIntervalChanged();
    void OnOverTimeChanged();
    void OnCheckBusyChanged();
    void OnOK();
    int OnApplyLinkSettings();

    // The dialog's fields: time-out seconds, link radio (0 serial .. 3 CAN, -1 none), busy
    // check, parity index.
    int m_iOverTime = 0;
    int m_iLinkRadio = -1;
    int m_bCheckBusy = 0;
    int m_iParity = 0;

private:
    enum class Shown { Serial, Parallel, Usb, Can };

    void Build();
    void ShowFor(Shown link);
    void SelectInterval(int nValue);
    void ChooseLink(int nLinkType);
    // The link radio checked now (-1 none).
    int CheckedLink() const;

    QRadioButton* m_pLink[4] = {};
    QLabel* m_pPortLabel = nullptr;
    QComboBox* m_pPort = nullptr;
    QComboBox* m_pBaud = nullptr;
    QLineEdit* m_pOverTime = nullptr;
    QComboBox* m_pInterval = nullptr;
    QLabel* m_pIntervalLabel = nullptr;
    QLabel* m_pIntervalUnit = nullptr;
    QCheckBox* m_pCheckBusy = nullptr;
    QComboBox* m_pParity = nullptr;
    std::map<int, QWidget*> m_controls;
    bool m_bFilling = false;  // controls are being filled: their changes are not the user's
};
