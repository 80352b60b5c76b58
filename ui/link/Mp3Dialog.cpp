/*
 * Builds a list with a column of buttons and passes clicks and the selected row to the model. The
 * model owns the files; the list widget is only a copy of its rows, rebuilt by FillMp3List.
 * Starting the transfer hands over to the model and then closes the dialog as accepted.
 */
#include "ui/link/Mp3Dialog.h"

#include <QGridLayout>
#include <QListWidget>
#include <QPushButton>

#include "ui/project/DialogText.h"

CMp3Dialog::CMp3Dialog(QWidget* pParent) : QDialog(pParent) {
    setWindowTitle(QString::fromUtf8("MP3"));
    // Records a control under its numeric id, both as object name and in the map that GetDlgItem
    // searches.
    const auto named = [this](int nId, QWidget* pWidget) {
        pWidget->setObjectName(QString::number(nId));
        m_controls[nId] = pWidget;
    };
    m_pList = new QListWidget(this);
    named(IDC_LIST, m_pList);
    auto* pLayout = new QGridLayout(this);
    pLayout->addWidget(m_pList, 0, 0, 5, 1);
    const struct {
        int nId;
        const char* text;
    } buttons[] = {{IDC_ADD, "添 加"},
                   {IDC_DELETE, "删 除"},
                   {IDC_START_SEND, "开 始 传 送"},
                   {IDC_EXPORT, "导 出"},
                   {IDC_CLEAR_FILES, "清 除 文 件"}};
    int nRow = 0;
    for (const auto& b : buttons) {
        auto* pButton = new QPushButton(QString::fromUtf8(b.text), this);
        named(b.nId, pButton);
        pLayout->addWidget(pButton, nRow++, 1);
    }
    // The row is -1 when no item is current, and the model receives that value too.
    connect(m_pList, &QListWidget::currentRowChanged, this,
            [this](int nRow) { m_model.m_nSelIndex = nRow; });
    // The casts are unchecked. They rely on the loop above having registered a QPushButton under
    // each of these ids.
    connect(static_cast<QPushButton*>(GetDlgItem(IDC_ADD)), &QPushButton::clicked, this,
            [this] { OnAddFiles(); });
    // "删 除" only reads the selection.
    connect(static_cast<QPushButton*>(GetDlgItem(IDC_START_SEND)), &QPushButton::clicked, this,
            [this] { OnStartSend(); });
    connect(static_cast<QPushButton*>(GetDlgItem(IDC_EXPORT)), &QPushButton::clicked, this,
            [this] { m_model.OnMp3Export(); });
    connect(static_cast<QPushButton*>(GetDlgItem(IDC_CLEAR_FILES)), &QPushButton::clicked, this,
            [this] { m_model.OnMp3ClearFiles(); });
    FillMp3List();
}

QWidget* CMp3Dialog::GetDlgItem(int nId) const {
    const auto it = m_controls.find(nId);
    return it == m_controls.end() ? nullptr : it->second;
}

void CMp3Dialog::FillMp3List() {
    std::vector<CString> rows;
    // When the model returns false, the rows already shown stay as they are.
    if (!m_model.FillMp3List(&rows))
        return;
    m_pList->clear();
    for (const CString& row : rows)
        m_pList->addItem(ui::ToQt(row));
}

void CMp3Dialog::OnAddFiles() {
    if (m_model.OnAddFiles())
        FillMp3List();
    // Runs even when nothing was added.
    m_pList->scrollToBottom();
}

void CMp3Dialog::OnStartSend() {
    m_model.OnStartSend();
    // Accepted is what the runner in LinkWindows.cpp reports as IDOK.
    accept();
}
