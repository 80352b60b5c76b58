// The project set-up windows on the offscreen platform: the profile editor, the new-project,
// new-page and function-table dialogs driven through their controls, and a first session of a
// new user from an empty data folder to a project that opens again as it was left. With
// $ZARN_SCREENSHOT set, that session also writes the pictures in docs/:
//
//   ZARN_SCREENSHOT=docs/first-project.png build-tests/tests/ui/project_ui_tests
//       --gtest_filter='*NewUsers*'

#include <gtest/gtest.h>
#include <stdlib.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDockWidget>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/CommandIds.h"
#include "app/FileDialog.h"
#include "app/ItemKinds.h"
#include "app/ZarnApp.h"
#include "document/DocObj.h"
#include "document/DocumentServices.h"
#include "document/ProjectFile.h"
#include "document/ZarnDoc.h"
#include "items/ItemBase.h"
#include "items/ItemRectangle.h"
#include "link/LinkPorts.h"
#include "link/LinkType.h"
#include "link/ProjSettingDlg.h"
#include "panels/PagePropertySetDlg.h"
#include "pictures/BaseObj.h"
#include "platform/core/Colour.h"
#include "platform/core/Prompt.h"
#include "project/CtrlFuncTable.h"
#include "project/DeviceFile.h"
#include "tests/link/FakeParallelPort.h"
#include "tests/link/VirtualWait.h"
#include "tests/pictures/BmpFixture.h"
#include "tests/support/TempDir.h"
#include "tests/ui/WindowTestSupport.h"
#include "ui/frame/AllPageList.h"
#include "ui/frame/ChildFrameWnd.h"
#include "ui/frame/MainCanvasPeers.h"
#include "ui/frame/MainWindow.h"
#include "ui/frame/OrderChildFrm.h"
#include "ui/frame/OrderTreeWnd.h"
#include "ui/frame/ZarnViewWnd.h"
#include "ui/link/ShowFlg.h"
#include "ui/panels/PanelHost.h"
#include "ui/panels/PanelView.h"
#include "ui/project/CtrlFuncsDlg.h"
#include "ui/project/DeviceEditDlg.h"
#include "ui/project/MyListBox.h"
#include "ui/project/NewPageDlg.h"
#include "ui/project/NewPageDlg2.h"
#include "ui/project/NewProjDlg.h"
#include "ui/project/PageManageDlg.h"
#include "ui/project/PartBmpManageDlg.h"
#include "ui/project/ProjSettingWnd.h"
#include "ui/project/ProjectWindows.h"
#include "ui/project/WinShowSetDlg.h"

namespace fs = std::filesystem;

namespace {

// Turns a UTF-8 literal into a QString, so that Chinese captions can be compared with what the
// controls show and typed into them as a user's input would be.
QString Q(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// Answers the modal dialogs that commands open, one step per dialog, in order. Each step
// closes its dialog; a dialog left without a step is cancelled and reported.
class ModalScript {
public:
    using Step = std::function<void(QWidget*)>;

    // The zero interval makes the timer fire whenever an event loop has nothing else to do. A
    // modal dialog runs its own nested loop inside the command that opened it, so Poll gets its
    // turn while ExecuteCommand is still waiting. The script must therefore exist, with its steps
    // queued, before the command is called.
    ModalScript() {
        m_timer.setInterval(0);
        // The lambda keeps a bare pointer to the script. That holds because the sender is a
        // member: destroying the script destroys the timer, and Qt drops the connection with it.
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Poll(); });
        m_timer.start();
    }
    // Steps are taken first in, first out. A test may queue two before one command that opens two
    // dialogs in turn, or add more later to the same script between commands.
    void Then(Step step) { m_steps.push_back(std::move(step)); }
    // True once the last step has been taken from the queue, which happens before that step runs.
    // Checked after a command has returned, it shows that the expected number of dialogs really
    // appeared.
    bool Done() const { return m_steps.empty(); }

private:
    // One tick handles at most one dialog. The front step gets the active modal window and is
    // expected to close it. Whatever the step did, a dialog still open afterwards is rejected,
    // because otherwise the command that opened it would never return and the test would hang
    // instead of failing.
    void Poll() {
        QWidget* pModal = QApplication::activeModalWidget();
        // Ticks also arrive while no dialog is open, or before one has been shown. They must not
        // use up a step, or the steps would no longer match their dialogs.
        if (pModal == nullptr || !pModal->isVisible())
            return;
        // Null for a modal window that is not a QDialog. Its step still runs, but the forced
        // reject below does not apply to it.
        auto* pDialog = qobject_cast<QDialog*>(pModal);
        // A live script with an empty queue rejects every dialog it meets. Two scripts alive at
        // the same time would thus disturb each other: the one without steps cancels the dialog
        // meant for the other.
        if (m_steps.empty()) {
            ADD_FAILURE() << "unexpected dialog " << pModal->windowTitle().toStdString();
            if (pDialog)
                pDialog->reject();
            return;
        }
        // The step is moved out and removed before it runs, so the queue no longer holds it if the
        // step itself adds to the script or lets an event loop run.
        Step step = std::move(m_steps.front());
        m_steps.pop_front();
        step(pModal);
        // Reached with the dialog still visible when a step returned early, for example after a
        // failed cast or an ASSERT, which leaves just the step's lambda and not the test.
        if (pDialog && pDialog->isVisible()) {
            ADD_FAILURE() << "step left " << pModal->windowTitle().toStdString() << " open";
            pDialog->reject();
        }
    }

    QTimer m_timer;
    std::deque<Step> m_steps;
};

template <typename T>
T* As(QWidget* pWidget) {
    // Gives null and a non-fatal failure when the window is of another class, so callers have to
    // test the result and return; the script then closes the dialog. pWidget itself must not be
    // null, since the failure text reads its title.
    auto* p = dynamic_cast<T*>(pWidget);
    EXPECT_NE(p, nullptr) << pWidget->windowTitle().toStdString();
    return p;
}

// A private data folder for device.dll and func_info.dll, and a recorded prompt.
class ProjectDialogs : public ::testing::Test {
protected:
    // Keeps the old values of what the tests change in the global theApp and points the program at
    // temporary folders. This has to come before InitInstance and before any CDeviceFile is used,
    // so that no test reads or writes the real data folder.
    void SetUp() override {
        // The program's start reads its data folder from the environment.
        if (const char* home = getenv("ZARN_HOME"))
            m_oldHome = home;
        setenv("ZARN_HOME", m_data.path().c_str(), 1);
        m_strOldExeDir = theApp.m_strExeDir;
        m_oldToolKind = theApp.m_iToolKind;
        theApp.m_strExeDir = Path(m_data.path());
        // The per-user data folder of the XDG convention gets a temporary folder of its own, apart
        // from the program's data folder and from m_dir, where the tests put their projects.
        setenv("XDG_DATA_HOME", m_xdg.path().c_str(), 1);
    }
    // The main window goes first, while the document services and the members of the fixture, such
    // as the folders and the scripted prompt, still exist. Tests that never started the program
    // have a null window here, which delete accepts.
    void TearDown() override {
        delete theApp.m_pMainWnd;
        theApp.m_pMainWnd = nullptr;
        RemoveDocumentServices();
        unsetenv("XDG_DATA_HOME");
        // Without this the next InitInstance in the same process would be given the project of an
        // earlier test as its start-up argument.
        theApp.m_strStartupArg.Empty();
        theApp.m_iToolKind = m_oldToolKind;
        theApp.m_strExeDir = m_strOldExeDir;
        setenv("ZARN_HOME", m_oldHome.c_str(), 1);
    }

    // Two profiles that differ in every value, so that a test can tell which one was taken. The
    // sizes come as millimetres first and pixels after, and the last number is the command mode: 2
    // for LCD-800, 1 for LCD-240. The ASSERT ends just this function, so a failed save marks the
    // test as failed but does not stop it.
    static void SaveProfiles() {
        CDeviceFile file;
        file.AddOrUpdateDevice("LCD-800", 154.2, 85.9, 800, 480, 65535, 1, 1, 2);
        file.AddOrUpdateDevice("LCD-240", 57.6, 43.2, 240, 128, 256, 0, 0, 1);
        ASSERT_TRUE(file.SaveDevices());
    }

    // The texts of the prompts recorded since m_asked was last cleared, in order. Comparing the
    // whole list also proves that nothing else was asked, and an empty list proves silence.
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const auto& asked : m_prompt.m_asked)
            texts.push_back(asked.text);
        return texts;
    }

    TempDir m_data;
    TempDir m_xdg;
    TempDir m_dir;
    CScriptedPrompt m_prompt;
    CString m_strOldExeDir;
    std::string m_oldHome;
    BYTE m_oldToolKind = 0;
};

// A filled rectangle dragged out on the page's canvas from one corner to the other, as the user
// draws one.
void DrawRectangle(CMainWindow* pWindow, CZarnDoc* pDoc, QPoint from = {200, 150},
                   QPoint to = {260, 190}) {
    // The page's frame is brought to the front before the tool is chosen, so that with several
    // pages open the command and the mouse events concern the same page. The ASSERT below leaves
    // just this function; callers check the item count or the modified flag afterwards.
    pWindow->ActivatePageFrame(pDoc);
    Settle();
    auto* pView = dynamic_cast<CZarnViewWnd*>(pWindow->FrameOf(pDoc)->widget());
    ASSERT_NE(pView, nullptr);
    pWindow->ExecuteCommand(ID_TOOL_RECT_FILLED);
    // A scroll area takes its mouse input on the viewport, so the events go there and the points
    // are viewport coordinates.
    QWidget* pPort = pView->viewport();
    QTest::mousePress(pPort, Qt::LeftButton, Qt::NoModifier, from);
    // A move to the middle comes before the move to the end, so the canvas sees a drag and not a
    // jump. With the default points that is (200,150), (230,170), (260,190).
    QTest::mouseMove(pPort, (from + to) / 2);
    QTest::mouseMove(pPort, to);
    QTest::mouseRelease(pPort, Qt::LeftButton, Qt::NoModifier, to);
}

}  // namespace

// Works on the dialog without exec(), so no script is needed: the clicks run the handlers
// directly. What was stored is then read back through a separate CDeviceFile, which shows that
// saving reached the file and not just the dialog's own list.
TEST_F(ProjectDialogs, TheProfileEditorCreatesChangesAndDeletesProfiles) {
    CDeviceEditDlg dlg;
    EXPECT_EQ(dlg.windowTitle(), Q("设备编辑"));
    EXPECT_EQ(dlg.m_pName->count(), 0);
    // The editor starts with no colour entry selected, while the command mode and the flash page
    // already have a default. A new profile therefore needs its colours chosen.
    EXPECT_EQ(dlg.m_pColor->currentIndex(), -1);
    EXPECT_EQ(dlg.m_pCmdMode->currentText(), Q("短"));
    EXPECT_EQ(dlg.m_pFlashPage->currentText(), QStringLiteral("FlashPage_512"));

    dlg.m_pName->setEditText(Q("屏800"));
    // The colour list is addressed by position: index 3 is stored as 65535 colours and index 1,
    // used for the second profile, as 256. The command mode and flash page are stored as the index
    // itself.
    dlg.m_pColor->setCurrentIndex(3);
    dlg.m_pBitmap->setChecked(true);
    dlg.m_pLcdWidth->setText("800");
    dlg.m_pLcdHeight->setText("480");
    dlg.m_pPhyWidth->setText("154.2");
    dlg.m_pPhyHeight->setText("85.9");
    dlg.m_pCmdMode->setCurrentIndex(2);
    dlg.m_pFlashPage->setCurrentIndex(1);
    QTest::mouseClick(dlg.m_pSave, Qt::LeftButton);
    ASSERT_EQ(dlg.m_pName->count(), 1);

    // "新建" starts from the profile shown: only the name and the colours change.
    QTest::mouseClick(dlg.m_pNew, Qt::LeftButton);
    EXPECT_TRUE(dlg.m_pName->currentText().isEmpty());
    EXPECT_TRUE(dlg.m_pColor->currentText().isEmpty());
    EXPECT_EQ(dlg.m_pLcdWidth->text(), "800");
    dlg.m_pName->setEditText("LCD-480");
    dlg.m_pColor->setCurrentIndex(1);
    dlg.m_pLcdWidth->setText("480");
    dlg.m_pLcdHeight->setText("272");
    QTest::mouseClick(dlg.m_pSave, Qt::LeftButton);
    ASSERT_EQ(dlg.m_pName->count(), 2);

    CDeviceFile file;
    ASSERT_TRUE(file.LoadDevices());
    ASSERT_EQ(file.GetCount(), 2);
    const CDeviceObj* pFirst = file.m_arrDevices[0];
    EXPECT_EQ(pFirst->m_strName, CString(u8"屏800"));
    EXPECT_EQ(pFirst->m_nColorNum, 65535);
    EXPECT_EQ(pFirst->m_bBitmap, 1);
    // An exact comparison of doubles is right here: the text "154.2" has to come back from the
    // control and the file as the very value that the literal gives.
    EXPECT_EQ(pFirst->m_dPhyWidth, 154.2);
    EXPECT_EQ(pFirst->m_iCmdMode, 2);
    EXPECT_EQ(pFirst->m_iFlashPageMode, 1);
    EXPECT_EQ(file.m_arrDevices[1]->m_nLcdHeight, 272);
    EXPECT_EQ(file.m_arrDevices[1]->m_nColorNum, 256);

    // Choosing the first name shows it again; deleting it rewrites the file.
    emit dlg.m_pName->activated(0);
    EXPECT_EQ(dlg.m_pLcdWidth->text(), "800");
    EXPECT_EQ(dlg.m_pColor->currentIndex(), 3);
    EXPECT_EQ(dlg.m_pCmdMode->currentIndex(), 2);
    // Deletes the profile chosen just before, the first one. The remaining profile then moves to
    // index 0 and becomes the one shown, and the file is already rewritten without a click on
    // save.
    QTest::mouseClick(dlg.m_pDelete, Qt::LeftButton);
    EXPECT_EQ(dlg.m_pName->count(), 1);
    EXPECT_EQ(dlg.m_pName->currentText(), "LCD-480");
    CDeviceFile after;
    ASSERT_TRUE(after.LoadDevices());
    ASSERT_EQ(after.GetCount(), 1);
    EXPECT_EQ(after.GetDeviceName(0), "LCD-480");
}

TEST_F(ProjectDialogs, TheNewProjectDialogShowsTurnsAndChecksItsInput) {
    {
        // With no profile stored the dialog is not ready, and exec() returns Rejected at once
        // after its message. No ModalScript is running here, so an exec() that waited for input
        // would block the test.
        CNewProjDlg empty;
        EXPECT_FALSE(empty.IsReady());
        EXPECT_EQ(empty.exec(), QDialog::Rejected);
        EXPECT_EQ(Texts(), std::vector<std::string>{"请添加设备后再创建"});
    }
    SaveProfiles();
    CNewProjDlg dlg;
    ASSERT_TRUE(dlg.IsReady());
    EXPECT_EQ(dlg.m_pDevice->count(), 2);
    EXPECT_EQ(dlg.m_pDevice->currentText(), "LCD-800");
    EXPECT_EQ(dlg.m_fields.m_pWidth->text(), "800");
    EXPECT_EQ(dlg.m_fields.m_pBitmap->text(), Q("支持"));
    EXPECT_TRUE(dlg.m_fields.m_pWidth->isReadOnly());

    // Qt emits activated for a user's choice and not for setCurrentIndex, so the tests set the
    // index and then emit the signal themselves. Leaving out the emit would change the combo box
    // but run no handler.
    dlg.m_pOrientation->setCurrentIndex(1);
    emit dlg.m_pOrientation->activated(1);
    // Turning swaps both pairs: 800 x 480 becomes 480 x 800, and the physical width shows the
    // profile's height, 85.9.
    EXPECT_EQ(dlg.m_fields.m_pWidth->text(), "480");
    EXPECT_EQ(dlg.m_fields.m_pHeight->text(), "800");
    EXPECT_EQ(dlg.m_fields.m_pPhyWidth->text(), "85.9");
    // The orientation stays turned when another profile is chosen, so the 240 x 128 profile
    // appears with width 128.
    dlg.m_pDevice->setCurrentIndex(1);
    emit dlg.m_pDevice->activated(1);
    EXPECT_EQ(dlg.m_fields.m_pWidth->text(), "128");
    EXPECT_EQ(dlg.m_fields.m_pColorNum->text(), "256");
    EXPECT_EQ(dlg.m_fields.m_pBitmap->text(), Q("不支持"));

    // Drops the message recorded by the empty dialog above, so that the next comparison sees what
    // this click asks and nothing earlier.
    m_prompt.m_asked.clear();
    dlg.m_pProjName->setText("demo");
    QTest::mouseClick(dlg.m_pOk, Qt::LeftButton);
    EXPECT_EQ(Texts(), std::vector<std::string>{"请选择工程存放目录"});
    // The dialog was never run with exec(), and its result starts as Rejected. The check shows
    // that the refused OK did not accept it; the second click, with a folder given, does.
    EXPECT_NE(dlg.result(), QDialog::Accepted);
    dlg.m_pProjDir->setText(QString::fromStdString(m_dir.path().string()));
    QTest::mouseClick(dlg.m_pOk, Qt::LeftButton);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    CMainFrame::NewProjectValues values;
    // The model hands over the turned size, 128 x 240, so whoever creates the project does not
    // have to swap it again.
    dlg.Model().GetValues(&values);
    EXPECT_EQ(values.strDeviceName, "LCD-240");
    EXPECT_EQ(values.nWidth, 128);
    EXPECT_EQ(values.nHeight, 240);
    EXPECT_EQ(values.iOrientation, 1);
    EXPECT_EQ(values.iCmdMode, 1);
}

TEST_F(ProjectDialogs, CancellingTheNewProjectChangesNothingAndOkTakesTheProfile) {
    SaveProfiles();
    ASSERT_TRUE(theApp.InitInstance());
    auto* pWindow = dynamic_cast<CMainWindow*>(theApp.m_pMainWnd);
    ASSERT_NE(pWindow, nullptr);
    // Comes after InitInstance, which makes the main window, and before the first command that
    // opens a project dialog.
    RegisterProjectWindows(*pWindow);
    // Values a new project would replace. After the cancel they must still be there, and after OK
    // the block and page counters must be 0 and the screen size that of the profile, so both
    // outcomes differ visibly from the state before.
    theApp.m_iNextBlock = 5;
    theApp.m_iNextPage = 7;
    theApp.m_iScreenWidth = 320;
    theApp.m_iScreenHeight = 234;
    theApp.m_bLongCmd = 0;
    theApp.m_bVertScreen = 0;

    ModalScript script;
    script.Then([](QWidget* pModal) {
        auto* pDlg = As<CNewProjDlg>(pModal);
        if (pDlg == nullptr)
            return;
        pDlg->m_pDevice->setCurrentIndex(1);
        // The profile is chosen before cancelling, to show that a choice made in the dialog stays
        // there until OK.
        emit pDlg->m_pDevice->activated(1);
        QTest::mouseClick(pDlg->m_pCancel, Qt::LeftButton);
    });
    pWindow->ExecuteCommand(ID_NEW_PROJECT);
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(pWindow->m_bProjOpen, 0);
    EXPECT_EQ(theApp.m_iNextBlock, 5);
    EXPECT_EQ(theApp.m_iNextPage, 7);
    EXPECT_EQ(theApp.m_iScreenWidth, 320);
    EXPECT_EQ(theApp.m_bLongCmd, 0);

    // The second profile, turned: the project and the application take what was chosen.
    const fs::path parent = m_dir.path();
    script.Then([&](QWidget* pModal) {
        auto* pDlg = As<CNewProjDlg>(pModal);
        if (pDlg == nullptr)
            return;
        pDlg->m_pDevice->setCurrentIndex(1);
        emit pDlg->m_pDevice->activated(1);
        pDlg->m_pOrientation->setCurrentIndex(1);
        emit pDlg->m_pOrientation->activated(1);
        pDlg->m_pProjName->setText("tall");
        pDlg->m_pProjDir->setText(QString::fromStdString(parent.string()));
        QTest::mouseClick(pDlg->m_pOk, Qt::LeftButton);
    });
    pWindow->ExecuteCommand(ID_NEW_PROJECT);
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(pWindow->m_bProjOpen, 1);
    // The project gets a folder of its own name below the chosen one: parent/tall/tall.vproj.
    EXPECT_TRUE(fs::exists(parent / "tall" / "tall.vproj"));
    EXPECT_EQ(pWindow->m_strDeviceName, "LCD-240");
    EXPECT_EQ(pWindow->m_nLcdWidth, 128);
    EXPECT_EQ(pWindow->m_nLcdHeight, 240);
    EXPECT_EQ(pWindow->m_bBmpSupport, 0);
    EXPECT_EQ(theApp.m_iScreenWidth, 128);
    EXPECT_EQ(theApp.m_iScreenHeight, 240);
    EXPECT_EQ(theApp.m_bVertScreen, 1);
    EXPECT_EQ(theApp.m_bLongCmd, 1);
    EXPECT_EQ(theApp.m_bBigPage, 0);
    EXPECT_EQ(theApp.m_iColorDepth, 0);
    EXPECT_EQ(theApp.m_iNextBlock, 0);
    EXPECT_EQ(theApp.m_iNextPage, 0);
    // The project's settings file keeps the orientation.
    theApp.m_bVertScreen = 0;
    // The flag was cleared in memory just before, so a 1 after loading can have come from nowhere
    // but the settings file.
    theApp.LoadConfigProperties();
    EXPECT_EQ(theApp.m_bVertScreen, 1);
}

TEST_F(ProjectDialogs, PageDialogsCheckNamesAgainstTheProject) {
    // The array holds bare pointers, so the page object made with new belongs to this test until
    // FreePageList below. The dialog works with the list, which is why the freeing waits until the
    // dialog's scope has ended.
    CObArray pages;
    pages.Add(new CDocObj(CString("Main.pgs"), 0, 1));
    {
        CNewPageDlg dlg(pages);
        EXPECT_EQ(dlg.windowTitle(), Q("页面名称"));
        // Typed in other letter case and without the extension, the name still counts as a
        // duplicate of Main.pgs. The comparison ignores case and takes the name with its .pgs
        // added.
        dlg.m_pPageName->setText("MAIN");
        QTest::mouseClick(dlg.m_pOk, Qt::LeftButton);
        EXPECT_EQ(Texts().back(), "页面名称不能重复");
        EXPECT_NE(dlg.result(), QDialog::Accepted);
        dlg.m_pPageName->setText(Q("第二页"));
        QTest::mouseClick(dlg.m_pOk, Qt::LeftButton);
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
        EXPECT_EQ(dlg.Model().m_strPageName, CString(u8"第二页.pgs"));
        // The completed name is written back into the edit field too, so the field and the model
        // agree after OK.
        EXPECT_EQ(dlg.m_pPageName->text(), Q("第二页.pgs"));
    }
    project::FreePageList(pages);

    // A name that the stored code page cannot hold is refused where it is typed.
    {
        CNewPageDlg dlg(pages);
        dlg.m_pPageName->setText(QString::fromUtf8("\xF0\x9F\x98\x80"));
        QTest::mouseClick(dlg.m_pOk, Qt::LeftButton);
        EXPECT_NE(dlg.result(), QDialog::Accepted);
        EXPECT_EQ(Texts().back(), "输入的文字中有无法保存的字符");
    }

    SaveProfiles();
    // This dialog asks for a page name together with a profile and takes no page list. It has no
    // turned size here: the second profile gives 240 x 128 as stored.
    CNewPageDlg2 alone;
    ASSERT_TRUE(alone.IsReady());
    EXPECT_EQ(alone.m_pDevice->currentText(), "LCD-800");
    emit alone.m_pDevice->activated(1);
    EXPECT_EQ(alone.m_fields.m_pWidth->text(), "240");
    alone.m_pPageName->setText("solo");
    QTest::mouseClick(alone.m_pOk, Qt::LeftButton);
    EXPECT_EQ(alone.result(), QDialog::Accepted);
    CMainFrame::NewProjectValues values;
    alone.Model().GetValues(&values);
    EXPECT_EQ(values.strName, "solo.pgs");
    EXPECT_EQ(values.strDeviceName, "LCD-240");
    EXPECT_EQ(values.nHeight, 128);
}

TEST_F(ProjectDialogs, TheFunctionEditorEditsTheTableThroughItsControls) {
    // The tool kind has to be set before the window is built, because the window opens on the kind
    // of the current tool.
    theApp.m_iToolKind = kind::Slider;
    CCtrlFuncsModel model;
    {
        CCtrlFuncsDlg dlg(model);
        EXPECT_EQ(dlg.windowTitle(), Q("控件控制函数添加"));
        EXPECT_EQ(dlg.m_pKind->currentText(), Q("滑动条"));
        EXPECT_EQ(dlg.m_pKind->count(), 12);
        dlg.m_pFuncName->setText("setValue");
        dlg.m_pType[0]->setCurrentIndex(0);
        dlg.m_pDesc[0]->setText(Q("值"));
        dlg.m_pValue[0]->setText("50");
        // Row 1 is left empty on purpose. A row counts as a parameter when it has a description,
        // and the described rows are packed when stored: rows 0 and 2 become parameters 0 and 1,
        // the count is 2, and "speed" later shows in row 1.
        dlg.m_pDesc[2]->setText("speed");
        dlg.m_pType[2]->setCurrentIndex(1);
        QTest::mouseClick(dlg.m_pNew, Qt::LeftButton);
        dlg.m_pFuncName->setText("reset");
        // With all descriptions cleared, "reset" is stored as a function without parameters,
        // whatever the other fields of the rows still hold.
        for (QLineEdit* pEdit : dlg.m_pDesc)
            pEdit->clear();
        QTest::mouseClick(dlg.m_pNew, Qt::LeftButton);
        // "下一个" shows the first record of the kind, its described rows in order.
        QTest::mouseClick(dlg.m_pNext, Qt::LeftButton);
        EXPECT_EQ(dlg.m_pFuncName->text(), "setValue");
        EXPECT_EQ(dlg.m_pDesc[1]->text(), "speed");
        EXPECT_EQ(dlg.m_pType[1]->currentIndex(), 1);
        EXPECT_TRUE(dlg.m_pDesc[2]->text().isEmpty());
        // Changing the value of the shown record and saving replaces it in place: the table read
        // back has 75 in place of 50 and still two functions.
        dlg.m_pValue[0]->setText("75");
        QTest::mouseClick(dlg.m_pSave, Qt::LeftButton);
    }
    CCtrlFuncTable table;
    ASSERT_TRUE(table.LoadFuncInfo());
    ASSERT_EQ(table.m_nFuncCount, 2);
    EXPECT_EQ(table.m_arrFuncs[0].m_byKind, kind::Slider);
    EXPECT_EQ(table.m_arrFuncs[0].m_byParamCount, 2);
    EXPECT_EQ(table.m_arrFuncs[0].m_params[0].m_strValue, "75");
    EXPECT_EQ(table.m_arrFuncs[0].m_params[1].m_byType, 1);
    EXPECT_EQ(table.m_arrFuncs[1].m_strName, "reset");

    // The model outlives the window: the next opening lists the names and empty rows.
    CCtrlFuncsDlg again(model);
    EXPECT_EQ(again.m_pNames->count(), 2);
    // The name list does not follow the table's order: "reset" is first here but second in the
    // file. An index in this list is therefore no index into m_arrFuncs.
    EXPECT_EQ(again.m_pNames->itemText(0), "reset");
    EXPECT_TRUE(again.m_pDesc[0]->text().isEmpty());
    again.m_pKind->setCurrentIndex(0);
    emit again.m_pKind->activated(0);  // buttons: none yet
    EXPECT_TRUE(again.m_pFuncName->text().isEmpty());
}

TEST_F(ProjectDialogs, ANewUsersFirstProjectOpensAgainAsItWasLeft) {
    // An empty data folder: no profile yet.
    ASSERT_TRUE(theApp.InitInstance());
    auto* pWindow = dynamic_cast<CMainWindow*>(theApp.m_pMainWnd);
    ASSERT_NE(pWindow, nullptr);
    RegisterProjectWindows(*pWindow);
    pWindow->resize(1100, 760);
    pWindow->show();
    QApplication::setActiveWindow(pWindow);

    const fs::path parent = m_dir.path();
    ModalScript script;
    // One ID_NEW_PROJECT command leads through both steps. As no profile exists, it first shows a
    // message, then opens the profile editor, and once that is left with a profile stored it goes
    // on to the new-project dialog.
    script.Then([](QWidget* pModal) {
        auto* pDlg = As<CDeviceEditDlg>(pModal);
        if (pDlg == nullptr)
            return;
        pDlg->m_pName->setEditText("LCD-480");
        pDlg->m_pColor->setCurrentIndex(3);
        pDlg->m_pBitmap->setChecked(true);
        pDlg->m_pLcdWidth->setText("480");
        pDlg->m_pLcdHeight->setText("272");
        pDlg->m_pPhyWidth->setText("95");
        pDlg->m_pPhyHeight->setText("54");
        pDlg->m_pCmdMode->setCurrentIndex(1);
        QTest::mouseClick(pDlg->m_pSave, Qt::LeftButton);
        // Saving leaves the editor open for further profiles, so the exit button is needed as
        // well. Without it the script would report the dialog as left open.
        QTest::mouseClick(pDlg->m_pExit, Qt::LeftButton);
    });
    script.Then([&](QWidget* pModal) {
        auto* pDlg = As<CNewProjDlg>(pModal);
        if (pDlg == nullptr)
            return;
        EXPECT_EQ(pDlg->m_pDevice->currentText(), "LCD-480");
        pDlg->m_pProjName->setText("demo");
        pDlg->m_pProjDir->setText(QString::fromStdString(parent.string()));
        // Pictures are written on request alone: the variable has to be set and not empty. This
        // one goes beside the file named there, under a fixed name.
        if (const char* out = getenv("ZARN_SCREENSHOT"); out != nullptr && *out != '\0')
            pDlg->grab().save(QString::fromStdString(
                (fs::path(out).parent_path() / "new-project-dialog.png").string()));
        QTest::mouseClick(pDlg->m_pOk, Qt::LeftButton);
    });
    pWindow->ExecuteCommand(ID_NEW_PROJECT);
    ASSERT_TRUE(script.Done());
    EXPECT_EQ(Texts(), std::vector<std::string>{"请先在系统中添加您所购买的设备"});
    const fs::path folder = parent / "demo";
    ASSERT_EQ(pWindow->m_bProjOpen, 1);
    EXPECT_EQ(pWindow->m_nLcdWidth, 480);

    script.Then([](QWidget* pModal) {
        auto* pDlg = As<CNewPageDlg>(pModal);
        if (pDlg == nullptr)
            return;
        pDlg->m_pPageName->setText("main");
        QTest::mouseClick(pDlg->m_pOk, Qt::LeftButton);
    });
    pWindow->ExecuteCommand(ID_NEW_PAGE);
    ASSERT_TRUE(script.Done());
    ASSERT_TRUE(fs::exists(folder / "main.pgs"));
    CZarnDoc* pDoc = pWindow->GetActivePage();
    ASSERT_NE(pDoc, nullptr);
    EXPECT_EQ(pDoc->m_nWidth, 480);
    EXPECT_EQ(pDoc->m_nHeight, 272);

    // Draw a filled rectangle on the page's canvas and save.
    DrawRectangle(pWindow, pDoc, {40, 30}, {160, 90});
    ASSERT_EQ(pDoc->GetCurrentList().GetSize(), 1);
    pWindow->ExecuteCommand(ID_FILE_SAVE);
    EXPECT_FALSE(pDoc->IsModified());

    if (const char* out = getenv("ZARN_SCREENSHOT"); out != nullptr && *out != '\0') {
        // Pending paint and layout events are handled first, so that the picture shows the window
        // with the rectangle just drawn.
        QApplication::processEvents();
        pWindow->grab().save(QString::fromUtf8(out));
    }

    // Quit, then start again with the project.
    pWindow->close();
    EXPECT_FALSE(pWindow->isVisible());
    delete theApp.m_pMainWnd;
    theApp.m_pMainWnd = nullptr;
    EXPECT_TRUE(theApp.m_arrOpenDocs.empty());

    // The second start happens in the same process and takes the project from the start-up
    // argument, as when a user opens the file. The project dialogs are not registered again,
    // because no command that needs them follows.
    theApp.m_strStartupArg = Path(folder / "demo.vproj");
    ASSERT_TRUE(theApp.InitInstance());
    auto* pAgain = dynamic_cast<CMainWindow*>(theApp.m_pMainWnd);
    ASSERT_NE(pAgain, nullptr);
    EXPECT_EQ(pAgain->m_bProjOpen, 1);
    ASSERT_EQ(pAgain->m_arrPages.GetSize(), 1);
    EXPECT_EQ(dynamic_cast<CDocObj*>(pAgain->m_arrPages[0])->m_strFileName, "main.pgs");
    ASSERT_EQ(theApp.m_arrOpenDocs.size(), 1u);
    CZarnDoc* pPage = theApp.m_arrOpenDocs[0];
    EXPECT_EQ(pPage->m_nWidth, 480);
    EXPECT_EQ(pPage->m_nHeight, 272);
    EXPECT_EQ(pAgain->m_nLcdWidth, 480);
    ASSERT_EQ(pPage->GetCurrentList().GetSize(), 1);
    const CItemBase* pItem = pPage->GetCurrentList()[0];
    EXPECT_EQ(pItem->m_nItemType, kind::RectFilled);
    // The page is not scrolled or scaled here, so the corners read back from the file are the very
    // points of the drag, (40,30) and (160,90).
    EXPECT_EQ(pItem->m_ptTopLeft, CPoint(40, 30));
    EXPECT_EQ(pItem->m_ptBottomRight, CPoint(160, 90));
}

namespace {

// A project of three pages made through the frame's commands; nothing is sent to a display.
class ProjectManagement : public ProjectDialogs {
protected:
    // The base class runs first, since it sets up the data folder that SaveProfiles writes to.
    // TearDown goes the other way round, so the flag is reset before the window is deleted.
    void SetUp() override {
        ProjectDialogs::SetUp();
        SaveProfiles();
        theApp.m_bDownToFile = 1;
    }
    void TearDown() override {
        theApp.m_bDownToFile = 0;
        ProjectDialogs::TearDown();
    }

    // Starts the program, creates the project "proj" from fixed values without the dialog, and
    // then adds the pages through the page dialog. A null result means the start or the creation
    // failed, so callers must check it before using the window. The pages stay open in the order
    // given.
    CMainWindow* StartWithPages(std::initializer_list<const char*> names) {
        if (!theApp.InitInstance())
            return nullptr;
        auto* pWindow = dynamic_cast<CMainWindow*>(theApp.m_pMainWnd);
        RegisterProjectWindows(*pWindow);
        CMainFrame::NewProjectValues values;
        values.strDeviceName = "LCD-800";
        values.nColorNum = 65535;
        values.nWidth = 800;
        values.nHeight = 480;
        values.strFolder = Path(m_dir.path());
        values.strName = "proj";
        if (!pWindow->CreateProject(values))
            return nullptr;
        for (const char* name : names) {
            // The script lives for one command. If it outlived the loop it would sit there with an
            // empty queue and reject the dialogs that the test's own script waits for.
            ModalScript script;
            script.Then([name](QWidget* pModal) {
                if (auto* pDlg = As<CNewPageDlg>(pModal)) {
                    pDlg->m_pPageName->setText(name);
                    QTest::mouseClick(pDlg->m_pOk, Qt::LeftButton);
                }
            });
            pWindow->ExecuteCommand(ID_NEW_PAGE);
        }
        return pWindow;
    }

    // The first page of the project dialog's order list one place down, through its entry and
    // the button.
    static void MoveFirstPageDown(CProjSettingWnd* pDlg) {
        // The button moves the row selected in the list, so the row is set first. The dialog's
        // controls carry their numeric id, written in decimal, as object name, which is how
        // findChild gets at them.
        pDlg->PageTab()->OrderList()->setCurrentRow(0);
        QTest::mouseClick(pDlg->PageTab()->findChild<QPushButton*>(
                              QString::number(CPageManageModel::IDC_MOVE_DOWN)),
                          Qt::LeftButton);
    }

    // Reads the page order from the project file on disk and not from the running program, so it
    // shows what was last saved. An unreadable file gives an empty list, which then fails the
    // comparison. The names are copied out before the page objects are freed.
    std::vector<std::string> ProjectOrder() const {
        CObArray pages;
        std::vector<std::string> names;
        if (!project::ReadProjectFile(Path(m_dir.path() / "proj" / "proj.vproj"), pages))
            return names;
        for (int i = 0; i < pages.GetSize(); ++i)
            names.emplace_back(dynamic_cast<CDocObj*>(pages[i])->m_strFileName.GetString());
        project::FreePageList(pages);
        return names;
    }
};

}  // namespace

TEST_F(ProjectManagement, TheDialogReordersThePagesAndSavesTheProject) {
    CMainWindow* pWindow = StartWithPages({"p0", "p1", "p2"});
    ASSERT_NE(pWindow, nullptr);
    ASSERT_EQ(theApp.m_arrOpenDocs.size(), 3u);
    // Values that a handler run by the filling would change or announce.
    theApp.m_bLongCmd = 2;
    theApp.m_hasLogo = 1;
    theApp.m_bFullBmp = 0;
    m_prompt.m_asked.clear();

    ModalScript script;
    script.Then([&](QWidget* pModal) {
        auto* pDlg = As<CProjSettingWnd>(pModal);
        if (pDlg == nullptr)
            return;
        EXPECT_TRUE(m_prompt.m_asked.empty());
        EXPECT_EQ(
            dynamic_cast<QComboBox*>(pDlg->Control(CProjSettingDlg::IDC_CMD_MODE))->currentIndex(),
            2);
        EXPECT_FALSE(dynamic_cast<QCheckBox*>(pDlg->Control(CProjSettingDlg::IDC_INCLUDE_FULL_BMP))
                         ->isChecked());
        QListWidget* pOrder = pDlg->PageTab()->OrderList();
        ASSERT_EQ(pOrder->count(), 3);
        // The number before the name is the row's place and not part of the page. After the move
        // p1 carries 0 and p0 carries 1.
        EXPECT_EQ(pOrder->item(0)->text(), "0__. p0.pgs");
        MoveFirstPageDown(pDlg);
        ASSERT_EQ(pOrder->count(), 3);
        EXPECT_EQ(pOrder->item(0)->text(), "0__. p1.pgs");
        EXPECT_EQ(pOrder->item(1)->text(), "1__. p0.pgs");
        EXPECT_FALSE(pDlg->PageAreaOverlaps());
        if (const char* out = getenv("ZARN_SCREENSHOT"); out != nullptr && *out != '\0')
            pDlg->grab().save(QString::fromStdString(
                (fs::path(out).parent_path() / "project-management.png").string()));
        // The dialog is left by reject, and the new order holds all the same: a move takes effect
        // when the button is pressed and is not undone by leaving.
        pDlg->reject();
    });
    pWindow->ExecuteCommand(ID_PROJECT_SETTINGS);
    ASSERT_TRUE(script.Done());
    EXPECT_EQ(theApp.m_hasLogo, 1);
    EXPECT_EQ(theApp.m_bLongCmd, 2);
    // The new order is the project's from now on; saving the project writes it.
    pWindow->ExecuteCommand(ID_SAVE_PROJECT);
    EXPECT_EQ(ProjectOrder(), (std::vector<std::string>{"p1.pgs", "p0.pgs", "p2.pgs"}));
    // The open documents follow the new order too, and none was lost on the way.
    ASSERT_EQ(theApp.m_arrOpenDocs.size(), 3u);
    EXPECT_EQ(theApp.m_arrOpenDocs[0]->GetPageFileName(), CString("p1.pgs"));
}

// After a frame was closed and its page opened again, "测 试 页 面" lists the project's pages
// in the page table's order, without a page of another folder, and the cycle shows each row's
// page: row i sends the page number i, the page's index in the table.
TEST_F(ProjectManagement, ThePageTestListsThePagesInTheTablesOrder) {
    CMainWindow* pWindow = StartWithPages({"main", "p2", "p3"});
    ASSERT_NE(pWindow, nullptr);
    CZarnDoc* pMain = theApp.m_arrOpenDocs[0];
    ASSERT_EQ(pMain->GetPageFileName(), CString("main.pgs"));
    // Closing and reopening puts main.pgs at the end of the open documents, while the project
    // still has it first. The two orders now differ, so a list built from the wrong one would
    // show.
    EXPECT_TRUE(pWindow->FrameOf(pMain)->close());
    Settle();
    CScriptedFileChooser chooser;
    chooser.Answer(Path(m_dir.path() / "proj" / "main.pgs"));
    pWindow->ExecuteCommand(ID_OPEN_PAGE);
    Settle();
    ASSERT_EQ(theApp.m_arrOpenDocs.size(), 3u);
    ASSERT_EQ(theApp.m_arrOpenDocs.back()->GetPageFileName(), CString("main.pgs"));
    // A page of another folder, opened beside them, is none of the project's.
    fs::create_directories(m_dir.path() / "other");
    fs::copy_file(m_dir.path() / "proj" / "p2.pgs", m_dir.path() / "other" / "extra.pgs");
    chooser.Answer(Path(m_dir.path() / "other" / "extra.pgs"));
    pWindow->ExecuteCommand(ID_OPEN_PAGE);
    Settle();
    ASSERT_EQ(theApp.m_arrOpenDocs.size(), 4u);
    // The table is built here to get the expected order and is checked on its own first. Row and
    // page number are compared with it later, so a wrong table must not pass unnoticed.
    theApp.BuildPageTable();
    std::vector<std::string> table;
    for (int i = 0; i < theApp.m_arrPageProps.GetSize(); ++i)
        table.emplace_back(theApp.m_arrPageProps[i].m_strFileName.GetString());
    ASSERT_EQ(table, (std::vector<std::string>{"main.pgs", "p2.pgs", "p3.pgs"}));

    // The display on the printer port.
    FakeParallelPort parallel;
    VirtualWait wait;
    // The link code now holds pointers to two locals of this test. They are set back to null right
    // after the command and before the first ASSERT that follows, because an ASSERT returns from
    // the test and would leave the pointers dangling.
    linkports::SetParallel(&parallel);
    linkports::SetWait(&wait);
    theApp.m_iLinkType = LINK_PARALLEL;
    theApp.m_bDownToFile = 0;
    // Returns the data bytes written since the last call and empties the record, so each call
    // gives what one action sent. Other operations on the port are skipped, as they carry no bytes
    // of the command.
    const auto sent = [&parallel] {
        std::vector<BYTE> bytes;
        for (const FakeParallelPort::Call& call : parallel.m_calls)
            if (call.op == FakeParallelPort::Op::Data)
                bytes.push_back(call.value);
        parallel.m_calls.clear();
        return bytes;
    };

    std::vector<std::string> rows;
    std::vector<std::pair<int, std::vector<BYTE>>> shown;  // selected row, bytes sent
    ModalScript script;
    script.Then([&](QWidget* pModal) {
        auto* pDlg = As<CProjSettingWnd>(pModal);
        if (pDlg == nullptr)
            return;
        // The test window opens over the project dialog.
        QTimer::singleShot(0, [&] {
            QWidget* pTestModal = QApplication::activeModalWidget();
            ASSERT_NE(pTestModal, nullptr);
            auto* pTest = As<CShowFlg>(pTestModal);
            if (pTest == nullptr)
                return;
            for (int i = 0; i < pTest->PageList()->count(); ++i)
                rows.push_back(pTest->PageList()->item(i)->text().toStdString());
            // Throws away whatever opening the window may have sent, so that the first entry holds
            // the bytes of the start button alone.
            sent();
            pTest->ToggleButton()->click();
            for (size_t i = 0; i < table.size(); ++i) {
                // Starting the cycle already shows row 0. For the later rows the timer handler is
                // called directly, which gives one exact step per round without waiting for real
                // time.
                if (i > 0)
                    pTest->Model().OnTimer(CShowFlgModel::kCycleTimer);
                shown.emplace_back(pTest->PageList()->currentRow(), sent());
            }
            pTest->CloseButton()->click();
        });
        QTest::mouseClick(pDlg->PageTab()->findChild<QPushButton*>(
                              QString::number(CPageManageModel::IDC_TEST_PAGE)),
                          Qt::LeftButton);
        pDlg->reject();
    });
    pWindow->ExecuteCommand(ID_PROJECT_SETTINGS);
    linkports::SetParallel(nullptr);
    linkports::SetWait(nullptr);
    ASSERT_TRUE(script.Done());
    EXPECT_EQ(rows, table);
    ASSERT_EQ(shown.size(), table.size());
    for (int i = 0; i < static_cast<int>(shown.size()); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(shown[i].first, i);
        const BYTE p = static_cast<BYTE>(i);
        // The last two bytes equal the sum of the six before them, high byte first: 0x1B + 0x2F +
        // 0x03 + 0x64 + 0x65 is 0x0116, plus the page number p. Page 2 thus ends in 0x01 0x18.
        // With three pages the low byte does not carry, so the high byte can stay fixed at 0x01.
        EXPECT_EQ(shown[i].second, (std::vector<BYTE>{0x1B, 0x2F, 0x03, 0x64, 0x65, p, 0x01,
                                                      static_cast<BYTE>(0x16 + p)}));
    }
    EXPECT_TRUE(Texts().empty());
}

namespace {

// A 320 x 240 page of 70 x 52 mm made elsewhere, with a rectangle.
void WriteSmallPage(const fs::path& path) {
    // A document filled by hand, without a frame or window, and saved through its own
    // OnSaveDocument. Its size differs from the 800 x 480 panel on purpose. Its one rectangle is
    // the first of the two items that the tests count after drawing another.
    CZarnDoc page;
    page.m_strDeviceName = "LCD-35";
    page.m_nColorNum = 65535;
    page.m_nWidth = 320;
    page.m_nHeight = 240;
    page.m_dPhyWidth = 70.0;
    page.m_dPhyHeight = 52.0;
    page.m_rcPage = CRect(0, 0, 319, 239);
    page.m_strProjDesc = "small";
    page.GetCurrentList().Add(
        std::make_unique<CItemRectangle>(10, 10, 80, 60, 0x00FF00, 0xFFFFFF, 1));
    EXPECT_TRUE(page.OnSaveDocument(Path(path)));
}

// The whole content, read in binary mode, so that two readings compare byte for byte. A file that
// cannot be opened gives an empty vector.
std::vector<char> FileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

// A 320 x 240 page shown at the 800 x 480 panel of the pages before it, as a page of another
// folder in a project or as a second page without project: the project's settings do not
// reach it, and a save does not silently write it back at that panel's size. Ctrl+S asks
// where to write it, starting at its own file; cancelled, its file keeps its size and panel;
// written elsewhere, the page belongs to that file and the next Ctrl+S asks nothing.
TEST_F(ProjectManagement, APageShownAtAnotherPanelSizeIsNotWrittenBackAtThatSize) {
    // The profile the 24-bit colour mode of an 800 x 480 project takes.
    {
        CDeviceFile file;
        // The stored profiles are loaded before the new one is added, because saving writes the
        // list this object holds; without the load LCD-800 and LCD-240 would be lost.
        ASSERT_TRUE(file.LoadDevices());
        file.AddOrUpdateDevice("800x480_24bit", 154.2, 85.9, 800, 480, 16777216, 1, 1, 2);
        ASSERT_TRUE(file.SaveDevices());
    }
    // The order of the rounds matters: the second opens the main.pgs that the first one created in
    // the same folder. Each round starts the program anew, and so ends by taking it down.
    for (const bool bProject : {true, false}) {
        SCOPED_TRACE(bProject ? "a page of another folder in a project"
                              : "a second page without project");
        const fs::path folder = m_dir.path() / (bProject ? "small" : "loose");
        fs::create_directories(folder);
        const fs::path page = folder / "home.pgs";
        WriteSmallPage(page);
        // Taken before the program sees the file. Every later comparison with it shows that the
        // page on disk was left untouched.
        const std::vector<char> bytes = FileBytes(page);
        CMainWindow* pWindow = nullptr;
        CScriptedFileChooser chooser;
        if (bProject) {
            // The project made, closed and opened again: its page read from its file.
            pWindow = StartWithPages({"main"});
            ASSERT_NE(pWindow, nullptr);
            pWindow->ExecuteCommand(ID_CLOSE_PROJECT);
            chooser.Answer(Path(m_dir.path() / "proj" / "proj.vproj"));
            pWindow->ExecuteCommand(ID_OPEN_PROJECT);
            Settle();
        } else {
            ASSERT_TRUE(theApp.InitInstance());
            pWindow = dynamic_cast<CMainWindow*>(theApp.m_pMainWnd);
            // The project's page of the first round, opened alone first.
            chooser.Answer(Path(m_dir.path() / "proj" / "main.pgs"));
            pWindow->ExecuteCommand(ID_OPEN_PAGE);
        }
        ASSERT_NE(pWindow, nullptr);
        chooser.Answer(Path(page));
        pWindow->ExecuteCommand(ID_OPEN_PAGE);
        Settle();
        ASSERT_EQ(theApp.m_arrOpenDocs.size(), 2u);
        CZarnDoc* pDoc = theApp.m_arrOpenDocs[1];
        CZarnDoc* pOther = theApp.m_arrOpenDocs[0];
        ASSERT_EQ(pDoc->GetPageFileName(), CString("home.pgs"));
        // The page is 320 wide in its file but 800 as shown. That alone does not count as a
        // change, so the modified flag stays clear until something is drawn.
        EXPECT_EQ(pDoc->m_nWidth, 800);
        EXPECT_FALSE(pDoc->IsModified());

        if (bProject) {
            // The display settings' project description and the 24-bit colour mode go to
            // the project's page alone.
            ModalScript script;
            script.Then([&](QWidget* pModal) {
                auto* pDlg = As<WinShowSetDlg>(pModal);
                if (pDlg == nullptr)
                    return;
                auto* pDesc =
                    dynamic_cast<QLineEdit*>(pDlg->Control(WinShowSetModel::IDC_PROJ_DESC));
                ASSERT_NE(pDesc, nullptr);
                pDesc->selectAll();
                QTest::keyClicks(pDesc, "demo");
                QTest::mouseClick(
                    dynamic_cast<QPushButton*>(pDlg->Control(WinShowSetModel::IDC_OK)),
                    Qt::LeftButton);
            });
            pWindow->ExecuteCommand(ID_DISPLAY_SETTINGS);
            script.Then([&](QWidget* pModal) {
                auto* pDlg = As<CProjSettingWnd>(pModal);
                if (pDlg == nullptr)
                    return;
                // The colour buttons have consecutive ids, counted from the 256-colour one; the
                // fourth stands for 24 bit and gives 16777216 colours. The click applies the mode
                // at once, so the dialog can be left by reject.
                auto* p24Bit = dynamic_cast<QAbstractButton*>(
                    pDlg->Control(CProjSettingDlg::IDC_COLOR_256 + 3));
                ASSERT_NE(p24Bit, nullptr);
                p24Bit->click();
                pDlg->reject();
            });
            pWindow->ExecuteCommand(ID_PROJECT_SETTINGS);
            ASSERT_TRUE(script.Done());
            EXPECT_EQ(pOther->m_strProjDesc, CString("demo"));
            EXPECT_EQ(pOther->m_nColorNum, 16777216);
            EXPECT_EQ(pDoc->m_strProjDesc, CString("small"));
            EXPECT_EQ(pDoc->m_nColorNum, 65535);
            EXPECT_FALSE(pDoc->IsModified());
            EXPECT_EQ(FileBytes(page), bytes);
        }

        // Changed and saved with Ctrl+S.
        DrawRectangle(pWindow, pDoc);
        ASSERT_TRUE(pDoc->IsModified());
        chooser.m_asked.clear();
        // The answer is queued before the command, as the file dialog is asked for while the
        // command runs. The list of questions was emptied first, so exactly one entry proves that
        // this save asked once.
        chooser.Cancel();
        pWindow->ExecuteCommand(ID_FILE_SAVE);  // Ctrl+S
        Settle();
        ASSERT_EQ(chooser.m_asked.size(), 1u);
        EXPECT_FALSE(chooser.m_asked[0].bOpen);
        EXPECT_EQ(chooser.m_asked[0].titleUtf8, "保存Lcd页面文件");
        EXPECT_EQ(chooser.m_asked[0].strFileName, CString("home.pgs"));
        // Compared in canonical form, since the temporary folder may be reached through a symbolic
        // link.
        EXPECT_EQ(chooser.m_asked[0].strInitialDir, Path(fs::canonical(folder)));
        EXPECT_EQ(FileBytes(page), bytes);
        EXPECT_TRUE(pDoc->IsModified());

        const fs::path copy = folder / "home800.pgs";
        chooser.Answer(Path(copy));
        pWindow->ExecuteCommand(ID_FILE_SAVE);  // Ctrl+S
        Settle();
        EXPECT_FALSE(pDoc->IsModified());
        EXPECT_EQ(FileBytes(page), bytes);
        CZarnDoc saved;
        ASSERT_TRUE(saved.OnOpenDocument(Path(copy)));
        EXPECT_EQ(saved.m_nWidth, 800);
        // The rectangle from the small page and the one drawn here.
        EXPECT_EQ(saved.GetCurrentList().GetSize(), 2);
        chooser.m_asked.clear();
        // Marked as changed by hand and saved with no further answer queued. An empty list of
        // questions together with a cleared flag shows that the page now belongs to the copy.
        pDoc->SetModifiedFlag();
        pWindow->ExecuteCommand(ID_FILE_SAVE);  // Ctrl+S
        Settle();
        EXPECT_TRUE(chooser.m_asked.empty());
        EXPECT_FALSE(pDoc->IsModified());
        EXPECT_TRUE(Texts().empty());

        // The same steps as in TearDown, needed here because the next round calls InitInstance
        // again. The pointer is set to null so that TearDown does not delete the window a second
        // time.
        delete theApp.m_pMainWnd;
        theApp.m_pMainWnd = nullptr;
        RemoveDocumentServices();
    }
}

// A page of another folder shown at the project's panel and changed: a move with "工程管理"'s
// order buttons saves the pages first, which asks where to write that one ("保存Lcd页面文件").
// Cancelled there, nothing moves and every page stays open, that one with its change and its
// own file as it was; so too when the save was asked for by opening a project or by the exit.
TEST_F(ProjectManagement, CancelInTheSaveDialogOfAPageMoveKeepsThePagesAndTheirOrder) {
    CMainWindow* pWindow = StartWithPages({"p0", "p1"});
    ASSERT_NE(pWindow, nullptr);
    const fs::path folder = m_dir.path() / "small";
    fs::create_directories(folder);
    const fs::path page = folder / "home.pgs";
    WriteSmallPage(page);
    const std::vector<char> bytes = FileBytes(page);
    // The project closed and opened again: its pages read from their files; then the page.
    CScriptedFileChooser chooser;
    pWindow->ExecuteCommand(ID_CLOSE_PROJECT);
    chooser.Answer(Path(m_dir.path() / "proj" / "proj.vproj"));
    pWindow->ExecuteCommand(ID_OPEN_PROJECT);
    Settle();
    chooser.Answer(Path(page));
    pWindow->ExecuteCommand(ID_OPEN_PAGE);
    Settle();
    ASSERT_EQ(theApp.m_arrOpenDocs.size(), 3u);
    CZarnDoc* pDoc = theApp.m_arrOpenDocs[2];
    ASSERT_EQ(pDoc->GetPageFileName(), CString("home.pgs"));
    // The flag records that the page was fitted to another panel size when read. It is checked
    // here because the question on saving, on which the whole test rests, depends on that state.
    ASSERT_TRUE(pDoc->m_bResizedOnRead);
    DrawRectangle(pWindow, pDoc);
    ASSERT_TRUE(pDoc->IsModified());

    chooser.m_asked.clear();
    chooser.Cancel();
    ModalScript script;
    script.Then([&](QWidget* pModal) {
        auto* pDlg = As<CProjSettingWnd>(pModal);
        if (pDlg == nullptr)
            return;
        QListWidget* pOrder = pDlg->PageTab()->OrderList();
        ASSERT_EQ(pOrder->count(), 2);
        MoveFirstPageDown(pDlg);
        ASSERT_EQ(pOrder->count(), 2);
        EXPECT_EQ(pOrder->item(0)->text(), "0__. p0.pgs");
        pDlg->reject();
    });
    pWindow->ExecuteCommand(ID_PROJECT_SETTINGS);
    ASSERT_TRUE(script.Done());
    ASSERT_EQ(chooser.m_asked.size(), 1u);
    EXPECT_EQ(chooser.m_asked[0].titleUtf8, "保存Lcd页面文件");
    ASSERT_EQ(theApp.m_arrOpenDocs.size(), 3u);
    // The same document object as before the attempt. A carried-out move closes and reopens the
    // pages, so an unchanged pointer shows that the cancel came before any page was closed.
    EXPECT_EQ(theApp.m_arrOpenDocs[2], pDoc);
    EXPECT_TRUE(pDoc->IsModified());
    EXPECT_EQ(pDoc->GetCurrentList().GetSize(), 2);
    EXPECT_EQ(FileBytes(page), bytes);
    ASSERT_EQ(pWindow->m_arrPages.GetSize(), 2);
    EXPECT_EQ(dynamic_cast<CDocObj*>(pWindow->m_arrPages[0])->m_strFileName, CString("p0.pgs"));

    // "打开工程" (Yes to closing the open one and to saving the page), and the exit.
    m_prompt.Answer(IDYES);
    // Prompts and file dialogs have separate queues, each used up in its own order. For opening
    // the project, the chooser first gives the project file and then cancels the save dialog that
    // the second Yes leads to.
    chooser.Answer(Path(m_dir.path() / "proj" / "proj.vproj"));
    m_prompt.Answer(IDYES);
    chooser.Cancel();
    pWindow->ExecuteCommand(ID_OPEN_PROJECT);
    Settle();
    m_prompt.Answer(IDYES);
    chooser.Cancel();
    pWindow->close();
    Settle();
    // The window stays visible because cancelling the save also refuses the close.
    EXPECT_TRUE(pWindow->isVisible());
    // Counted since the list was cleared before the move: one save dialog for the move, two
    // dialogs for opening the project, one save dialog for the exit.
    EXPECT_EQ(chooser.m_asked.size(), 4u);
    ASSERT_EQ(theApp.m_arrOpenDocs.size(), 3u);
    EXPECT_EQ(theApp.m_arrOpenDocs[2], pDoc);
    EXPECT_TRUE(pDoc->IsModified());
    EXPECT_EQ(FileBytes(page), bytes);
}

TEST_F(ProjectManagement, DisplaySettingsStoreOnTheUsersChangesAndOk) {
    CMainWindow* pWindow = StartWithPages({"MAIN"});
    ASSERT_NE(pWindow, nullptr);
    const fs::path config = m_dir.path() / "proj" / "config.properties";
    const auto before = fs::last_write_time(config);
    // The text of the settings file before the dialog opens. Reading it again inside the step,
    // before anything is touched, shows that filling the controls does not trigger a save.
    const std::string textBefore = [&] {
        std::ifstream in(config);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    ModalScript script;
    script.Then([&](QWidget* pModal) {
        auto* pDlg = As<WinShowSetDlg>(pModal);
        if (pDlg == nullptr)
            return;
        // Opening stored nothing.
        std::ifstream in(config);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), textBefore);
        // The super-user controls only show their values.
        EXPECT_FALSE(pDlg->Control(WinShowSetModel::IDC_VECTOR_FONT)->isEnabled());
        EXPECT_FALSE(pDlg->Control(WinShowSetModel::IDC_MATRIX_KEYS)->isEnabled());
        auto* pSeconds = dynamic_cast<QLineEdit*>(pDlg->Control(WinShowSetModel::IDC_TIMEOUT_SEC));
        // With the old number selected, the typed digits replace it; otherwise 45 would be added
        // to the digits already there.
        pSeconds->selectAll();
        QTest::keyClicks(pSeconds, "45");
        QTest::mouseClick(
            dynamic_cast<QCheckBox*>(pDlg->Control(WinShowSetModel::IDC_IMPORT_SCALED)),
            Qt::LeftButton);
        QTest::mouseClick(dynamic_cast<QPushButton*>(pDlg->Control(WinShowSetModel::IDC_OK)),
                          Qt::LeftButton);
    });
    pWindow->ExecuteCommand(ID_DISPLAY_SETTINGS);
    ASSERT_TRUE(script.Done());
    (void)before;
    EXPECT_EQ(theApp.m_iTimeOutSec, 45);
    EXPECT_EQ(theApp.GetConfigValue("iTimeOutSec"), CString("45"));
    EXPECT_EQ(theApp.m_bScaleOnLoad, 1);
    // The page was entered as MAIN, and the settings store its name in lower case.
    EXPECT_EQ(theApp.GetConfigValue("winShowFirstPage"), CString("main.pgs"));
}

TEST_F(ProjectManagement, PartialPicturesCanBeChosenAfterTheirPagesWereClosedAndOpenedAgain) {
    CMainWindow* pWindow = StartWithPages({"p0", "p1"});
    ASSERT_NE(pWindow, nullptr);
    ASSERT_EQ(theApp.m_arrOpenDocs.size(), 2u);
    CScriptedFileChooser chooser;
    const fs::path picture = m_dir.path() / "sun.bmp";
    ASSERT_TRUE(WriteFileBytes(picture.string(), Bmp24(30, 20, [](int x, int) {
                                                     return x < 15 ? RGB(200, 0, 0) : RGB(0, 0, 9);
                                                 }).Bytes()));

    // A picture placed on the first page, the page saved, its frame closed and the page opened
    // again.
    CZarnDoc* pDoc = theApp.m_arrOpenDocs[0];
    pWindow->ActivatePageFrame(pDoc);
    QApplication::processEvents();
    auto* pView = dynamic_cast<CZarnViewWnd*>(pWindow->FrameOf(pDoc)->widget());
    ASSERT_NE(pView, nullptr);
    pWindow->ExecuteCommand(ID_TOOL_BITMAP);
    // The click on the canvas is what asks for the picture file, so the answer has to be waiting
    // before it.
    chooser.Answer(Path(picture));
    QTest::mouseClick(pView->viewport(), Qt::LeftButton, Qt::NoModifier, {60, 40});
    ASSERT_EQ(pDoc->GetCurrentList().GetSize(), 1);
    pWindow->ExecuteCommand(ID_FILE_SAVE);
    ASSERT_FALSE(pDoc->IsModified());
    EXPECT_TRUE(pWindow->FrameOf(pDoc)->close());
    QApplication::processEvents();
    // processEvents does not carry out deleteLater requests, so they are sent explicitly. The
    // closed frame and its document are then really gone before the page is opened again, as the
    // next check confirms.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(theApp.m_arrOpenDocs.size(), 1u);
    chooser.Answer(Path(m_dir.path() / "proj" / "p0.pgs"));
    pWindow->ExecuteCommand(ID_OPEN_PAGE);
    ASSERT_EQ(theApp.m_arrOpenDocs.size(), 2u);
    m_prompt.m_asked.clear();

    // In the project dialog the first page goes one place down, which closes and opens every
    // page; the partial-bitmap tab then shows the picture of the page as it is open now.
    ModalScript script;
    script.Then([&](QWidget* pModal) {
        auto* pDlg = As<CProjSettingWnd>(pModal);
        if (pDlg == nullptr)
            return;
        QListWidget* pOrder = pDlg->PageTab()->OrderList();
        ASSERT_EQ(pOrder->count(), 2);
        MoveFirstPageDown(pDlg);
        EXPECT_EQ(pOrder->item(0)->text(), "0__. p1.pgs");
        auto* pTabs = pDlg->findChild<QTabWidget*>(QString::number(CProjSettingDlg::IDC_TAB));
        ASSERT_NE(pTabs, nullptr);
        // The tab is opened after the move on purpose: by then every page has been closed and
        // reopened, and the tab must work with the new objects.
        pTabs->setCurrentWidget(pDlg->PartBmpTab());
        auto* pName = pDlg->PartBmpTab()->findChild<QComboBox*>(
            QString::number(CPartBmpManageModel::IDC_NAME));
        ASSERT_NE(pName, nullptr);
        // One entry, although the picture's page has been opened several times. A leftover from an
        // earlier opening would appear here as a second one.
        ASSERT_EQ(pName->count(), 1);
        EXPECT_EQ(pName->itemText(0), "sun");
        pName->setCurrentIndex(0);
        emit pName->activated(0);
        EXPECT_TRUE(m_prompt.m_asked.empty());
        EXPECT_EQ(pDlg->PartBmpTab()->Model().m_strPageText, CString("p0.pgs"));
        EXPECT_EQ(pDlg->PartBmpTab()->Model().m_strSizeText, CString("30 * 20"));
        pDlg->reject();
    });
    pWindow->ExecuteCommand(ID_PROJECT_SETTINGS);
    ASSERT_TRUE(script.Done());
    EXPECT_TRUE(Texts().empty());
}

// The partial-bitmap tab's map shows one flash block at a time; closing the dialog over an
// overlap in another block is refused with the block named, and allowed once it is mended.
TEST_F(ProjectManagement, ClosingOverAnOverlapInABlockTheMapDoesNotShowNamesTheBlock) {
    CMainWindow* pWindow = StartWithPages({"p0"});
    ASSERT_NE(pWindow, nullptr);
    CZarnDoc* pDoc = theApp.m_arrOpenDocs[0];
    pWindow->ActivatePageFrame(pDoc);
    QApplication::processEvents();
    auto* pView = dynamic_cast<CZarnViewWnd*>(pWindow->FrameOf(pDoc)->widget());
    ASSERT_NE(pView, nullptr);
    CScriptedFileChooser chooser;
    const fs::path picture = m_dir.path() / "sun.bmp";
    ASSERT_TRUE(WriteFileBytes(picture.string(),
                               Bmp24(30, 20, [](int, int) { return RGB(200, 0, 0); }).Bytes()));
    // The tool is chosen again for each picture. The points lie 100 apart and the pictures are 30
    // wide, so they stay clear of each other on the page; the overlap made below is one of storage
    // places, not of positions.
    for (int x : {60, 160, 260}) {
        pWindow->ExecuteCommand(ID_TOOL_BITMAP);
        chooser.Answer(Path(picture));
        QTest::mouseClick(pView->viewport(), Qt::LeftButton, Qt::NoModifier, {x, 40});
    }
    std::vector<CBaseObj*> pictures;
    // Takes just the records that belong to an item on a page, so entries without one do not shift
    // the numbering of the three pictures used below.
    for (int i = 0; i < theApp.m_bmpObjArray.GetSize(); ++i)
        if (auto* pObj = dynamic_cast<CBaseObj*>(theApp.m_bmpObjArray[i]); pObj && pObj->m_pItem)
            pictures.push_back(pObj);
    ASSERT_EQ(pictures.size(), 3u);
    // The first picture's block is the one the map shows; the other two share block 7.
    pictures[0]->m_iBlock = 0;
    pictures[0]->m_iPage = 0;
    // Both start at page 20 of block 7 and so overlap there, while block 0, which the map shows,
    // has nothing wrong.
    for (CBaseObj* pObj : {pictures[1], pictures[2]}) {
        pObj->m_iBlock = 7;
        pObj->m_iPage = 20;
    }
    m_prompt.m_asked.clear();

    ModalScript script;
    script.Then([&](QWidget* pModal) {
        auto* pDlg = As<CProjSettingWnd>(pModal);
        if (pDlg == nullptr)
            return;
        EXPECT_EQ(pDlg->PartBmpTab()->Model().m_cShownBlock, 0);
        // close() returns false when the window refuses the close event. The dialog must then
        // still be visible, with a message that names block 7 and not the block on the map.
        EXPECT_FALSE(pDlg->close());
        EXPECT_TRUE(pDlg->isVisible());
        ASSERT_EQ(m_prompt.m_asked.size(), 1u);
        EXPECT_EQ(m_prompt.m_asked[0].text, "局部位图区 第7块有地址重叠或越界，请重新设置");
        EXPECT_EQ(m_prompt.m_asked[0].caption, "提示");
        // Moving one of the two to page 100 removes the overlap, and the second close goes
        // through. The final count of one prompt shows that it asked nothing more.
        pictures[2]->m_iPage = 100;
        EXPECT_TRUE(pDlg->close());
    });
    pWindow->ExecuteCommand(ID_PROJECT_SETTINGS);
    ASSERT_TRUE(script.Done());
    EXPECT_EQ(m_prompt.m_asked.size(), 1u);
}

TEST_F(ProjectManagement, AColourModeChosenInTheProjectDialogShowsAsTheColourCount) {
    CMainWindow* pWindow = StartWithPages({"p0"});
    ASSERT_NE(pWindow, nullptr);
    ASSERT_EQ(theApp.m_arrOpenDocs.size(), 1u);
    CZarnDoc* pDoc = theApp.m_arrOpenDocs[0];

    ModalScript script;
    script.Then([&](QWidget* pModal) {
        auto* pDlg = As<CProjSettingWnd>(pModal);
        if (pDlg == nullptr)
            return;
        auto* p18Bit =
            dynamic_cast<QAbstractButton*>(pDlg->Control(CProjSettingDlg::IDC_COLOR_256 + 2));
        ASSERT_NE(p18Bit, nullptr);
        // The mode takes effect with the click and is saved to the page's file, although the
        // dialog is then left by reject.
        p18Bit->click();
        pDlg->reject();
    });
    pWindow->ExecuteCommand(ID_PROJECT_SETTINGS);
    ASSERT_TRUE(script.Done());

    // The page keeps the count; its file carries the format mark with it.
    EXPECT_EQ(pDoc->m_nColorNum, 262143);
    CZarnDoc saved;
    ASSERT_TRUE(saved.OnOpenDocument(Path(m_dir.path() / "proj" / "p0.pgs")));
    EXPECT_EQ(saved.m_nColorNum, 262143);
    std::ifstream in(m_dir.path() / "proj" / "p0.pgs", std::ios::binary);
    std::vector<char> head(64);
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    // The file begins with a length byte and a name of that many bytes, and the colour count
    // follows directly. A name of 7 bytes puts it at offset 8. The cast keeps a length above 127
    // from turning negative.
    const size_t nName = static_cast<unsigned char>(head[0]) + 1u;
    int nColorWord = 0;
    std::memcpy(&nColorWord, head.data() + nName, 4);
    // The count and the mark share one word: 262143 is 0x0003FFFF, so the file holds 0x4003FFFF.
    // Reading takes the mark off again, which is why the reopened document above gives the plain
    // 262143.
    EXPECT_EQ(nColorWord, 262143 | 0x40000000);

    // The page panel and the instruction tree show the count.
    pWindow->ActivatePageFrame(pDoc);
    pWindow->ShowPropertyBarForDoc();
    QApplication::processEvents();
    QDockWidget* pDock = pWindow->Panels().Bar(CPagePropertySetDlg::IDD);
    ASSERT_NE(pDock, nullptr);
    auto* pPanel = dynamic_cast<CPanelView*>(pDock->widget());
    ASSERT_NE(pPanel, nullptr);
    auto* pColors = qobject_cast<QLineEdit*>(pPanel->Control(CPagePropertySetDlg::IDC_COLORS));
    ASSERT_NE(pColors, nullptr);
    EXPECT_EQ(pColors->text(), "262143");
    pWindow->ExecuteCommand(ID_INSTRUCTION_SET);
    QApplication::processEvents();
    auto* pCanvas = dynamic_cast<CZarnViewWnd*>(pWindow->FrameOf(pDoc)->widget());
    ASSERT_NE(pCanvas, nullptr);
    COrderChildFrm* pTreeFrame = pWindow->CanvasPeers().InstructionWindow(pCanvas);
    ASSERT_NE(pTreeFrame, nullptr);
    // The space after the number is part of the check: it makes the number end there, so a longer
    // one that merely begins with 262143 would not pass.
    EXPECT_TRUE(
        pTreeFrame->Tree()->topLevelItem(0)->text(0).contains(QString::fromUtf8("颜色数:262143 ")));
}
