// The slider record: one "<SLIDER>" record per slider group, written when the item pass reaches
// the group's track on the screen; its parts add their pictures' blocks in list order.

#include <cctype>

#include "app/ItemKinds.h"
#include "app/ZarnApp.h"
#include "document/ZarnDoc.h"
#include "generator/GenerateSourceFile.h"
#include "pictures/BaseObj.h"
#include "platform/core/Prompt.h"
#include "widgets/ItemSlider.h"

namespace {

// Parts wait at 2000 or beyond until their track places them.
constexpr int kParked = 2000;
// What a missing name or picture reference writes.
const char* const kNoRef = "39321";

// Gives null for a negative index, an index past the end of the pool, or an entry that is not a
// CBaseObj, so callers must test the result.
const CBaseObj* PoolObject(int i) {
    if (i < 0 || i >= theApp.m_bmpObjArray.GetSize())
        return nullptr;
    return dynamic_cast<const CBaseObj*>(theApp.m_bmpObjArray[i]);
}

// The tag prefix of a part's picture block; null for the track and unknown part kinds.
const char* PartPrefix(WORD wPartKind) {
    switch (wPartKind) {
        case CItemSlider::kButtonPart:
            return "up_";
        case CItemSlider::kPressedPart:
            return "down_";
        case CItemSlider::kSelectedPart:
            return "choosed_";
        default:
            return nullptr;
    }
}

}  // namespace

// The track opens the record, the parts of its group add their blocks, and the track's remaining
// settings close it. Items that open no record return true so that the pass goes on; false comes
// only from an aborted name check, before anything is written.
bool CGenerateSourceFile::WriteSliderRecord(CZarnDoc* pPage, BYTE P, int nIndex,
                                            CItemSlider* pHead) {
    if (!HasLivePicture(pHead) || pHead->m_ptTopLeft.x >= kParked)
        return true;
    // Only a track opens a record: a part that stands on the screen (its track placed it there)
    // is written with its track, and a group without a track writes nothing.
    if (pHead->m_wPartKind != CItemSlider::kTrack)
        return true;
    const CString pageFile = pPage->GetPageFileName();
    if (CheckUniqueNames(pageFile, pHead->m_strName) == IDABORT)
        return false;

    // The low 13 bits are the group number: a track tagged 0x2003 collects parts tagged 3.
    const WORD wGroup = pHead->m_SeqTag & 0x1FFF;
    const BYTE popup = pPage->m_iPageType == 1 ? 1 : 0;
    const int K = m_pageCounts[record::Slider];
    CString& s = m_strSections[record::Slider];
    const CItemArray& items = pPage->GetCurrentList();
    // The scan starts at the track's own position so that BeginRecord runs before a part adds its
    // tags. Parts that stand earlier in the list are not reached.
    for (int j = nIndex; j < items.GetSize(); ++j) {
        auto* pMember = dynamic_cast<CItemSlider*>(items[j]);
        if (pMember == nullptr || pMember->m_iBmpIndex < 0)
            continue;
        const CBaseObj* pObj = PoolObject(pMember->m_iBmpIndex);
        // The item at nIndex is let through without the tag test because the track's own tag may
        // carry bits above the group number, so 0x2003 would not equal 3.
        if (pObj == nullptr || (j != nIndex && pMember->m_SeqTag != wGroup))
            continue;
        if (pMember->m_wPartKind == CItemSlider::kTrack) {
            SyncSeqPageIndex(pPage, items.GetSize(), j, kind::Slider);
            BeginRecord(record::Slider, P);
            AppendFullTag(&s, "sx", pMember->m_ptTopLeft.x);
            AppendFullTag(&s, "sy", pMember->m_ptTopLeft.y);
            AppendFullTag(&s, "ex", pMember->m_ptBottomRight.x);
            AppendFullTag(&s, "ey", pMember->m_ptBottomRight.y);
            AppendFullTag(&s, "layerIndex", nIndex);
            // Size and settings are read from pHead, while the corners and picture come from
            // pMember; at nIndex both are the track.
            AppendFullTag(&s, "w", pHead->m_rcDraw.Width());
            AppendFullTag(&s, "h", pHead->m_rcDraw.Height());
            AppendFullTag(&s, "block", pObj->m_iBlock);
            AppendFullTag(&s, "page", pObj->m_iPage);
            AppendFullTag(&s, "currValue", pHead->currValue);
            AppendFullTag(&s, "sliderStyle", pHead->sliderStyle);
            AppendFullTag(&s, "bEnUse", pHead->bEnUse);
            AppendFullTag(&s, "m_SeqTag", pHead->m_SeqTag);
            AppendPlainTag(&s, "strPicNote", pHead->strPicNote);
            // Keys are written as signed bytes, so a stored 255 comes out as -1.
            AppendFullTag(&s, "front_key", static_cast<signed char>(pHead->front_key));
            AppendFullTag(&s, "back_key", static_cast<signed char>(pHead->back_key));
            AppendFullTag(&s, "tScaleValue", pHead->tScaleValue);
            AppendFullTag(&s, "m_bTran",
                          MakeTranFlag(popup, static_cast<char>(pObj->m_byAlphaMode)));
            AppendFullTag(&s, "bNoShowTran", pObj->m_byFlag2 == 1 ? 1 : 0);
            AppendFullTag(&s, "bRunStart", pHead->bRunStart);
            // The record stays open here: the part blocks and the tags after the loop still belong
            // to it.
            continue;
        }
        const char* pszPrefix = PartPrefix(pMember->m_wPartKind);
        if (pszPrefix == nullptr)
            continue;
        // The prefix keeps the parts apart within one record: a button part writes "up_sx", a
        // pressed part "down_sx".
        const CString prefix(pszPrefix);
        AppendFullTag(&s, prefix + "sx", pMember->m_ptTopLeft.x);
        AppendFullTag(&s, prefix + "sy", pMember->m_ptTopLeft.y);
        AppendFullTag(&s, prefix + "ex", pMember->m_ptBottomRight.x);
        AppendFullTag(&s, prefix + "ey", pMember->m_ptBottomRight.y);
        AppendFullTag(&s, prefix + "w", pMember->m_rcDraw.Width());
        AppendFullTag(&s, prefix + "h", pMember->m_rcDraw.Height());
        // Block and page locate this part's own picture, not the track's.
        AppendFullTag(&s, prefix + "block", pObj->m_iBlock);
        AppendFullTag(&s, prefix + "page", pObj->m_iPage);
    }

    // The define and the function can be added while the record is open because the tags are
    // appended through s alone. K was read before the loop, so the id does not depend on what
    // BeginRecord counts.
    AddDefine(pHead->m_strName, ControlId(P, K), pageFile);
    CFuncDefClass def;
    def.m_strFunc = pHead->m_strMoveFunc;
    // A C name cannot begin with a digit.
    if (!def.m_strFunc.IsEmpty() && std::isdigit(static_cast<unsigned char>(def.m_strFunc[0])))
        def.m_strFunc = "A" + def.m_strFunc;
    AddFunctionDef(def, pageFile);

    AppendFullTag(&s, "m_iPageBgIndex", pHead->m_iPageBgIndex);
    AppendFullTag(&s, "m_bShow", pHead->bEnUse);
    AppendFullTag(&s, "m_bTouch", pHead->m_bTouch);
    CString cover;
    // The search uses the track's rectangle, without regard to where the parts stand.
    FindCoveringBitmap(pPage, nIndex, pHead->m_ptTopLeft.x, pHead->m_ptTopLeft.y,
                       pHead->m_ptBottomRight.x, pHead->m_ptBottomRight.y, &cover, m_bmpNames.refs);
    AppendPlainTag(&s, "downBmpId", cover);
    // An empty name and the word "NONE" both mean no animation and write kNoRef without a lookup.
    // WriteEditRecord writes the word "NONE" in its tag instead.
    const bool bNoCartoon = pHead->cartoonId.IsEmpty() || pHead->cartoonId == "NONE";
    AppendPlainTag(&s, "cartoonId",
                   bNoCartoon ? CString(kNoRef) : m_cartoonNames.Lookup(pHead->cartoonId));
    AppendPlainTag(&s, "switchCt", pHead->switchCt);
    // The tracking call gets the values cut to signed 16 bits; the two tags below keep them whole.
    TrackCtrlBytes(static_cast<short>(pHead->m_iAddrBytes), static_cast<short>(pHead->m_iSeqByte));
    AppendFullTag(&s, "m_iAddrBytes", pHead->m_iAddrBytes);
    AppendFullTag(&s, "m_iSeqByte", pHead->m_iSeqByte);
    // The total is read before EndRecord, as in WriteMvCtRecord; moving this line below it could
    // shift the stored number.
    pHead->m_iCmdIndex = m_totals[record::Slider];
    EndRecord(record::Slider, P);
    return true;
}
