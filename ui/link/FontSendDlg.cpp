/*
 * Shows the font sending dialog 字库 over a CFontSendModel, which holds the choices and does the
 * sending. User actions go to the model, and after a radio click UpdateControls copies the model's
 * checks, radios, kind and enabled states back to the controls. Starting the send closes the
 * dialog with the model's result.
 */
#include "ui/link/FontSendDlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "platform/core/Prompt.h"

namespace {

using M = CFontSendModel;

QString Text(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// Indexed in step with m_pChecks, the captions in Build and the flags in UpdateControls; a change
// of order must be made in all four.
constexpr int kCheckIds[5] = {M::IDC_HZK16, M::IDC_HZK24, M::IDC_HZK32, M::IDC_HIDDEN_CHECK,
                              M::IDC_VECTOR_FONT};

}  // namespace

// UpdateControls runs last so that the controls show the state the model has after OnInitDialog.
CFontSendDlg::CFontSendDlg(QWidget* pParent) : QDialog(pParent) {
    Build();
    m_model.OnInitDialog();
    UpdateControls();
}

QWidget* CFontSendDlg::GetDlgItem(int nId) const {
    const auto it = m_controls.find(nId);
    return it == m_controls.end() ? nullptr : it->second;
}

void CFontSendDlg::Build() {
    setWindowTitle(Text("字库"));
    // Files a control under its id for GetDlgItem and uses the id as object name.
    const auto named = [this](int nId, QWidget* pWidget) {
        pWidget->setObjectName(QString::number(nId));
        m_controls[nId] = pWidget;
    };

    m_pFixed = new QRadioButton(Text("固定字库"), this);
    m_pDynamic = new QRadioButton(Text("动态字库"), this);
    m_pCustom = new QRadioButton(Text("选择自定义字库"), this);
    named(M::IDC_FIXED_FONTS, m_pFixed);
    named(M::IDC_DYNAMIC_FONTS, m_pDynamic);
    named(M::IDC_CUSTOM_FONT, m_pCustom);
    auto* pGroup = new QButtonGroup(this);
    for (QRadioButton* p : {m_pFixed, m_pDynamic, m_pCustom})
        pGroup->addButton(p);

    const char* checkTexts[5] = {"HZK-16.BIN", "HZK-24.BIN", "HZK-32.BIN", "", "矢量字库.BIN"};
    for (int i = 0; i < 5; ++i) {
        m_pChecks[i] = new QCheckBox(Text(checkTexts[i]), this);
        named(kCheckIds[i], m_pChecks[i]);
    }
    // The hidden check keeps its slot and id, so the indices stay aligned and UpdateControls can
    // still write its state.
    m_pChecks[3]->hide();

    auto* pKindLabel = new QLabel(Text("种类( 0--9 ):"), this);
    named(M::IDC_KIND_LABEL, pKindLabel);
    m_pKind = new QComboBox(this);
    for (int i = 0; i <= 9; ++i)
        m_pKind->addItem(QString::number(i));
    named(M::IDC_FONT_KIND, m_pKind);

    auto* pStart = new QPushButton(Text("开 始 传 送"), this);
    auto* pExport = new QPushButton(Text("导 出"), this);
    named(M::IDC_START_SEND, pStart);
    named(M::IDC_EXPORT, pExport);

    auto* pGrid = new QGridLayout;
    pGrid->addWidget(m_pFixed, 0, 0);
    pGrid->addWidget(m_pChecks[0], 0, 1);
    pGrid->addWidget(m_pChecks[1], 0, 2);
    pGrid->addWidget(m_pChecks[2], 0, 3);
    pGrid->addWidget(m_pDynamic, 1, 0);
    pGrid->addWidget(m_pChecks[4], 1, 1);
    pGrid->addWidget(m_pCustom, 2, 0);
    pGrid->addWidget(pKindLabel, 2, 1);
    pGrid->addWidget(m_pKind, 2, 2);
    auto* pButtons = new QHBoxLayout;
    pButtons->addStretch();
    pButtons->addWidget(pStart);
    pButtons->addWidget(pExport);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addLayout(pGrid);
    pLayout->addLayout(pButtons);

    connect(m_pFixed, &QRadioButton::clicked, this, [this] {
        m_model.OnFixedFonts();
        UpdateControls();
    });
    connect(m_pDynamic, &QRadioButton::clicked, this, [this] {
        m_model.OnDynamicFonts();
        UpdateControls();
    });
    connect(m_pCustom, &QRadioButton::clicked, this, [this] {
        m_model.OnCustomFont();
        UpdateControls();
    });
    // Index 3 is left out because the hidden check takes no user input. The index is captured by
    // value, so each connection keeps its own id.
    for (int i : {0, 1, 2, 4})
        connect(m_pChecks[i], &QCheckBox::toggled, this,
                [this, i](bool bChecked) { m_model.OnFontCheck(kCheckIds[i], bChecked); });
    // Connected after the rows were added, since the first addItem already changes the current
    // index. Rows 0 to 9 make the index equal to the kind.
    connect(m_pKind, &QComboBox::currentIndexChanged, this,
            [this](int nIndex) { m_model.m_nFontKind = nIndex; });
    connect(pStart, &QPushButton::clicked, this, [this] { OnStartSend(); });
}

void CFontSendDlg::UpdateControls() {
    const int flags[5] = {m_model.m_bHzk16, m_model.m_bHzk24, m_model.m_bHzk32,
                          m_model.m_bHiddenCheck, m_model.m_bVectorFont};
    for (int i = 0; i < 5; ++i) {
        // toggled also fires on setChecked, so without the blocker a refresh would call
        // OnFontCheck as if the user had clicked.
        const QSignalBlocker block(m_pChecks[i]);
        m_pChecks[i]->setChecked(flags[i] != 0);
        // The vector font check has its own enabled flag; the other four share one.
        m_pChecks[i]->setEnabled(i == 4 ? m_model.m_bVectorCheckEnabled
                                        : m_model.m_bFixedChecksEnabled);
    }
    // 0 means selected. The radios are exclusive, so Qt ignores setChecked(false) on the checked
    // one; it goes off when another is set. If none of the three is 0, the old choice stays
    // visible. No blocker is needed, as clicked is not raised by setChecked.
    m_pFixed->setChecked(m_model.m_iFixedRadio == 0);
    m_pDynamic->setChecked(m_model.m_iDynamicRadio == 0);
    m_pCustom->setChecked(m_model.m_iCustomRadio == 0);
    {
        const QSignalBlocker block(m_pKind);
        m_pKind->setCurrentIndex(m_model.m_nFontKind);
    }
    m_pKind->setEnabled(m_model.m_bKindEnabled);
    GetDlgItem(M::IDC_KIND_LABEL)->setEnabled(m_model.m_bKindEnabled);
}

// Closes the dialog whatever the outcome; only IDOK makes exec() return Accepted.
void CFontSendDlg::OnStartSend() {
    done(m_model.OnStartSend() == IDOK ? QDialog::Accepted : QDialog::Rejected);
}
