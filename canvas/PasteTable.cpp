/*
 * Supplies, for each kind of item that can be pasted, the functions that find the item and copy
 * it. FindPasteRow picks the row; the row's target function reads the kind's menu pointer at the
 * time of the call, and its copy function builds a new item from that target. Rectangles, lines
 * and circles are cloned, the other kinds go through MakePasteCopy. Buttons alone have hooks:
 * OnCopyButton leaves a pool entry number in g_nCopiedCompanionEntry and MakeCompanionCopy reads
 * it later, so the copy hook has to run first.
 */
#include "canvas/PasteTable.h"

#include <iterator>

#include "app/ItemKinds.h"
#include "app/MenuTargets.h"
#include "document/ZarnDoc.h"
#include "items/ItemEdite.h"
#include "items/ItemFont.h"
#include "items/ItemLine.h"
#include "items/ItemMarquee.h"
#include "items/ItemRectangle.h"
#include "items/ItemRound.h"
#include "pictures/BaseObj.h"
#include "widgets/ItemBmp.h"
#include "widgets/ItemButton.h"
#include "widgets/ItemCams.h"
#include "widgets/ItemCartoon.h"
#include "widgets/ItemDial.h"
#include "widgets/ItemVideo.h"
#include "widgets/PictureItem.h"

namespace {

// The cast is unchecked: a row must name the same class here as its target pointer has.
template <class Item>
std::unique_ptr<CItemBase> CloneOf(CItemBase& target) {
    return static_cast<Item&>(target).Clone();
}

template <class Item>
std::unique_ptr<CItemBase> PasteCopyOf(CItemBase& target) {
    return static_cast<Item&>(target).MakePasteCopy();
}

// The pool entry of the pressed companion of the button that was copied last, or -1. The
// companion is found again through the entry's owner when Paste comes: an item kept from the
// Copy may have gone meanwhile.
int g_nCopiedCompanionEntry = -1;

void OnCopyButton(CItemBase& target, CZarnDoc& page) {
    // Cleared before the early return, so a button without a companion does not inherit that of an
    // earlier copy.
    g_nCopiedCompanionEntry = -1;
    // A tag above 0x1FFF refers to another button by its low 13 bits: 0x2005 looks for key code 5,
    // while 0x0005 refers to none.
    if (target.m_SeqTag <= 0x1FFF)
        return;
    WORD nListIndex = 0;
    const short nEntry = page.FindButtonByKeyCode(target.m_SeqTag & 0x1FFF, &nListIndex);
    const CBaseObj* pObj = pictureitem::PoolObject(nEntry);
    if (pObj != nullptr && pObj->GetOwnerItem() != nullptr)
        g_nCopiedCompanionEntry = nEntry;
}

// The companion of a button pasted onto another page than its companion's comes along.
std::unique_ptr<CItemBase> MakeCompanionCopy(CItemBase&, CZarnDoc& page) {
    const CBaseObj* pObj = pictureitem::PoolObject(g_nCopiedCompanionEntry);
    // The entry may have lost its owner or hold another kind of item by now; both end as null
    // here, and no companion is pasted.
    auto* pCompanion = pObj ? dynamic_cast<CItemButton*>(pObj->GetOwnerItem()) : nullptr;
    if (pCompanion == nullptr || pCompanion->m_pDoc == &page)
        return nullptr;
    return pCompanion->MakePasteCopy();
}

// Kind, target, copy, draw rectangle synchronised, on copy, companion.
const PasteRow kPasteRows[] = {
    {kind::RectFilled, []() -> CItemBase* { return pCurItemRectangle; }, CloneOf<CItemRectangle>,
     false, nullptr, nullptr},
    {kind::Line, []() -> CItemBase* { return pCurItemLine; }, CloneOf<CItemLine>, false, nullptr,
     nullptr},
    {kind::CircleFilled, []() -> CItemBase* { return pCurItemRound; }, CloneOf<CItemRound>, false,
     nullptr, nullptr},
    {kind::Text, []() -> CItemBase* { return pCurItemFont; }, PasteCopyOf<CItemFont>, false,
     nullptr, nullptr},
    {kind::Bitmap, []() -> CItemBase* { return pCurItemBmp; }, PasteCopyOf<CItemBmp>, true, nullptr,
     nullptr},
    {kind::Button, []() -> CItemBase* { return pCurItemButton; }, PasteCopyOf<CItemButton>, true,
     OnCopyButton, MakeCompanionCopy},
    {kind::Animation, []() -> CItemBase* { return pCurItemCartoon; }, PasteCopyOf<CItemCartoon>,
     true, nullptr, nullptr},
    {kind::Camera, []() -> CItemBase* { return pCurItemCams; }, PasteCopyOf<CItemCams>, false,
     nullptr, nullptr},
    {kind::EditBox, []() -> CItemBase* { return pCurItemEdite; }, PasteCopyOf<CItemEdite>, false,
     nullptr, nullptr},
    {kind::Marquee, []() -> CItemBase* { return pCurItemMarquee; }, PasteCopyOf<CItemMarquee>,
     false, nullptr, nullptr},
    {kind::Video, []() -> CItemBase* { return pCurItemVideo; }, PasteCopyOf<CItemVideo>, true,
     nullptr, nullptr},
    {kind::Dial, []() -> CItemBase* { return pCurItemDial; }, PasteCopyOf<CItemDial>, true, nullptr,
     nullptr},
};

}  // namespace

const PasteRow* FindPasteRow(int nKind) {
    for (const PasteRow& row : kPasteRows)
        if (row.nKind == nKind)
            return &row;
    return nullptr;
}
