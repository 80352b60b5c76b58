// The selection image (the selected item's pictures after a frame with its rectangle, or the
// page background) and the images saved to files instead of being sent.

#include <filesystem>

#include "app/DownloadJob.h"
#include "app/ZarnApp.h"
#include "document/ZarnDoc.h"
#include "download/DownloadBuilder.h"
#include "download/PageBgStore.h"
#include "items/ByteImage.h"
#include "items/ItemBase.h"
#include "link/CmdFrame.h"
#include "link/ProjSettingDlg.h"
#include "pictures/BaseObj.h"
#include "pictures/BmpObj.h"
#include "platform/core/DataFolder.h"
#include "platform/core/File.h"
#include "platform/core/FileFailure.h"
#include "platform/core/Prompt.h"
#include "platform/core/Trace.h"

namespace {

constexpr int kKindButton = 70;
constexpr int kKindAnimation = 106;
constexpr int kKindSlider = 126;
// Tags above this mark an item that refers to the item tagged with the low 13 bits.
constexpr WORD kTagMask = 0x1FFF;
// Five bytes of the checksum frame itself, four coordinates of two bytes and one mode byte: 5 + 8
// + 1 = 14.
constexpr int kItemRectFrame = 14;

// Null means nothing is selected: the index is negative or lies past the end of the current list.
// Callers then turn to the page background.
CItemBase* SelectedItem(CZarnDoc* pPage) {
    const CItemArray& items = pPage->GetCurrentList();
    if (pPage->m_iSelIndex < 0 || pPage->m_iSelIndex >= items.GetSize())
        return nullptr;
    return items[pPage->m_iSelIndex];
}

CBaseObj* PoolObject(int nIndex) {
    if (nIndex < 0 || nIndex >= theApp.m_bmpObjArray.GetSize())
        return nullptr;
    return dynamic_cast<CBaseObj*>(theApp.m_bmpObjArray[nIndex]);
}

// The selected item's own picture, when it can be sent this way.
CBaseObj* SelectedPicture(CItemBase* pItem) {
    CBaseObj* pObj = PoolObject(pItem->m_iBmpIndex);
    // An item with iRefBmpIndex of 0x2FFF or above shows another item's picture, so there is
    // nothing of its own to send. Sliders get no exception here, unlike in IsPartPictureSelected.
    if (pObj == nullptr || pObj->m_pItem == nullptr || pItem->iRefBmpIndex >= 0x2FFF ||
        !pItem->IsPictureDownloaded())
        return nullptr;
    return pObj;
}

// Kinds after whose picture the walk may go on to another pool entry; for other kinds one picture
// is the whole selection.
bool ChainsOn(int nKind) {
    return nKind == kKindButton || nKind == kKindAnimation || nKind == kKindSlider;
}

}  // namespace

// Visits the selected picture, then the pool pictures whose item carries the tag that the selected
// item refers to. With the tag 0x2005 the low 13 bits give 0x0005: entries tagged 0x0005 are
// visited in pool order, those tagged 0x2005 are skipped. A visitor that returns false ends the
// walk. Measuring and writing both go through here, so that they see the same pictures in the same
// order.
template <typename Visit>
void CDownloadBuilder::WalkSelectionChain(CZarnDoc* pPage, Visit visit) {
    CItemBase* pSel = SelectedItem(pPage);
    CBaseObj* pCur = pSel ? SelectedPicture(pSel) : nullptr;
    if (pCur == nullptr)
        return;
    const WORD tag = pSel->m_SeqTag;
    // Kept across the rounds: the increment still runs after a match, so each search resumes
    // behind the last picture found. Restarting at 0 would find the same picture again without
    // end.
    int nPos = 0;
    while (pCur) {
        if (!visit(pCur))
            return;
        const int nKind = pCur->m_pItem->m_nItemType;
        // The kind is that of the picture just visited, the tag that of the selection. A button
        // with a plain tag stops here; an animation or slider with one searches the pool but finds
        // nothing, because its masked tag equals the tag being skipped.
        if (!ChainsOn(nKind) || (tag <= kTagMask && nKind == kKindButton))
            return;
        CBaseObj* pNext = nullptr;
        for (; nPos < theApp.m_bmpObjArray.GetSize() && pNext == nullptr; ++nPos) {
            CBaseObj* pObj = PoolObject(nPos);
            if (pObj == nullptr || pObj->m_pItem == nullptr || pObj->m_pItem->m_SeqTag == tag)
                continue;
            if (pObj->m_pItem->m_SeqTag == (tag & kTagMask))
                pNext = pObj;
        }
        pCur = pNext;
    }
}

// Leaves the sum of the part records in allSizeCount, without the rectangle frame. Returns 1 with
// a sum of 0 when nothing is selected, and 0 when the selected item has no picture to send.
int CDownloadBuilder::MeasureSelectionData(CZarnDoc* pPage) {
    allSizeCount = 0;
    CItemBase* pSel = SelectedItem(pPage);
    if (pSel == nullptr)
        return 1;
    if (SelectedPicture(pSel) == nullptr)
        return 0;
    WalkSelectionChain(pPage, [](CBaseObj* pObj) {
        allSizeCount += PartRecordSize(pObj);
        return true;
    });
    return 1;
}

// An empty string means there is something to send. A selected item decides alone: the page
// background counts when no item is selected. Nothing is built or measured here, so it can be
// asked before a link is opened.
std::string CDownloadBuilder::SelectionEmptyReason(CZarnDoc* pPage) {
    if (CItemBase* pSel = SelectedItem(pPage)) {
        if (SelectedPicture(pSel) == nullptr)
            return pSel->m_strName.IsEmpty()
                       ? std::string("选中的控件没有可以单独下载的图片")
                       : "选中的控件 " + pSel->m_strName.ToUtf8() + " 没有可以单独下载的图片";
        return {};
    }
    if (pPage->m_iPageType >= 2 && !pPage->m_arrBgBmp.IsEmpty())
        return {};
    return "页面 " + pPage->GetPageFileName().ToUtf8() + " 上没有选中控件，页面也没有背景位图";
}

int CDownloadBuilder::DownCurrPageData(CByteArray* pOut) {
    // The measuring functions add to allSizeCount, so it has to start from zero.
    allSizeCount = allSizeIndex = 0;
    theApp.BuildPageTable();
    CZarnDoc* pPage = DownPage();
    if (pPage == nullptr)
        return 0;
    CPageBgStore store;
    // Frees the pixel cache on every way out, the early returns included, and before the
    // background store declared above it is destroyed.
    struct CacheGuard {
        ~CacheGuard() { theApp.FreePixelCache(); }
    } cacheGuard;

    CItemBase* pSel = SelectedItem(pPage);
    if (pSel) {
        if (pPage->m_iPageType >= 2) {
            // Still counting from zero, so a sum of 0 means that the project has no background
            // picture to blend over, and the build stops.
            MeasureFullBmpData();
            if (allSizeCount == 0)
                return 0;
            CByteArray scratch;
            // The scratch bytes are thrown away; the pass is made to fill the background store
            // that the partial pictures blend over.
            PrepareFullBmps(&scratch);
            // The scratch pass uses the same counters; the real image has to be measured from zero
            // and written from offset 0.
            allSizeCount = allSizeIndex = 0;
        }
        if (!MeasureSelectionData(pPage) || allSizeCount == 0)
            return 0;
        CBaseObj* pObj = SelectedPicture(pSel);
        if (pObj == nullptr)
            return 0;
        // Sized before anything is written, because WritePartRecord compares its fill with the
        // array's size.
        pOut->SetSize(allSizeCount + kItemRectFrame);
        CmdFrame rect(CMD_ITEM_RECT, CmdFrame::Form::Checksum);
        // Each coordinate goes out as its low 16 bits, low byte first: 300 is 0x012C and is sent
        // as 2C 01.
        for (LONG v : {pSel->m_ptTopLeft.x, pSel->m_ptTopLeft.y, pSel->m_ptBottomRight.x,
                       pSel->m_ptBottomRight.y})
            rect.Add({LOBYTE(v), HIBYTE(v)});
        // The mode of the selected picture stands for the whole chain; the top bit tells that
        // m_b24Bit is set.
        rect.Add(static_cast<BYTE>(pObj->m_byAlphaMode | (theApp.m_b24Bit ? 0x80 : 0)));
        for (BYTE b : rect.Bytes())
            image::Put(pOut, b);

        theApp.m_mapPixelCache.clear();
        bool bOk = true;
        WalkSelectionChain(pPage, [&](CBaseObj* pCur) {
            // A false result ends the walk; WritePartRecord has shown its message by then.
            bOk = WritePartRecord(pCur, pOut);
            return bOk;
        });
        if (!bOk)
            return 0;
        // Catches a shortfall as well: fewer bytes written than measured would leave unwritten
        // bytes at the image's end.
        if (allSizeIndex != pOut->GetSize()) {
            CString text;
            text.Format(u8"%d>%d，申请的空间不够！", allSizeIndex, pOut->GetSize());
            AfxMessageBox(text);
            return 0;
        }
    } else if (pPage->m_iPageType >= 2 && !pPage->m_arrBgBmp.IsEmpty()) {
        if (auto* pBg = dynamic_cast<CBmpObj*>(pPage->m_arrBgBmp[0])) {
            // The background goes out alone, with no rectangle frame in front.
            allSizeCount = pBg->GetFullBmpSize(pPage);
            pOut->SetSize(allSizeCount);
            pBg->WriteFullBmp(pOut, pPage);
        }
    }
    if (trace::IsConsoleOpen())
        trace::Printf(" ... DownCurrPageData... %d %d\n", allSizeCount, allSizeIndex);
    return 1;
}

// Gives an empty string for a job kind that is not in the table, which SaveDownloadToFile takes as
// nothing to save.
CString CDownloadBuilder::SaveFilePath(int nDownKind) {
    // Every job has a file of its own, so that saving one job never overwrites another's.
    static constexpr struct {
        int nKind;
        const char* pszPath;
    } kFiles[] = {
        {DOWN_FILE, "c:\\LCD\\fileSend.bin"},          {DOWN_PAGE, "c:\\LCD\\filePage.bin"},
        {DOWN_PROJECT, "c:\\LCD\\fileProject.bin"},    {DOWN_USER_FONT, "c:\\LCD\\userFonts.bin"},
        {DOWN_CPU, "c:\\LCD\\fileUpdateCpu.bin"},      {DOWN_FONT_LIST, "c:\\LCD\\fileFonts.bin"},
        {DOWN_CONFIG, "c:\\LCD\\fileGuiConfig.bin"},   {DOWN_UNICODE, "c:\\LCD\\fileUnicode.bin"},
        {DOWN_PAGE_SHOW, "c:\\LCD\\filePageShow.bin"}, {DOWN_SOUND, "c:\\LCD\\fileSound.bin"},
        {DOWN_SELECTION, "c:\\LCD\\downSelBmp.bin"},
    };
    for (const auto& file : kFiles)
        if (file.nKind == nDownKind)
            return paths::MapWindowsPath(CString(file.pszPath));
    return CString();
}

// Returns 1 when the file is written, 0 when the job kind has no file, and -1 after a failure the
// user has been told about.
int CDownloadBuilder::SaveDownloadToFile(const CByteArray& image) {
    const CString path = SaveFilePath(theApp.m_iDownKind);
    if (path.IsEmpty())
        return 0;
    std::error_code ec;
    // This overload does not throw; a folder that could not be made shows itself when Open fails
    // below.
    std::filesystem::create_directories(std::filesystem::path(path.ToUtf8()).parent_path(), ec);
    CFile file;
    CFileException error(CFileException::none, 0, "");
    if (!file.Open(path.GetString(), CFile::modeCreate | CFile::modeWrite, &error)) {
        trace::Printf("%s: %s\n", path.GetString(), error.what());
        CFileFailure(path, error).Report("创建文件失败");
        return -1;
    }
    try {
        CProjSettingDlg::WriteStreamToFile(file, image);
        // Closed inside the try, so that an error thrown on closing is reported as a failed write
        // and not followed by the success message.
        file.Close();
    } catch (const CFileException& e) {
        trace::Printf("%s: %s\n", path.GetString(), e.what());
        file.Abort();
        CFileFailure(path, e).Report("写文件失败");
        return -1;
    }
    AfxMessageBox(CString(u8"下载数据已保存到文件：") + path);
    return 1;
}
