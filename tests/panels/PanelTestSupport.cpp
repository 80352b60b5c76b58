/*
 * Carries the set-up that the panel tests share. A picker opened by a panel runs the next queued
 * step in place of a user, and a page is made active before each test and detached after it.
 * Picture tests also register that page with the application and write small image files for their
 * items. Teardown undoes the set-up, since the application object outlives each test.
 */
#include "tests/panels/PanelTestSupport.h"

#include <QImage>

#include "app/ZarnApp.h"
#include "document/DocumentServices.h"
#include "panels/ColorCode.h"
#include "platform/core/Prompt.h"
#include "tests/pictures/BmpFixture.h"

int CScriptedColorDialogs::RunChangeClr(CChangeClrDlg& dlg) {
    ++m_nRuns;
    if (m_changeClr.empty())
        return IDCANCEL;
    // The step is moved out and removed before it runs, so a step may queue further steps without
    // disturbing the one in progress.
    auto step = std::move(m_changeClr.front());
    m_changeClr.pop_front();
    return step(dlg);
}

int CScriptedColorDialogs::RunColorSelect(CColorSelectDlg& dlg) {
    ++m_nRuns;
    if (m_colorSelect.empty())
        return IDCANCEL;
    auto step = std::move(m_colorSelect.front());
    m_colorSelect.pop_front();
    return step(dlg);
}

CPoint SquareCentre(int nCount, int nRow, int nCol) {
    const int nCell = colorcode::CellSize(nCount);
    return CPoint(colorcode::kPaletteOrigin + nCol * nCell + nCell / 2,
                  colorcode::kPaletteOrigin + nRow * nCell + nCell / 2);
}

PanelTest::PanelTest()
    : m_bSavedAllSameKind(theApp.m_bAllSameKind), m_bSavedPickRange(theApp.m_bPickPageRange) {
    m_frame.m_pActivePage = &m_doc;
    theApp.m_bAllSameKind = 0;
    m_doc.m_nColorNum = 256;
    m_doc.SetModifiedFlag(FALSE);
}

PanelTest::~PanelTest() {
    m_frame.m_pActivePage = nullptr;
    theApp.m_bAllSameKind = m_bSavedAllSameKind;
    theApp.m_bPickPageRange = m_bSavedPickRange;
}

void PanelTest::Select(int i) {
    m_doc.m_iSelIndex = i;
    // With a negative index the kind becomes -1 and the list is not read.
    m_doc.m_iSelKind = i < 0 ? -1 : Item(i)->m_nItemType;
}

PicturePanelTest::PicturePanelTest() {
    InstallDocumentServices();
    theApp.m_iScreenWidth = 480;
    theApp.m_iScreenHeight = 272;
    m_doc.SetTitle("main");
    m_doc.m_nWidth = 480;
    m_doc.m_nHeight = 272;
    theApp.AddDocument(&m_doc);
}

PicturePanelTest::~PicturePanelTest() {
    // The page is a member of the fixture, so it must leave the application's list before it is
    // destroyed.
    theApp.RemoveDocument(&m_doc);
    RemoveDocumentServices();
}

CString PicturePanelTest::Bmp(const char* pszName, int w, int h, DWORD clr) {
    const std::string path = m_dir.file(pszName);
    EXPECT_TRUE(WriteFileBytes(path, Bmp24(w, h, [clr](int, int) { return clr; }).Bytes()));
    return CString(path.c_str());
}

CString PicturePanelTest::Png(const char* pszName) {
    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(0x80FF0000u);
    const std::string path = m_dir.file(pszName);
    EXPECT_TRUE(image.save(QString::fromStdString(path), "PNG"));
    return CString(path.c_str());
}

void PicturePanelTest::ExpectEditsMarkPage(CPanelModel& panel,
                                           std::initializer_list<EditCase> cases) {
    for (const EditCase& c : cases) {
        m_doc.SetModifiedFlag(FALSE);
        if (c.pszTyped == nullptr)
            panel.OnChecked(c.nId, TRUE);
        else if (c.pszTyped[0] == '#')
            panel.OnSelected(c.nId, atoi(c.pszTyped + 1));
        else
            Type(panel, c.nId, c.pszTyped);
        EXPECT_EQ(m_doc.IsModified() != FALSE, c.bTaken) << c.nId;
    }
}
