#include "canvas/PasteTable.h"

#include <iterator>

#include "app/ItemKinds.h"
#include "app/MenuTargets.h"
#include "items/ItemEdite.h"
#include "items/ItemFont.h"
#include "items/ItemLine.h"
#include "items/ItemMarquee.h"
#include "items/ItemRectangle.h"
#include "items/ItemRound.h"
#include "widgets/ItemBmp.h"

namespace {

template <class Item>
std::unique_ptr<CItemBase> CloneOf(CItemBase& target) {
    return static_cast<Item&>(target).Clone();
}

template <class Item>
std::unique_ptr<CItemBase> PasteCopyOf(CItemBase& target) {
    return static_cast<Item&>(target).MakePasteCopy();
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
    {kind::EditBox, []() -> CItemBase* { return pCurItemEdite; }, PasteCopyOf<CItemEdite>, false,
     nullptr, nullptr},
    {kind::Marquee, []() -> CItemBase* { return pCurItemMarquee; }, PasteCopyOf<CItemMarquee>,
     false, nullptr, nullptr},
};

}  // namespace

const PasteRow* FindPasteRow(int nKind) {
    for (const PasteRow& row : kPasteRows)
        if (row.nKind == nKind)
            return &row;
    return nullptr;
}
