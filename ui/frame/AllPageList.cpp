/*
 * Builds the navigation bar's widgets and keeps them in step with m_model. User signals reach the
 * On handlers, which pass rows or GBK text to the model, and the Show and Fill methods copy the
 * model's rows back into the widgets. Guarded pointers record the active canvas and the canvas
 * each control list was made from, so that FollowActivePage can drop rows of another page. Combo
 * boxes are refilled under a QSignalBlocker, so that code changes don't pass for the user's
 * choices.
 */
#include "ui/frame/AllPageList.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "app/CommandIds.h"
#include "app/MainFrame.h"
#include "app/ZarnApp.h"
#include "ui/project/CtrlFuncsDlg.h"
#include "ui/project/DialogText.h"

namespace {

QString Text(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// The control list is filled when it drops down, from the page as it is then.
class DropDownCombo : public QComboBox {
public:
    DropDownCombo(QWidget* pParent, std::function<void()> onDropDown)
        : QComboBox(pParent), m_onDropDown(std::move(onDropDown)) {}
    // The callback has to run before the base call, because the popup shows the items present at
    // that moment.
    void showPopup() override {
        m_onDropDown();
        QComboBox::showPopup();
    }

private:
    std::function<void()> m_onDropDown;
};

// Returns the pointer it was given, so that a widget can be created, named and stored in one
// expression; id 1567 gives the name "ctrl1567".
template <typename T>
T* Named(T* p, int nId) {
    p->setObjectName(QStringLiteral("ctrl%1").arg(nId));
    return p;
}

// Compares the whole text, case included. The first of several equal rows wins, and -1 means that
// none matches.
int FindRow(const QListWidget* pList, const QString& text) {
    for (int i = 0; i < pList->count(); ++i)
        if (pList->item(i)->text() == text)
            return i;
    return -1;
}

}  // namespace

// Both arrays are indexed by the parameter row. The ids follow no fixed step (row 0 has label 1619
// and edit 1620, row 1 has label 1622 and edit 1621), so they are looked up and not computed.
const int AllPageList::m_idParamLabel[kParamRows] = {1619, 1622, 1624, 1626, 1628};
const int AllPageList::m_idParamEdit[kParamRows] = {1620, 1621, 1623, 1625, 1627};

AllPageList::AllPageList(QWidget* pParent) : QWidget(pParent) {
    // The dialog works on the model by reference and exec() returns only once it is closed, so
    // OnAddFunctions can show the result straight after the runner returns. A replacement runner
    // has to block in the same way.
    m_runEditor = [this](CCtrlFuncsModel& model) {
        CCtrlFuncsDlg dlg(model, this);
        dlg.exec();
    };
    // Build comes first, since FillBaudList writes into the combo box that it creates.
    Build();
    FillBaudList();
}

void AllPageList::Build() {
    auto* pLayout = new QVBoxLayout(this);
    pLayout->setContentsMargins(4, 4, 4, 4);
    pLayout->setSpacing(3);

    m_pHide = Named(new QPushButton(Text("页面导航栏隐藏"), this), IDC_HIDE);
    pLayout->addWidget(m_pHide);
    m_listPages = Named(new QListWidget(this), IDC_PAGE_LIST);
    m_listPages->setMinimumHeight(90);
    pLayout->addWidget(m_listPages, 2);

    m_comboCtrls = Named(new DropDownCombo(this, [this] { OnDropDownCtrls(); }), IDC_CTRL_LIST);
    pLayout->addWidget(m_comboCtrls);
    m_listHits = Named(new QListWidget(this), IDC_HIT_LIST);
    m_listHits->setMinimumHeight(50);
    pLayout->addWidget(m_listHits, 1);

    auto* pFuncRow = new QHBoxLayout;
    pFuncRow->addWidget(new QLabel(Text("函数:"), this));
    m_comboFuncs = Named(new QComboBox(this), IDC_FUNC_LIST);
    pFuncRow->addWidget(m_comboFuncs, 1);
    m_pAddFunc = Named(new QPushButton(Text("添加"), this), IDC_ADD_FUNC);
    pFuncRow->addWidget(m_pAddFunc);
    pLayout->addLayout(pFuncRow);

    auto* pParams = new QGridLayout;
    for (int i = 0; i < kParamRows; ++i) {
        m_pParamLabel[i] = Named(new QLabel(QString::number(i + 1), this), m_idParamLabel[i]);
        m_pParamEdit[i] = Named(new QLineEdit(this), m_idParamEdit[i]);
        pParams->addWidget(m_pParamLabel[i], i, 0);
        pParams->addWidget(m_pParamEdit[i], i, 1);
        // The parameter rows stay hidden until ShowParamRows finds that the model uses them.
        m_pParamLabel[i]->hide();
        m_pParamEdit[i]->hide();
    }
    pLayout->addLayout(pParams);
    m_pCallFunc = Named(new QPushButton(Text("设置"), this), IDC_CALL_FUNC);
    pLayout->addWidget(m_pCallFunc);

    auto* pBaudRow = new QHBoxLayout;
    pBaudRow->addWidget(new QLabel(QStringLiteral("Rate"), this));
    m_comboBaud = Named(new QComboBox(this), IDC_BAUD_LIST);
    pBaudRow->addWidget(m_comboBaud, 1);
    m_pSync = Named(new QPushButton(Text("同步"), this), IDC_SYNC);
    pBaudRow->addWidget(m_pSync);
    pLayout->addLayout(pBaudRow);

    auto* pDisplayRow = new QHBoxLayout;
    m_pRestart = Named(new QPushButton(QStringLiteral("ReStart"), this), IDC_RESTART);
    m_pBootload = Named(new QPushButton(QStringLiteral("Bootload"), this), IDC_BOOTLOAD);
    m_pReset = Named(new QPushButton(Text("重 置"), this), IDC_RESET);
    // No command behind it.
    m_pReset->setEnabled(false);
    pDisplayRow->addWidget(m_pRestart);
    pDisplayRow->addWidget(m_pBootload);
    pDisplayRow->addWidget(m_pReset);
    pLayout->addLayout(pDisplayRow);
    pLayout->addStretch(0);
    setMinimumWidth(180);

    // User actions only: filling a list never reaches these.
    connect(m_listPages, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* pItem) { OnPageSelected(m_listPages->row(pItem)); });
    connect(m_listHits, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* pItem) { OnHitSelected(m_listHits->row(pItem)); });
    connect(m_comboCtrls, &QComboBox::activated, this, [this](int n) { OnCtrlSelected(n); });
    connect(m_comboFuncs, &QComboBox::activated, this, [this](int n) { OnFuncSelected(n); });
    connect(m_comboBaud, &QComboBox::activated, this, [this](int n) { OnBaudSelected(n); });
    connect(m_pHide, &QPushButton::clicked, this, [this] { OnHide(); });
    connect(m_pSync, &QPushButton::clicked, this, [this] { OnBaudSync(); });
    connect(m_pAddFunc, &QPushButton::clicked, this, [this] { OnAddFunctions(); });
    connect(m_pCallFunc, &QPushButton::clicked, this, [this] { OnCallFunc(); });
    connect(m_pRestart, &QPushButton::clicked, this, [this] { OnRestart(); });
    connect(m_pBootload, &QPushButton::clicked, this, [this] { OnBootload(); });
}

void AllPageList::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    RefreshBar();
}

// ---- Lists the main frame and the canvases fill ----

void AllPageList::ClearPageList() {
    m_listPages->clear();
}

void AllPageList::AddPageToList(const CString& strFileName) {
    m_listPages->addItem(ui::ToQt(strFileName));
}

void AllPageList::GetPageListEntries(CStringArray& arrRows) const {
    for (int i = 0; i < m_listPages->count(); ++i)
        arrRows.Add(CString::FromUtf8(m_listPages->item(i)->text().toStdString()));
}

// takeItem detaches the row from the list and passes ownership to the caller, hence the delete. An
// unknown name changes nothing.
void AllPageList::RemovePageFromList(const CString& strFileName) {
    const int nRow = FindRow(m_listPages, ui::ToQt(strFileName));
    if (nRow >= 0)
        delete m_listPages->takeItem(nRow);
}

// Marks the page as selected without opening it. A name that isn't listed clears the selection,
// and the function table and baud rate are refreshed in either case.
void AllPageList::SelectPageInList(const CString& strFileName) {
    const QSignalBlocker block(m_listPages);
    const int nRow = FindRow(m_listPages, ui::ToQt(strFileName));
    if (nRow >= 0)
        m_listPages->setCurrentRow(nRow);
    else
        m_listPages->clearSelection();
    RefreshBar();
}

void AllPageList::SelectFirstPage() {
    const QSignalBlocker block(m_listPages);
    if (m_listPages->count() > 0)
        m_listPages->setCurrentRow(0);
}

// Starts a new set of rows and remembers their canvas, so it must be called before
// AddControlListEntry adds them. With a null view, the next FollowActivePage clears the rows.
void AllPageList::ClearControlList(QObject* pView) {
    m_listHits->clear();
    m_pHitsView = pView;
}

void AllPageList::FollowActivePage(QObject* pView) {
    m_pActiveView = pView;
    // A QPointer turns null when its canvas is destroyed, so the rows of a dead canvas can't be
    // mistaken for those of a new one at the same address.
    if (pView == nullptr || pView != m_pHitsView.data()) {
        m_listHits->clear();
    } else {
        // Runs backwards because deleting row i moves up only the rows already visited.
        for (int i = m_listHits->count() - 1; i >= 0; --i) {
            CString strRow;
            // A row names its control by name and index; the kind tells unnamed ones apart.
            if (!ui::ReadGbk(m_listHits->item(i)->text(), &strRow) ||
                m_model.HitKind(strRow) != m_listHits->item(i)->data(Qt::UserRole).toInt())
                delete m_listHits->takeItem(i);
        }
    }
    CString strCaption;
    // The control list is emptied as a whole, when the page has changed or the selected row no
    // longer fits its control. With nothing selected (-1) on the same page it is left alone, as
    // the next drop-down rebuilds it anyway.
    const int nRow = m_comboCtrls->currentIndex();
    if (pView == nullptr || pView != m_pCtrlsView.data() ||
        (nRow >= 0 && (!ui::ReadGbk(m_comboCtrls->currentText(), &strCaption) ||
                       !m_model.IsControlRowOnPage(nRow, strCaption)))) {
        const QSignalBlocker block(m_comboCtrls);
        m_comboCtrls->clear();
    }
    // The second condition avoids rebuilding the function widgets on every gesture while no page
    // is active and the list is already cleared.
    if (pView == nullptr && (m_model.m_nFuncCount > 0 || m_model.m_cFuncKind != 0xFF)) {
        m_model.ClearFuncList();
        ShowFuncList();
    }
}

void AllPageList::AddControlListEntry(const CString& strEntry) {
    auto* pRow = new QListWidgetItem(ui::ToQt(strEntry), m_listHits);
    // Stores the kind as it is now. FollowActivePage compares it with the current kind and removes
    // the row when they differ, even if the text still matches.
    pRow->setData(Qt::UserRole, m_model.HitKind(strEntry));
}

void AllPageList::RefreshBar() {
    m_model.ReloadFuncTable();
    SelectBaudInUse();
}

// The combo box keeps the order of m_arrBaudRates, because OnBaudSelected and OnBaudSync give the
// model a row number and not a rate.
void AllPageList::FillBaudList() {
    m_model.FillBaudRows();
    const QSignalBlocker block(m_comboBaud);
    m_comboBaud->clear();
    for (int nRate : m_model.m_arrBaudRates)
        m_comboBaud->addItem(QString::number(nRate));
    SelectBaudInUse();
}

void AllPageList::SelectBaudInUse() {
    const QSignalBlocker block(m_comboBaud);
    m_comboBaud->setCurrentIndex(m_model.GetBaudRowInUse());
}

void AllPageList::OnBaudTablesChanged() {
    FillBaudList();
}

// Comparing the sizes shows whether the model took on a new row; if it did not, no second item is
// added. The rate is then looked up by its text, so one that was already listed gets selected too.
void AllPageList::OnCustomBaudRate(int nRate) {
    const size_t nBefore = m_model.m_arrBaudRates.size();
    m_model.AddCustomBaudRow(nRate);
    const QSignalBlocker block(m_comboBaud);
    if (m_model.m_arrBaudRates.size() > nBefore)
        m_comboBaud->addItem(QString::number(nRate));
    const int nRow = m_comboBaud->findText(QString::number(nRate));
    if (nRow >= 0)
        m_comboBaud->setCurrentIndex(nRow);
}

// ---- The user's actions ----

void AllPageList::OnPageSelected(int nRow) {
    if (nRow < 0 || nRow >= m_listPages->count())
        return;
    CString strName;
    // A name that can't be converted to GBK ends the action before the model is called.
    if (!ui::ReadGbk(m_listPages->item(nRow)->text(), &strName))
        return;
    m_model.OnOpenPage(strName);
}

void AllPageList::OnDropDownCtrls() {
    // Records whose controls are about to be listed, for the comparison in FollowActivePage.
    m_pCtrlsView = m_pActiveView;
    CStringArray rows;
    m_model.ListControls(rows);
    const QSignalBlocker block(m_comboCtrls);
    m_comboCtrls->clear();
    for (const CString& row : rows)
        m_comboCtrls->addItem(ui::ToQt(row));
    // A combo box selects the first item added to it by itself. Resetting to -1 leaves nothing
    // chosen until the user picks a row.
    m_comboCtrls->setCurrentIndex(-1);
}

void AllPageList::OnCtrlSelected(int nRow) {
    m_model.OnSelectControl(nRow);
}

void AllPageList::OnHitSelected(int nRow) {
    if (nRow < 0 || nRow >= m_listHits->count())
        return;
    CString strRow;
    // The model gets the row's text, not its number, since FollowActivePage may have removed rows
    // above it.
    if (ui::ReadGbk(m_listHits->item(nRow)->text(), &strRow))
        m_model.OnSelectHit(strRow);
}

void AllPageList::OnAddFunctions() {
    m_model.OnAddFunctions(m_runEditor);
    ShowFuncList();
}

void AllPageList::ShowFuncList() {
    {
        const QSignalBlocker block(m_comboFuncs);
        m_comboFuncs->clear();
        for (const CString& name : m_model.m_arrFuncNames)
            m_comboFuncs->addItem(ui::ToQt(name));
        // The first function is preselected, or none when the list is empty. The parameter rows
        // below are then filled from the model.
        m_comboFuncs->setCurrentIndex(m_model.m_nFuncCount > 0 ? 0 : -1);
    }
    ShowParamRows();
}

// Reuses the fixed widgets for the current function. With m_nParamRows at 2, rows 0 and 1 take the
// model's labels and values, while the later ones are emptied and hidden and get their number back
// as label, "3" for row 2.
void AllPageList::ShowParamRows() {
    for (int i = 0; i < kParamRows; ++i) {
        const bool bShown = i < m_model.m_nParamRows;
        m_pParamLabel[i]->setText(bShown ? ui::ToQt(m_model.m_strParamLabel[i])
                                         : QString::number(i + 1));
        m_pParamEdit[i]->setText(bShown ? ui::ToQt(m_model.m_strParamValue[i]) : QString());
        m_pParamLabel[i]->setVisible(bShown);
        m_pParamEdit[i]->setVisible(bShown);
    }
}

void AllPageList::OnFuncSelected(int nRow) {
    if (nRow < 0 || nRow >= m_comboFuncs->count())
        return;
    CString strName;
    if (!ui::ReadGbk(m_comboFuncs->itemText(nRow), &strName))
        return;
    m_model.OnChooseFunction(strName);
    ShowParamRows();
}

// Rows beyond m_nParamRows are stored as empty strings. When a conversion fails, the rows before
// it are already in the model and the rest keep their old values; OnCallFunc then doesn't make the
// call.
bool AllPageList::ReadParamValues() {
    for (int i = 0; i < kParamRows; ++i) {
        CString strValue;
        if (i < m_model.m_nParamRows && !ui::ReadGbk(m_pParamEdit[i]->text(), &strValue))
            return false;
        m_model.m_strParamValue[i] = strValue;
    }
    return true;
}

void AllPageList::OnCallFunc() {
    if (ReadParamValues())
        m_model.OnCallFunc();
}

void AllPageList::OnBaudSelected(int nRow) {
    m_model.OnBaudChoice(nRow);
}

void AllPageList::OnBaudSync() {
    // currentIndex() is -1 when no rate is selected, and the model receives that value as it is.
    if (m_model.OnBaudSync(m_comboBaud->currentIndex())) {
        m_pSync->setText(Text("已同步"));
    } else if (m_comboBaud->count() > 1) {
        // The rate was refused: the list offers the second row again.
        const QSignalBlocker block(m_comboBaud);
        m_comboBaud->setCurrentIndex(1);
    }
}

void AllPageList::OnRestart() {
    m_model.OnRestart();
}

void AllPageList::OnBootload() {
    m_model.OnBootload();
}

// Asks the main frame for the opposite of the bar's present visibility, so the button works as a
// toggle. Without a main frame the click does nothing.
void AllPageList::OnHide() {
    if (CMainFrame* pFrame = theApp.GetMainFrame())
        pFrame->ShowControlBar(IDD_PAGE_LIST, !pFrame->IsBarVisible(IDD_PAGE_LIST));
}
