// The bitmap record (BMP section).

#include "app/ItemKinds.h"
#include "app/ZarnApp.h"
#include "document/ZarnDoc.h"
#include "generator/GenerateSourceFile.h"
#include "pictures/BmpObj.h"
#include "platform/core/Prompt.h"
#include "widgets/ItemBmp.h"

namespace {

// A pasted copy shares the picture of the first bitmap that owns it: that bitmap's number.
CString SharedPictureOwner(const CItemBmp* pBmp) {
    // The cast to short matters: 0x3000 (12288) passes and starts the search, while 0x9000 turns
    // into -28672 and is answered with "-1" like any small value.
    if (static_cast<short>(pBmp->iRefBmpIndex) < 0x2FFF)
        return "-1";
    for (int i = 0; i < theApp.m_bmpObjArray.GetSize(); ++i) {
        // A pool entry that is not a CBaseObj, or has no owner item, gives a null owner and is
        // passed over.
        const auto* pObj = dynamic_cast<const CBaseObj*>(theApp.m_bmpObjArray[i]);
        const CItemBase* pOwner = pObj ? pObj->GetOwnerItem() : nullptr;
        // Both tests are needed, since an owner of another kind may use the same picture index.
        // The first match in pool order wins, and its m_iCmdIndex is the number returned.
        if (pOwner && pOwner->m_nItemType == kind::Bitmap &&
            pOwner->m_iBmpIndex == pBmp->m_iBmpIndex)
            return CZarnApp::IntToString(pOwner->m_iCmdIndex);
    }
    // A copy whose owner is not found gets the same "-1" as a bitmap that is no copy, so the
    // record does not tell the two apart.
    return "-1";
}

}  // namespace

// Returns true for a skipped bitmap as well as a written one; false means the name check was
// aborted, which happens before the section is touched. The define, the name list and the slice
// bytes are updated only once the record is closed.
bool CGenerateSourceFile::WriteBitmapRecord(CZarnDoc* pPage, BYTE P, int nIndex, CItemBmp* pBmp) {
    // The numbering pre-pass skips the same bitmaps, so numbers and records agree.
    if (!HasLivePicture(pBmp))
        return true;
    const auto* pObj = dynamic_cast<const CBaseObj*>(theApp.m_bmpObjArray[pBmp->m_iBmpIndex]);
    // The cover mode exists only on CBmpObj. With any other picture object the cast gives null and
    // bCover falls back to 0.
    const auto* pBmpObj = dynamic_cast<const CBmpObj*>(pObj);
    const int bCover = pBmpObj ? pBmpObj->m_iBgMode : 0;
    const CString& pageFile = pPage->GetPageFileName();
    if (CheckUniqueNames(pageFile, pBmp->m_strName) == IDABORT)
        return false;
    // Both sizes are narrowed to 16 bits, so a width of 40000 would become -25536. The narrowed
    // values go into the record and also into the slice size below.
    const int w = static_cast<short>(pBmp->m_rcDraw.Width());
    const int h = static_cast<short>(pBmp->m_rcDraw.Height());
    const int left = pBmp->m_ptTopLeft.x, top = pBmp->m_ptTopLeft.y;
    const int right = pBmp->m_ptBottomRight.x, bottom = pBmp->m_ptBottomRight.y;

    const int K = PageCount(record::Bmp);
    CString& s = Section(record::Bmp);
    BeginRecord(record::Bmp, P);
    AppendTag(&s, "sx", left);
    AppendTag(&s, "sy", top);
    AppendTag(&s, "ex", right);
    AppendTag(&s, "ey", bottom);
    AppendTag(&s, "layerIndex", nIndex);
    AppendTag(&s, "w", w);
    AppendTag(&s, "h", h);
    // The bitmap's control bit lives in one byte.
    TrackCtrlBytes(static_cast<short>(pBmp->m_iAddrBytes), 1);
    AppendTag(&s, "m_iAddrBytes", pBmp->m_iAddrBytes);
    // The tag is named for a byte but carries the bit number m_iAddrBit; the button record fills
    // it the same way.
    AppendTag(&s, "m_iSeqByte", pBmp->m_iAddrBit);
    AppendTag(&s, "block", pObj->m_iBlock);
    AppendTag(&s, "page", pObj->m_iPage);
    // A bitmap counts as fixed only when it is shown and has no control; either condition failing
    // gives 0.
    AppendTag(&s, "isFixPic", pBmp->m_bCtrl == 0 && pBmp->m_bShow != 0 ? 1 : 0);
    const int alpha = pObj->m_byAlphaMode;
    // Bit 4 is added to a non-zero alpha mode unless the cover mode is 1. Mode 1 therefore gives 5
    // normally and stays 1 with bCover 1, while mode 0 stays 0.
    AppendTag(&s, "bTran", alpha != 0 && bCover != 1 ? alpha | 4 : alpha);
    AppendTag(&s, "bNoShowTran", pObj->m_byFlag2 == 1 ? 1 : 0);
    AppendTag(&s, "bLangSwitch", pBmp->m_bLangSwitch);
    AppendTag(&s, "m_iPageBgIndex", pBmp->m_iPageBgIndex);
    AppendTag(&s, "m_bShow", pBmp->m_bShow);
    AppendTag(&s, "m_bCtrl", pBmp->m_bCtrl);
    AppendTag(&s, "m_bTouch", pBmp->m_bTouch);
    AppendTag(&s, "bCover", bCover);
    CString below;
    // The search runs before this bitmap's own name is added to m_bmpNames, so this call has not
    // yet put the bitmap among the refs it passes.
    FindCoveringBitmap(pPage, nIndex, left, top, right, bottom, &below, m_bmpNames.refs);
    AppendPlainTag(&s, "downBmpId", below);
    AppendPlainTag(&s, "refIndex", SharedPictureOwner(pBmp));
    EndRecord(record::Bmp, P);

    const int nId = ControlId(P, K);
    AddDefine(pBmp->m_strName, nId, pageFile);
    m_bmpNames.Add(pBmp->m_strName, CZarnApp::IntToString(nId));
    // Only bitmaps with a control add their size to bitmapBgBmpSize.
    if (pBmp->m_bCtrl)
        AddBgSliceBytes(&bitmapBgBmpSize, w, h);
    return true;
}
