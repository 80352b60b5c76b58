#include "widgets/PictureItem.h"

#include <chrono>
#include <memory>
#include <thread>
#include <utility>

#include "app/ItemKinds.h"
#include "app/ZarnApp.h"
#include "items/ByteImage.h"
#include "items/ItemBase.h"
#include "items/ItemCommand.h"
#include "items/ItemLoadContext.h"
#include "pictures/BaseObj.h"
#include "pictures/PictureHost.h"
#include "platform/core/Exceptions.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiPlusGraphics.h"

namespace pictureitem {

namespace {

ClickWait& CurrentClickWait() {
    static ClickWait wait;
    return wait;
}

// Head of the inline command; returns its length.
int WriteInlineHead(CItemBase& item, CCommandWriter& w, bool bSmallPage) {
    const int width = item.m_rcDraw.Width();
    const int height = item.m_rcDraw.Height();
    w.Esc(0x18);
    w.Word(item.m_ptTopLeft.x);
    w.Word(item.m_ptTopLeft.y);
    if (bSmallPage) {
        w.Byte(static_cast<BYTE>(width / 2));
        w.Byte(static_cast<BYTE>(height));
    } else {
        w.Word(width);
        w.Word(height);
    }
    return w.Count();
}

}  // namespace

bool OwnsPicture(const CItemBase& item) {
    return static_cast<short>(item.iRefBmpIndex) < static_cast<short>(kSharedRef);
}

CBaseObj* PoolObject(int nIndex) {
    const CObArray& pool = theApp.m_bmpObjArray;
    if (nIndex < 0 || nIndex >= pool.GetSize())
        return nullptr;
    return dynamic_cast<CBaseObj*>(pool[nIndex]);
}

CBaseObj* UsableObject(const CItemBase& item) {
    CBaseObj* pObj = PoolObject(item.m_iBmpIndex);
    return (pObj != nullptr && pObj->m_pItem != nullptr) ? pObj : nullptr;
}

// ---- Links between copies and sources -------------------------------------------------------

int SharedKey(const CItemBase& item) {
    return OwnsPicture(item) ? item.iRefBmpIndex : item.m_iSharedKey;
}

int StoredPictureIndex(const CItemBase& item) {
    return kind::SharesPicture(item.m_nItemType) ? SharedKey(item) : item.m_iBmpIndex;
}

void ShareSourcePicture(CItemBase& copy, const CItemBase& source) {
    copy.iRefBmpIndex = kSharedRef;
    copy.m_iSharedKey = SharedKey(source);
}

namespace {

// The object at the copy's entry when its source went with its page's closing.
CBaseObj* ClosedSourceObject(const CItemBase& item) {
    if (OwnsPicture(item) || !theApp.m_sharedKeys.IsClosed(item.m_iBmpIndex))
        return nullptr;
    CBaseObj* pObj = PoolObject(item.m_iBmpIndex);
    return pObj != nullptr && pObj->m_pItem == nullptr ? pObj : nullptr;
}

}  // namespace

CBaseObj* DrawnObject(const CItemBase& item) {
    CBaseObj* pObj = UsableObject(item);
    return pObj != nullptr ? pObj : ClosedSourceObject(item);
}

// ---- Records -------------------------------------------------------------------------------

void StoreOwnedObject(CArchive& ar, const CItemBase& item) {
    if (!OwnsPicture(item))
        return;
    ar.WriteObject(PoolObject(item.m_iBmpIndex));
}

void StoreWithOwnPicture(CArchive& ar, CItemBase& item) {
    if (OwnsPicture(item) || kind::AlwaysStoresPicture(item.m_nItemType) ||
        PoolObject(item.m_iBmpIndex) == nullptr) {
        item.Serialize(ar);
        return;
    }
    // A sharing copy's clone leaves the picture's back pointers alone; it is made an owner only
    // while it is written.
    std::unique_ptr<CItemBase> pOwner = item.Clone();
    if (!pOwner) {
        item.Serialize(ar);
        return;
    }
    struct SharingAgain {
        CItemBase& item;
        ~SharingAgain() { item.iRefBmpIndex = kSharedRef; }
    } sharingAgain{*pOwner};
    pOwner->iRefBmpIndex = static_cast<WORD>(item.m_iBmpIndex);
    pOwner->Serialize(ar);
}

void AdoptLoadedObject(CItemBase& item, CBaseObj* pObj, int nStoredIndex) {
    if (pObj == nullptr) {
        item.m_iBmpIndex = -1;
        return;
    }
    pObj->LinkOwnerItem(&item);
    item.iRefBmpIndex = static_cast<WORD>(nStoredIndex);
    CObArray& pool = theApp.m_bmpObjArray;
    item.m_iBmpIndex = pool.GetSize();
    // Copies that share this picture hold nStoredIndex; the project relinks them.
    if (item.m_iBmpIndex != nStoredIndex)
        theApp.m_bPoolIndexMoved = 1;
    pool.Add(pObj);
    const DWORD pos =
        static_cast<DWORD>(pObj->m_iBlock) * 1024u + static_cast<DWORD>(pObj->m_iPage);
    if (pos >= static_cast<DWORD>(theApp.m_iMaxFlashPos)) {
        theApp.m_iMaxFlashPos = static_cast<int>(pos);
        theApp.m_iMaxFlashPages = pObj->GetPageCount();
    }
}

CBaseObj* LoadOwnedObject(CArchive& ar, CItemBase& item, const CRuntimeClass* pClass,
                          const std::function<void(CBaseObj&)>& takeLegacy) {
    bool bNew = false;
    auto* pObj = static_cast<CBaseObj*>(ar.ReadObject(pClass, &bNew));
    const int nStoredIndex = item.m_iBmpIndex;
    if (pObj != nullptr && !bNew) {
        // The object was read before for another item (two items pointed at one picture):
        // this one shows it from the same pool entry.
        item.m_iBmpIndex = -1;
        const CObArray& pool = theApp.m_bmpObjArray;
        for (int i = 0; i < pool.GetSize(); ++i)
            if (pool[i] == pObj)
                item.m_iBmpIndex = i;
        item.iRefBmpIndex = static_cast<WORD>(nStoredIndex);
        return pObj;
    }
    if (pObj != nullptr && takeLegacy)
        takeLegacy(*pObj);
    AdoptLoadedObject(item, pObj, nStoredIndex);
    return pObj;
}

void FinishLoad(CItemBase& item, CPoint first, CPoint second) {
    item.m_ptTopLeft = first;
    item.m_ptBottomRight = second;
    item.m_rcDraw = CRect(first, second);
    item.m_bSelected = 0;
    item.m_pDoc = CurrentLoadContext().pDoc;
    // A copy's record holds its source's key where an owner's holds its pool index; the copy
    // keeps that index until its page points it at the source's picture.
    if (kind::SharesPicture(item.m_nItemType) && !OwnsPicture(item))
        item.m_iSharedKey =
            item.m_iBmpIndex >= 0 && item.m_iBmpIndex < kSharedRef ? item.m_iBmpIndex : -1;
}

void RaiseItemSeq(WORD wTag) {
    if (wTag >= kTagLimit)
        return;
    const WORD low = wTag & 0x1FFF;
    if (theApp.m_wItemSeq < low)
        theApp.m_wItemSeq = low;
}

// ---- Copies and deletion -------------------------------------------------------------------

void MoveBackPointers(const CItemBase& from, CItemBase& to) {
    if (!OwnsPicture(from))
        return;
    if (CBaseObj* pObj = PoolObject(from.m_iBmpIndex))
        pObj->LinkOwnerItem(&to);
}

void ReleasePicture(const CItemBase& item) {
    if (OwnsPicture(item))
        ReleaseNamedPicture(item);
}

void ReleaseNamedPicture(const CItemBase& item) {
    if (theApp.m_bFreeingPool)
        return;
    CBaseObj* pObj = PoolObject(item.m_iBmpIndex);
    // An object that another item took over (Clone) is that item's now.
    if (pObj != nullptr && pObj->m_pItem == &item)
        pObj->LinkOwnerItem(nullptr);
}

// ---- Commands ------------------------------------------------------------------------------

namespace {

// The object whose picture follows an inline head. A head without its picture data would make
// the display take the next commands as pixels: without a usable object, or with one whose
// picture could not be loaded, nothing is written.
CBaseObj* InlinePictureObject(const CItemBase& item) {
    CBaseObj* pObj = UsableObject(item);
    return pObj != nullptr && pObj->HasPicture() ? pObj : nullptr;
}

// A video whose list gives no data (empty, or its files missing) has no block for its head
// either. (Other pictures keep their head without data where their item leaves it out.)
bool IsVideoWithoutData(const CItemBase& item, int nData) {
    return item.m_nItemType == kind::Video && nData <= 0;
}

// Takes back what an inline command appended from nOldSize on (allSizeIndex from nStart on).
void TakeBackInline(CByteArray* pOut, int nStart, int nOldSize) {
    allSizeIndex = nStart;
    if (pOut->GetSize() > nOldSize)
        pOut->SetSize(nOldSize);
}

}  // namespace

int WriteInlinePictureCmd(CItemBase& item, CByteArray* pOut) {
    CBaseObj* pObj = InlinePictureObject(item);
    if (pObj == nullptr)
        return 0;
    const int nStart = allSizeIndex;
    const int nOldSize = pOut->GetSize();
    CCommandWriter w(pOut, CCommandWriter::Store::Grow);
    const int nHead = WriteInlineHead(item, w, IsEightColourSmallPage(item.m_pDoc));
    const int nHeadEnd = allSizeIndex;
    try {
        pObj->WriteToFile(pOut);
    } catch (const CFileException&) {
        // A picture file that could not be read whole (a video's list, already reported): the
        // head goes too, so that the stream falls short of its measure and is not sent.
        TakeBackInline(pOut, nStart, nOldSize);
        return 0;
    }
    if (IsVideoWithoutData(item, allSizeIndex - nHeadEnd)) {
        TakeBackInline(pOut, nStart, nOldSize);
        return 0;
    }
    return nHead;
}

int GetInlinePictureCmdLength(CItemBase& item) {
    CBaseObj* pObj = InlinePictureObject(item);
    if (pObj == nullptr)
        return 0;
    const int nData = pObj->GetDataSizeForDoc();
    if (IsVideoWithoutData(item, nData))
        return 0;
    return (IsEightColourSmallPage(item.m_pDoc) ? 8 : 10) + nData;
}

void WriteSmallPageFlashCmd(CItemBase& item, const CBaseObj& obj, CCommandWriter& w, BYTE cCmd) {
    w.Esc(cCmd);
    w.Byte(static_cast<BYTE>(obj.m_iBlock));
    w.Byte(static_cast<BYTE>(obj.m_iPage));
    w.Word(item.m_ptTopLeft.x);
    w.Word(item.m_ptTopLeft.y);
    w.Byte(static_cast<BYTE>(item.m_rcDraw.Width() / 2));
    w.Byte(static_cast<BYTE>(item.m_rcDraw.Height()));
}

void WriteChartFlashCmd(CItemBase& item, int iBgChoose, CCommandWriter& w) {
    const CBaseObj* pObj = UsableObject(item);
    if (pObj == nullptr)
        return;
    if (IsEightColourSmallPage(item.m_pDoc)) {
        WriteSmallPageFlashCmd(item, *pObj, w);
        return;
    }
    if (iBgChoose != 0)
        return;
    w.Esc(')');
    w.Byte(static_cast<BYTE>(pObj->m_iBlock));
    w.Byte(static_cast<BYTE>(pObj->m_iPage));
    w.Word(item.m_ptTopLeft.x);
    w.Word(item.m_ptTopLeft.y);
    w.Word(item.m_rcDraw.Width());
    w.Word(item.m_rcDraw.Height());
    w.Byte(pObj->m_byAlphaMode == 1 ? 1 : 0);
}

int GetChartFlashCmdLength(CItemBase& item, int iBgChoose) {
    if (UsableObject(item) == nullptr)
        return 0;
    if (IsEightColourSmallPage(item.m_pDoc))
        return 10;
    return iBgChoose == 0 ? 13 : 0;
}

int BuildPictureCommand(CItemBase& item, int nPicForm, CByteArray* pOut,
                        const FlashCmdWriter& writeFlash) {
    if (nPicForm == 0)
        return WriteInlinePictureCmd(item, pOut);
    CCommandWriter w(pOut);
    writeFlash(w);
    return w.Count();
}

std::pair<int, int> BuildPictureCommandVector(CItemBase& item, int nPicForm, CByteArray* pOut,
                                              int nPos, const FlashCmdWriter& writeFlash,
                                              bool bInlineAtIndex) {
    if (nPicForm == 0) {
        if (bInlineAtIndex)
            WriteInlinePictureCmd(item, pOut);
        return {0, nPos};
    }
    CCommandWriter w(pOut, nPos);
    writeFlash(w);
    return {w.Count(), w.End()};
}

// ---- Drawing -------------------------------------------------------------------------------

void DrawPoolPicture(CItemBase& item, CDC* pDC) {
    DrawPictureObject(item, DrawnObject(item), pDC);
}

void DrawPictureObject(CItemBase& item, CBaseObj* pObj, CDC* pDC) {
    if (pObj == nullptr || pDC == nullptr)
        return;
    // A closed page's picture has no item to take its size from: a copy has its source's size.
    const bool bClosedSource = pObj == ClosedSourceObject(item);
    if (pObj->m_pItem == nullptr && !bClosedSource)
        return;
    // The owner pointer alone can be lost (an undo list freed while the pool was kept): the
    // owner takes its picture back; a copy has nothing to draw then.
    if (!bClosedSource && pObj->GetOwnerItem() == nullptr) {
        if (!OwnsPicture(item))
            return;
        pObj->LinkOwnerItem(&item);
    }
    const int w = bClosedSource ? item.m_rcDraw.Width() : pObj->GetItemWidth();
    const int h = bClosedSource ? item.m_rcDraw.Height() : pObj->GetItemHeight();
    const int x = item.m_rcDraw.left;
    const int y = item.m_rcDraw.top;
    if (pObj->m_bPng) {
        if (pObj->m_pPngBitmap) {
            Gdiplus::Graphics graphics(pDC->GetSafeHdc());
            graphics.DrawImage(pObj->m_pPngBitmap, x, y, w, h);
        }
        return;
    }
    if (pObj->m_hBitmap == nullptr)
        return;
    CDC memDC;
    memDC.CreateCompatibleDC(pDC);
    CBitmap* pOld = memDC.SelectObject(pObj->m_hBitmap);
    const int nOldMode = pDC->SetStretchBltMode(COLORONCOLOR);
    pDC->StretchBlt(x, y, w, h, &memDC, 0, 0, pObj->GetBmpWidth(), pObj->GetBmpHeight(), SRCCOPY);
    pDC->SetStretchBltMode(nOldMode);
    memDC.SelectObject(pOld);
}

// ---- Mouse ---------------------------------------------------------------------------------

int HitTest(CItemBase& item, int x, int y) {
    const int h = HitTestHandles(item, x, y);
    // Inside, the item is moved as by its first handle.
    if (h == 0)
        item.SetHandle(1);
    return h;
}

int SelectByClick(CItemBase& item, int nHit) {
    if (nHit < 0 && item.m_bSelected) {
        item.m_bSelected = 0;
        item.m_bDragging = 0;
        return 1;
    }
    if (nHit >= 0 && !item.m_bSelected) {
        item.m_bSelected = 1;
        return 1;
    }
    return 0;
}

int OnLButtonDown(CItemBase& item, int x, int y) {
    item.m_bDragging = 1;
    const bool bWasSelected = item.m_bSelected != 0;
    const int nChanged = SelectByClick(item, HitTest(item, x, y));
    if (nChanged && !bWasSelected)
        item.m_iClickDelay = kClickDelayMs;
    return nChanged;
}

void WaitAfterSelectingClick(CItemBase& item) {
    if (item.m_iClickDelay == kClickDelayMs) {
        const ClickWait& wait = CurrentClickWait();
        if (wait)
            wait(kClickDelayMs);
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(kClickDelayMs));
    }
    item.m_iClickDelay = 0;
}

int OnMouseMove(CItemBase& item, ICursorHost* pCanvas, int x0, int y0, int x1, int y1) {
    WaitAfterSelectingClick(item);
    if (item.m_bDragging) {
        item.MoveHandleTo(x0, y0, x1, y1);
        return 1;
    }
    const int h = HitTest(item, x1, y1);
    if (item.m_bSelected && pCanvas != nullptr) {
        int id = cursor::Cross;
        switch (h) {
            case 1:
            case 5:
                id = cursor::DiagonalNwSe;
                break;
            case 2:
            case 6:
                id = cursor::Vertical;
                break;
            case 3:
            case 7:
                id = cursor::DiagonalNeSw;
                break;
            case 4:
            case 8:
                id = cursor::Horizontal;
                break;
            case 9:
            case 0:
                id = cursor::Move;
                break;
            default:
                break;
        }
        pCanvas->SetClassCursor(id);
    }
    return 0;
}

int MoveHandleTo(CItemBase& item, int x0, int y0, int x1, int y1) {
    if (item.m_iHandle <= 0 || item.m_iHandle > 9)
        return 0;
    item.MoveWithinScreen(x0, y0, x1, y1);
    item.m_rcDraw = CRect(item.m_ptTopLeft, item.m_ptBottomRight);
    return 0;
}

int OnLButtonDownAtOnce(CItemBase& item, int x, int y) {
    const int nResult = OnLButtonDown(item, x, y);
    item.m_iClickDelay = 0;
    return nResult;
}

int OnMouseMoveWhole(CItemBase& item, ICursorHost* pCanvas, int x0, int y0, int x1, int y1) {
    if (item.m_bDragging) {
        item.MoveHandleTo(x0, y0, x1, y1);
        return 1;
    }
    item.HitTest(x1, y1);
    if (item.m_bSelected && pCanvas != nullptr)
        pCanvas->SetClassCursor(cursor::Move);
    return 0;
}

int HitTestHandles(CItemBase& item, int x, int y) {
    item.CalcHandles();
    const CPoint p(x, y);
    int h = -1;
    for (int i = 1; i <= 9 && h < 0; ++i)
        if (item.m_rcHandles[i].PtInRect(p))
            h = i;
    if (h < 0 && item.m_rcDraw.PtInRect(p))
        h = 0;
    item.SetHandle(h);
    return h;
}

ClickWait SetClickWait(ClickWait wait) {
    ClickWait previous = std::move(CurrentClickWait());
    CurrentClickWait() = std::move(wait);
    return previous;
}

}  // namespace pictureitem
