/*
 * Lays out a page of file conversion buttons and passes their clicks to a model that does the
 * work. Build creates the widgets and connections, and ShowFields then fills the fields from the
 * model. Three handlers first copy the fields into the model through ReadFields and give up if
 * that fails; the two browse handlers also show the model's values again afterwards. The other
 * connected buttons call the model directly, with whatever values it already holds.
 */
#include "ui/project/BinMadeDlg.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/project/DialogText.h"

namespace {

QString Text(const char* utf8) {
    return QString::fromUtf8(utf8);
}

}  // namespace

CBinMadeDlg::CBinMadeDlg(QWidget* pParent) : QWidget(pParent) {
    // The widgets must exist before ShowFields writes the model's starting values into them.
    Build();
    ShowFields();
}

void CBinMadeDlg::Build() {
    auto* pLayout = new QVBoxLayout(this);

    auto* pConvert = new QGridLayout;
    m_pHexToBin = new QPushButton(Text("Hex转Bin"), this);
    m_p1ByteToBin = new QPushButton(Text("1Byte转Bin"), this);
    m_p2ByteToBin = new QPushButton(Text("2Byte转Bin"), this);
    m_p3ByteToBin = new QPushButton(Text("3Byte转Bin"), this);
    m_p4ByteToBin = new QPushButton(Text("4Byte转Bin"), this);
    m_p565To888 = new QPushButton(Text("16位色文件转24位色"), this);
    // These two conversions have no action: shown as they are, but not offered.
    m_p2ByteToBin->setEnabled(false);
    m_p4ByteToBin->setEnabled(false);
    pConvert->addWidget(m_pHexToBin, 0, 0);
    pConvert->addWidget(m_p565To888, 0, 1);
    pConvert->addWidget(m_p1ByteToBin, 1, 0);
    pConvert->addWidget(m_p2ByteToBin, 1, 1);
    pConvert->addWidget(m_p3ByteToBin, 2, 0);
    pConvert->addWidget(m_p4ByteToBin, 2, 1);
    pLayout->addLayout(pConvert);

    auto* pType1 = new QHBoxLayout;
    m_pType1Value = new QLineEdit(this);
    // The upper limit has nine digits and fits an int, so a number accepted here does not overflow
    // the toInt in ReadFields.
    m_pType1Value->setValidator(new QIntValidator(0, 999999999, m_pType1Value));
    m_pAddType1Header = new QPushButton(Text("类型1添加"), this);
    pType1->addWidget(new QLabel(Text("类型1值"), this));
    pType1->addWidget(m_pType1Value, 1);
    pType1->addWidget(m_pAddType1Header);
    pLayout->addLayout(pType1);

    m_pBinToArray = new QPushButton(Text("二进制文件（BIN、jpg等）文件转换为数组"), this);
    pLayout->addWidget(m_pBinToArray);

    auto* pMerge = new QGroupBox(Text("文件合并"), this);
    auto* pMergeGrid = new QGridLayout(pMerge);
    m_pMergeFile1 = new QLineEdit(pMerge);
    m_pMergeFile2 = new QLineEdit(pMerge);
    m_pBrowseMerge1 = new QPushButton(QStringLiteral("..."), pMerge);
    m_pBrowseMerge2 = new QPushButton(QStringLiteral("..."), pMerge);
    m_pMergeBins = new QPushButton(Text("合并两个Bin文件"), pMerge);
    pMergeGrid->addWidget(m_pMergeFile1, 0, 0);
    pMergeGrid->addWidget(m_pBrowseMerge1, 0, 1);
    pMergeGrid->addWidget(m_pMergeFile2, 1, 0);
    pMergeGrid->addWidget(m_pBrowseMerge2, 1, 1);
    pMergeGrid->addWidget(m_pMergeBins, 2, 0, 1, 2);
    pLayout->addWidget(pMerge);
    // Keeps the controls at the top when the page is taller than they need.
    pLayout->addStretch(1);

    // The conversions go straight to the model without ReadFields, so a path that cannot be
    // converted to the code page does not stop them.
    connect(m_pHexToBin, &QPushButton::clicked, this, [this] { m_model.OnBnClickedHexToBin(); });
    connect(m_p1ByteToBin, &QPushButton::clicked, this,
            [this] { m_model.OnBnClicked1ByteToBin(); });
    connect(m_p3ByteToBin, &QPushButton::clicked, this,
            [this] { m_model.OnBnClicked3ByteToBin(); });
    connect(m_p565To888, &QPushButton::clicked, this, [this] { m_model.OnBnClicked565To888(); });
    connect(m_pBinToArray, &QPushButton::clicked, this,
            [this] { m_model.OnBnClickedBinToArray(); });
    // This button and the two browse buttons go through the page's own handlers, because the model
    // needs the current fields first.
    connect(m_pAddType1Header, &QPushButton::clicked, this,
            [this] { OnBnClickedAddType1Header(); });
    connect(m_pBrowseMerge1, &QPushButton::clicked, this, [this] { OnBrowseMergeFile1(); });
    connect(m_pBrowseMerge2, &QPushButton::clicked, this, [this] { OnBrowseMergeFile2(); });
    // The merge takes the paths as the fields were last read.
    connect(m_pMergeBins, &QPushButton::clicked, this, [this] { m_model.OnBnClickedMergeBins(); });
}

bool CBinMadeDlg::ReadFields() {
    // Both paths are converted into locals before the model is touched. If either fails, the model
    // keeps all three old values instead of a mix of old and new.
    CString strFile1;
    CString strFile2;
    if (!ui::ReadGbk(m_pMergeFile1->text(), &strFile1) ||
        !ui::ReadGbk(m_pMergeFile2->text(), &strFile2))
        return false;
    // An empty field gives 0, because toInt returns 0 for text that is not a number.
    m_model.m_iType1Value = m_pType1Value->text().toInt();
    m_model.m_strMergeFile1 = strFile1;
    m_model.m_strMergeFile2 = strFile2;
    return true;
}

// Overwrites all three fields, so typed text that has not been read into the model is lost here.
// The browse handlers therefore call ReadFields first.
void CBinMadeDlg::ShowFields() {
    m_pType1Value->setText(QString::number(m_model.m_iType1Value));
    m_pMergeFile1->setText(ui::ToQt(m_model.m_strMergeFile1));
    m_pMergeFile2->setText(ui::ToQt(m_model.m_strMergeFile2));
}

void CBinMadeDlg::OnBnClickedAddType1Header() {
    if (!ReadFields())
        return;
    // The fields are not shown again here, unlike after browsing, so they keep the text as the
    // user typed it.
    m_model.OnBnClickedAddType1Header();
}

void CBinMadeDlg::OnBrowseMergeFile1() {
    if (!ReadFields())
        return;
    // Works on the fields just read, so choosing the first file keeps a second path or a type-1
    // value typed by hand when ShowFields rewrites the page.
    m_model.OnBrowseMergeFile1();
    ShowFields();
}

void CBinMadeDlg::OnBrowseMergeFile2() {
    // Both paths are checked here as well, so an unconvertible first path also stops the browsing
    // for the second file.
    if (!ReadFields())
        return;
    m_model.OnBrowseMergeFile2();
    ShowFields();
}
