/*
 * Gives the window one runner lambda for each window kind named here. A runner builds its dialog
 * on the stack, runs it modally with exec and turns the outcome into IDOK or IDCANCEL. Where a
 * dialog yields values, they are copied from its model after acceptance and before the dialog goes
 * out of scope.
 */
#include "ui/project/ProjectWindows.h"

#include "platform/core/Prompt.h"
#include "ui/frame/MainWindow.h"
#include "ui/project/DeviceEditDlg.h"
#include "ui/project/NewPageDlg.h"
#include "ui/project/NewPageDlg2.h"
#include "ui/project/NewProjDlg.h"
#include "ui/project/ProjSettingWnd.h"
#include "ui/project/ToolDlg.h"
#include "ui/project/WinShowSetDlg.h"

void RegisterProjectWindows(CMainWindow& window) {
    using Window = CMainFrame::Window;
    using Values = CMainFrame::NewProjectValues;
    // The result is IDCANCEL however the dialog was closed, so the caller gets no values to act
    // on; the tool window and ProjSetting do the same.
    window.SetWindowRunner(Window::DeviceEdit, [](QWidget* pParent, Values*) {
        CDeviceEditDlg dlg(pParent);
        dlg.exec();
        return IDCANCEL;
    });
    window.SetWindowRunner(Window::PictureDataTool, [](QWidget* pParent, Values*) {
        CToolDlg dlg(pParent);
        dlg.exec();
        return IDCANCEL;
    });
    window.SetWindowRunner(Window::NewProject, [](QWidget* pParent, Values* pValues) {
        CNewProjDlg dlg(pParent);
        if (dlg.exec() != QDialog::Accepted)
            return IDCANCEL;
        if (pValues)
            dlg.Model().GetValues(pValues);
        return IDOK;
    });
    // The lambda holds window by reference and looks up m_arrPages on each run, so the window must
    // outlive the runner.
    window.SetWindowRunner(Window::NewPage, [&window](QWidget* pParent, Values* pValues) {
        CNewPageDlg dlg(window.m_arrPages, pParent);
        if (dlg.exec() != QDialog::Accepted)
            return IDCANCEL;
        // Just strName is written; the other fields of pValues stay as the caller set them.
        if (pValues)
            pValues->strName = dlg.Model().m_strPageName;
        return IDOK;
    });
    window.SetWindowRunner(Window::ProjSetting, [](QWidget* pParent, Values*) {
        CProjSettingWnd dlg(pParent);
        dlg.exec();
        return IDCANCEL;
    });
    window.SetWindowRunner(Window::DisplaySet, [](QWidget* pParent, Values*) {
        WinShowSetDlg dlg(pParent);
        return dlg.exec() == QDialog::Accepted ? IDOK : IDCANCEL;
    });
    window.SetWindowRunner(Window::NewPageAlone, [](QWidget* pParent, Values* pValues) {
        CNewPageDlg2 dlg(pParent);
        if (dlg.exec() != QDialog::Accepted)
            return IDCANCEL;
        if (pValues)
            dlg.Model().GetValues(pValues);
        return IDOK;
    });
}
