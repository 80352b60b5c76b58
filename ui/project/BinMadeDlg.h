#pragma once

#include <QWidget>

#include "project/BinMadeModel.h"

class QLineEdit;
class QPushButton;

// The tool window's page "BIN文件数组": the type-1 value, the pair of files to merge and the
// conversion buttons. Each button writes its result before it returns.
class CBinMadeDlg : public QWidget {
public:
    explicit CBinMadeDlg(QWidget* pParent = nullptr);

    CBinMadeModel& Model() { return m_model; }

    // The buttons that read the page's fields first, as the controls call them.
    void OnBnClickedAddType1Header();
    void OnBrowseMergeFile1();
    void OnBrowseMergeFile2();

    QLineEdit* m_pType1Value = nullptr;
    QLineEdit* m_pMergeFile1 = nullptr;
    QLineEdit* m_pMergeFile2 = nullptr;
    QPushButton* m_pBrowseMerge1 = nullptr;
    QPushButton* m_pBrowseMerge2 = nullptr;
    QPushButton* m_pHexToBin = nullptr;
    QPushButton* m_p1ByteToBin = nullptr;
    QPushButton* m_p2ByteToBin = nullptr;
    QPushButton* m_p3ByteToBin = nullptr;
    QPushButton* m_p4ByteToBin = nullptr;
    QPushButton* m_p565To888 = nullptr;
    QPushButton* m_pAddType1Header = nullptr;
    QPushButton* m_pBinToArray = nullptr;
    QPushButton* m_pMergeBins = nullptr;

private:
    void Build();
    // Controls into the model (false when a path holds a character the code page cannot hold),
    // or the model into them.
    bool ReadFields();
    void ShowFields();

    CBinMadeModel m_model;
};
