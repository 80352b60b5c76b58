// The animation group records: one "<CARTOON>" record for the leader of a group and one for each
// member that shares its sequence tag; the group gets one identifier.

#include "app/ItemKinds.h"
#include "app/ZarnApp.h"
#include "document/ZarnDoc.h"
#include "generator/GenerateSourceFile.h"
#include "pictures/BaseObj.h"
#include "platform/core/Prompt.h"
#include "widgets/ItemCartoon.h"

namespace {

// Items placed at 2000 or beyond are kept off the screen on purpose.
constexpr int kParked = 2000;

}  // namespace

// Walks the page list once from the leader at nIndex, writing its record and then one for each
// later animation of the group. Corners, block, page, picture name and sequence tag come from the
// member; size, delays, touch and target page come from the leader. Returns false only when the
// name check is answered with Abort; a leader that is skipped still gives true.
bool CGenerateSourceFile::WriteCartoonRecords(CZarnDoc* pPage, BYTE P, int nIndex,
                                              CItemCartoon* pLeader) {
    const CBaseObj* pLeaderObj = PoolObject(pLeader->m_iBmpIndex);
    if (pLeaderObj == nullptr || pLeaderObj->m_pItem == nullptr ||
        pLeader->m_ptTopLeft.x >= kParked)
        return true;
    // Called once per group, after the skip above: each call adds the name to the list that later
    // items are compared with, so a call per member would report the group as its own duplicate.
    if (CheckUniqueNames(pPage->GetPageFileName(), pLeader->m_strName) == IDABORT)
        return false;
    // Only the low 13 bits name the group: a leader tagged 0x2005 gives 5, and members must carry
    // exactly 5. The leader's own tag may differ from that, so the loop admits it by position.
    const WORD wGroup = pLeader->m_SeqTag & 0x1FFF;
    const BYTE popup = pPage->m_iPageType == 1 ? 1 : 0;
    CString& s = m_strSections[record::Cartoon];
    const CItemArray& items = pPage->GetCurrentList();
    for (int j = nIndex; j < items.GetSize(); ++j) {
        CItemBase* pMember = items[j];
        if (pMember == nullptr || pMember->m_nItemType != kind::Animation)
            continue;
        const CBaseObj* pObj = PoolObject(pMember->m_iBmpIndex);
        if (pObj == nullptr || (j != nIndex && pMember->m_SeqTag != wGroup))
            continue;
        const bool bLeader = j == nIndex;
        int nToPage = -1;
        theApp.FindPageTableIndex(pLeader->m_strToPage, &nToPage);
        BeginRecord(record::Cartoon, P);
        AppendTag(&s, "sx", pMember->m_ptTopLeft.x);
        AppendTag(&s, "sy", pMember->m_ptTopLeft.y);
        AppendTag(&s, "ex", pMember->m_ptBottomRight.x);
        AppendTag(&s, "ey", pMember->m_ptBottomRight.y);
        // Members take the leader's list index, not j, so the whole group shares one layer number.
        AppendTag(&s, "layerIndex", nIndex);
        AppendTag(&s, "w", pLeader->m_rcDraw.Width());
        AppendTag(&s, "h", pLeader->m_rcDraw.Height());
        AppendTag(&s, "block", pObj->m_iBlock);
        AppendTag(&s, "page", pObj->m_iPage);
        AppendTag(&s, "iShowStyle", pLeader->iShowStyle);
        AppendTag(&s, "ctDelays", pLeader->ctDelays);
        TrackCtrlBytes(static_cast<short>(pLeader->m_iAddrBytes),
                       static_cast<short>(pLeader->m_iSeqByte));
        AppendTag(&s, "m_iAddrBytes", pLeader->m_iAddrBytes);
        AppendTag(&s, "m_iSeqByte", pLeader->m_iSeqByte);
        // On a popup page a non-zero alpha mode gains the bit 4: mode 1 becomes 5, while 0 stays
        // 0.
        AppendTag(&s, "bTran", MakeTranFlag(popup, static_cast<char>(pObj->m_byAlphaMode)));
        AppendTag(&s, "m_bTouch", pLeader->m_bTouch);
        AppendTag(&s, "bNoShowTran", pObj->m_byFlag2 == 1 ? 1 : 0);
        AppendTag(&s, "iShowStyle", pLeader->iShowStyle);
        AppendTag(&s, "iFirstPic", pLeader->iFirstPic);
        AppendTag(&s, "iSwitchStyle", pLeader->iSwitchStyle);
        AppendTag(&s, "bRunStart", pLeader->bRunStart);
        AppendTag(&s, "m_SeqTag", pMember->m_SeqTag);
        AppendPlainTag(&s, "strBmpName", pObj->m_strBmpName);
        AppendPlainTag(&s, "strPicNote", pLeader->strPicNote);
        AppendTag(&s, "toPageIndex", nToPage);
        AppendTag(&s, "m_iPageBgIndex", pLeader->m_iPageBgIndex);
        AppendTag(&s, "m_bShow", pLeader->m_bShow);
        if (bLeader) {
            CString cover;
            // Searches back from the end of the list for a control bitmap that contains the
            // leader's whole rectangle; "39321" stands when there is none.
            FindCoveringBitmap(pPage, items.GetSize(), pLeader->m_ptTopLeft.x,
                               pLeader->m_ptTopLeft.y, pLeader->m_ptBottomRight.x,
                               pLeader->m_ptBottomRight.y, &cover, m_bmpNames.refs);
            AppendPlainTag(&s, "downBmpId", cover);
            // The count is read before it is raised: with P 2 and two groups counted so far, the
            // result is 512 | 2 = 514. A count above 255 would run into the bits of P.
            const int nGroupId = P * 256 | m_pageCounts[record::GrpCartoon];
            AddDefine(pLeader->m_strName, nGroupId, pPage->GetPageFileName());
            ++m_pageCounts[record::GrpCartoon];
            AppendPlainTag(&s, "refCartoonId", m_cartoonNames.Lookup(pLeader->m_strRefCartoon));
        }
        AppendPlainTag(&s, "refIndex", SharedPictureRefIndex(pMember, kind::Animation));
        pMember->m_iCmdIndex = m_totals[record::Cartoon];
        EndRecord(record::Cartoon, P);
        // The group takes one effect layer, counted with its leader's record.
        if (!bLeader)
            --m_effectLayerCnt;
    }
    return true;
}
