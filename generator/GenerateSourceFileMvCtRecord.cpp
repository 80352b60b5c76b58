// The moving-picture record: one "<MV_CT>" record per moving picture, its define, its trigger
// function and the track frame of its points.

#include <algorithm>
#include <cctype>
#include <vector>

#include "app/ZarnApp.h"
#include "document/ZarnDoc.h"
#include "generator/GenerateSourceFile.h"
#include "platform/core/Prompt.h"
#include "platform/core/WrapInt.h"
#include "widgets/ItemMvCt.h"

namespace {

// What a missing name reference writes.
const char* const kNoRef = "39321";

}  // namespace

// Writes the record first, then the function, the define and the track frame in the download data.
// A picture that is not live is skipped with true; false means the name check was aborted, before
// anything was written.
bool CGenerateSourceFile::WriteMvCtRecord(CZarnDoc* pPage, BYTE P, int nIndex, CItemMvCt* pMv) {
    if (!HasLivePicture(pMv))
        return true;
    const CString pageFile = pPage->GetPageFileName();
    if (CheckUniqueNames(pageFile, pMv->m_strID) == IDABORT)
        return false;

    // This number from before BeginRecord serves twice after EndRecord: in the control id and in
    // the track frame, so both name the same picture.
    const int K = m_pageCounts[record::MvCt];
    CString& s = m_strSections[record::MvCt];
    BeginRecord(record::MvCt, P);
    AppendNamedTag(&s, "sx", pMv->m_ptTopLeft.x);
    AppendNamedTag(&s, "sy", pMv->m_ptTopLeft.y);
    AppendNamedTag(&s, "ex", pMv->m_ptBottomRight.x);
    AppendNamedTag(&s, "ey", pMv->m_ptBottomRight.y);
    AppendNamedTag(&s, "layerIndex", nIndex);
    AppendNamedTag(&s, "w", pMv->m_rcDraw.Width());
    AppendNamedTag(&s, "h", pMv->m_rcDraw.Height());
    // The tracking call gets the low 16 bits as signed numbers, while the tags below carry the
    // full values: an address of 70000 is tracked as 4464.
    TrackCtrlBytes(static_cast<short>(static_cast<WORD>(pMv->m_iAddrBytes)),
                   static_cast<short>(static_cast<WORD>(pMv->m_iSeqByte)));
    AppendNamedTag(&s, "m_iAddrBytes", pMv->m_iAddrBytes);
    AppendNamedTag(&s, "m_iSeqByte", pMv->m_iSeqByte);
    // The area is taken from the corner points, not from the drawn rectangle that gives the w and
    // h tags.
    AddBgSliceBytes(&mvCtBgBmpSize, wrapint::Sub(pMv->m_ptBottomRight.x, pMv->m_ptTopLeft.x),
                    wrapint::Sub(pMv->m_ptBottomRight.y, pMv->m_ptTopLeft.y));
    const signed char cRefKind = static_cast<signed char>(pMv->m_iRefCtrlType);
    AppendNamedTag(&s, "m_iRefCtrlType", cRefKind);
    // Bitmaps written so far, buttons of this page written so far, animations of the project.
    CString ref(kNoRef);
    // The kind selects the name table to search; any other kind keeps kNoRef.
    if (cRefKind == 0)
        ref = m_bmpNames.Lookup(pMv->m_strRefName);
    else if (cRefKind == 1)
        ref = m_btnNames.Lookup(pMv->m_strRefName);
    else if (cRefKind == 2)
        ref = m_cartoonNames.Lookup(pMv->m_strRefName);
    AppendNamedTag(&s, "iRefBmpId", ref);
    AppendNamedTag(&s, "m_iRefPx", pMv->m_iRefPx);
    AppendNamedTag(&s, "m_iRefPy", pMv->m_iRefPy);
    AppendNamedTag(&s, "m_iMvShowType", static_cast<signed char>(pMv->m_iMvShowType));
    AppendNamedTag(&s, "m_iMvTime", pMv->m_iMvTime);
    AppendNamedTag(&s, "m_iPointDist", pMv->m_iPointDist);
    AppendNamedTag(&s, "m_iMvOri", static_cast<signed char>(pMv->m_iMvOri));
    AppendNamedTag(&s, "m_iMvPath", static_cast<signed char>(pMv->m_iMvPath));
    AppendNamedTag(&s, "iRectLen", static_cast<signed char>(pMv->iRectLen));
    AppendNamedTag(&s, "m_useStat", pMv->m_useStat);
    // The count from the item is limited before use because it also bounds the copy out of
    // m_ptTrack below. A negative count becomes 0.
    const int nPoints = std::clamp(pMv->pointsLen, 0, CItemMvCt::kMaxTrackPoints);
    AppendNamedTag(&s, "pointsLen", nPoints);
    AppendNamedTag(&s, "m_maskImgId", m_bmpNames.Lookup(pMv->m_strMaskName));
    // Taken before EndRecord, so no minus one is needed, unlike in WriteEditRecord, which reads
    // its total afterwards.
    pMv->m_iCmdIndex = m_totals[record::MvCt];
    EndRecord(record::MvCt, P);

    CFuncDefClass def;
    def.m_strFunc = pMv->m_strTriggerFunc;
    // A C name cannot begin with a digit.
    if (!def.m_strFunc.IsEmpty() && std::isdigit(static_cast<unsigned char>(def.m_strFunc[0])))
        def.m_strFunc = "A" + def.m_strFunc;
    AddFunctionDef(def, pageFile);
    AddDefine(pMv->m_strID, ControlId(P, K), pageFile);
    // AppendPathFrame thins the points by distance and always ends on the last one: 10 points at
    // distance 4 give points 0, 4 and 9. With no points it adds no frame. The count in the
    // pointsLen tag is the one before thinning.
    AppendPathFrame(std::vector<CPoint>(pMv->m_ptTrack, pMv->m_ptTrack + nPoints),
                    pMv->m_iPointDist, static_cast<BYTE>(K), P);
    return true;
}
