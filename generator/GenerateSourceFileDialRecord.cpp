// The dial record (DIAL section) and its define.

#include <algorithm>

#include "app/ItemKinds.h"
#include "app/ZarnApp.h"
#include "document/ZarnDoc.h"
#include "generator/GenerateSourceFile.h"
#include "pictures/BaseObj.h"
#include "platform/core/Prompt.h"
#include "platform/core/WrapInt.h"
#include "widgets/ItemDial.h"

namespace {

// A picture reference without its "B_" (bitmap) prefix.
CString WithoutBitmapPrefix(const CString& name) {
    // "B_face" becomes "face"; a name without the prefix, an empty one included, passes unchanged.
    return name.Left(2) == "B_" ? name.Mid(2) : name;
}

// The picture number of the dial that owns the face a pasted dial shares: the first dial of the
// pool with the same pool index; -1 when none.
int SharedFaceNumber(const CItemDial& dial) {
    // Entries that are not picture objects, or have no item attached, are passed over.
    for (CObject* pEntry : theApp.m_bmpObjArray) {
        const auto* pObj = dynamic_cast<const CBaseObj*>(pEntry);
        const CItemBase* pOwner = pObj ? pObj->m_pItem : nullptr;
        // The number returned is the one WriteDialRecord stores at its end, so it is current only
        // if the owner was written before the dial that shares its face.
        if (pOwner != nullptr && pOwner->m_nItemType == kind::Dial &&
            pOwner->m_iBmpIndex == dial.m_iBmpIndex)
            return pOwner->m_iCmdIndex;
    }
    return -1;
}

}  // namespace

// Writes one dial: its place and face, the vertices, the caption and arc settings, then references
// to the needle and face pictures, and last the #define and the dial's own number. The references
// are looked up among names already collected, so the order in which items are written matters.
// Returns false only when the name check is answered with Abort.
bool CGenerateSourceFile::WriteDialRecord(CZarnDoc* pPage, BYTE P, int nIndex, CItemDial* pDial) {
    if (!HasLivePicture(pDial))
        return true;
    const auto* pObj = static_cast<const CBaseObj*>(theApp.m_bmpObjArray[pDial->m_iBmpIndex]);
    const CString& pageFile = pPage->GetPageFileName();
    if (CheckUniqueNames(pageFile, pDial->m_strName) == IDABORT)
        return false;
    // Only ever set here, never cleared: one dial with a time needle is enough to mark the page.
    if (pDial->m_bTimeNed != 0)
        m_bPageTimeDial = 1;
    const int left = pDial->m_ptTopLeft.x, top = pDial->m_ptTopLeft.y;
    const int right = pDial->m_ptBottomRight.x, bottom = pDial->m_ptBottomRight.y;

    int block = pObj->m_iBlock;
    // A PNG face keeps its own block even when iDialBg_Choose is 1.
    if (!pObj->m_bPng && pDial->iDialBg_Choose == 1) {
        // The face is part of the page's background picture.
        block = pPage->m_cBgPicIndex;
        // The subtractions wrap in 32 bits, because corners far apart could overflow a plain int,
        // which C++ leaves undefined. Corners 100 and 300 give a side of 200.
        AddBgSliceBytes(&dialBgBmpSize, wrapint::Sub(right, left), wrapint::Sub(bottom, top));
    }

    // Two separate counts, both read before the record is opened: the page's count goes into the
    // identifier, the running total becomes the dial's m_iCmdIndex.
    const int K = PageCount(record::Dial);
    const int nNumber = Total(record::Dial);
    CString& s = Section(record::Dial);
    BeginRecord(record::Dial, P);
    AppendFullTag(&s, "sx", left);
    AppendFullTag(&s, "sy", top);
    AppendFullTag(&s, "ex", right);
    AppendFullTag(&s, "ey", bottom);
    AppendFullTag(&s, "layerIndex", nIndex);
    AppendFullTag(&s, "w", pDial->m_rcDraw.Width());
    AppendFullTag(&s, "h", pDial->m_rcDraw.Height());
    TrackCtrlBytes(static_cast<short>(pDial->m_iAddrBytes), static_cast<short>(pDial->m_iSeqByte));
    AppendFullTag(&s, "m_iAddrBytes", pDial->m_iAddrBytes);
    AppendFullTag(&s, "m_iSeqByte", pDial->m_iSeqByte);
    AppendFullTag(&s, "block", block);
    AppendFullTag(&s, "page", pObj->m_iPage);
    AppendFullTag(&s, "m_centerX", pDial->m_centerX);
    AppendFullTag(&s, "m_centerY", pDial->m_centerY);
    AppendFullTag(&s, "m_angStart", pDial->m_angStart);
    AppendFullTag(&s, "m_angEnd", pDial->m_angEnd);
    AppendFullTag(&s, "m_useStat", static_cast<signed char>(pDial->m_useStat));
    AppendFullTag(&s, "ceilCount", pDial->ceilCount);
    AppendFullTag(&s, "m_color", static_cast<int>(CZarnApp::SwapRedBlue(pDial->m_color)));
    AppendFullTag(&s, "isShowNed", static_cast<signed char>(pDial->isShowNed));
    AppendFullTag(&s, "m_bTimeNed", static_cast<signed char>(pDial->m_bTimeNed));
    AppendFullTag(&s, "iDialBg_Choose", pDial->iDialBg_Choose);
    // The dial holds twenty vertices.
    const int nVertices = std::clamp<int>(pDial->ceilCount, 0, CItemDial::kMaxVertices);
    CString vertices;
    // The two rows of the array are interleaved as pairs: (10,20) and (30,40) become
    // "10,20,30,40,". A negative count writes no pairs, and a count of 25 writes only twenty.
    for (int i = 0; i < nVertices; ++i)
        vertices.AppendFormat("%d,%d,", pDial->ceilArr[0][i], pDial->ceilArr[1][i]);
    AppendPlainTag(&s, "ceilArr", vertices);
    AppendFullTag(&s, "autoSx", pDial->autoSx);
    AppendFullTag(&s, "autoSy", pDial->autoSy);
    AppendFullTag(&s, "fontIndex", pDial->fontIndex);
    AppendPlainTag(&s, "autoWord", pDial->autoWord);
    AppendFullTag(&s, "m_FontClr", static_cast<int>(CZarnApp::SwapRedBlue(pDial->m_FontClr)));
    AppendFullTag(&s, "cirStartA", pDial->cirStartA);
    AppendFullTag(&s, "cirEndA", pDial->cirEndA);
    AppendFullTag(&s, "cirRx", pDial->cirRx);
    AppendFullTag(&s, "cirRy", pDial->cirRy);
    AppendFullTag(&s, "cirWidth", pDial->cirWidth);
    AppendFullTag(&s, "endLineW", pDial->endLineW);
    AppendFullTag(&s, "endLineH", pDial->endLineH);
    AppendFullTag(&s, "m_CirClr", static_cast<int>(CZarnApp::SwapRedBlue(pDial->m_CirClr)));

    // The needle: an animation ("C_" + name) among the animations written so far, else a bitmap
    // among the bitmaps written so far.
    const CString& needle = pDial->m_strNeedleBmp;
    // The empty test comes first because needle[0] needs a character. Only the first letter
    // decides, and Mid(2) then drops two, so "C_fan" is looked up as "fan".
    if (!needle.IsEmpty() && needle[0] == 'C') {
        // The lookup gets bare pointers and a count; the smaller of the two numbers keeps it from
        // reading past the end of the names.
        const int nWritten =
            std::min(Total(record::Cartoon), static_cast<int>(m_cartoonNames.names.size()));
        AppendFullTag(&s, "ndBmpIdType", kind::Animation);
        AppendPlainTag(&s, "iNdBmpId",
                       CZarnApp::LookupString(nWritten, needle.Mid(2), m_cartoonNames.names.data(),
                                              m_cartoonNames.refs.data()));
    } else {
        // An empty needle name also ends up here and is written with the bitmap type.
        AppendFullTag(&s, "ndBmpIdType", kind::Bitmap);
        AppendPlainTag(&s, "iNdBmpId", m_bmpNames.Lookup(WithoutBitmapPrefix(needle)));
    }
    // These three are looked up among the bitmaps alone; a "C_" name would keep its prefix and is
    // not tried as an animation.
    AppendPlainTag(&s, "iNdMiniId", m_bmpNames.Lookup(WithoutBitmapPrefix(pDial->m_strNeedle2Bmp)));
    AppendPlainTag(&s, "iNdHourId", m_bmpNames.Lookup(WithoutBitmapPrefix(pDial->m_strNeedle3Bmp)));
    AppendPlainTag(&s, "iDialBgId", m_bmpNames.Lookup(WithoutBitmapPrefix(pDial->m_strDialBgBmp)));
    // As a signed 16-bit value, only 0x2FFF to 0x7FFF counts as shared; 0x8000 and above turn
    // negative and give -1 as the reference.
    const bool bShared = static_cast<short>(pDial->iRefBmpIndex) >= 0x2FFF;
    AppendFullTag(&s, "refIndex", bShared ? SharedFaceNumber(*pDial) : -1);
    AppendFullTag(&s, "m_iMaxAngData", pDial->m_iMaxAngData);
    AppendFullTag(&s, "m_iCeilX", pDial->m_iCeilX);
    AppendFullTag(&s, "m_iCeilY", pDial->m_iCeilY);
    AppendFullTag(&s, "isPngBg", pObj->m_bPng ? 1 : 0);
    EndRecord(record::Dial, P);

    AddDefine(pDial->m_strName, ControlId(P, K), pageFile);
    // Set last, after refIndex is written; later dials that share this face read it through
    // SharedFaceNumber.
    pDial->m_iCmdIndex = nNumber;
    return true;
}
