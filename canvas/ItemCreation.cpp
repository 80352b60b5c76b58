/*
 * Maps item kinds to what a drawing tool needs: a factory that builds the item and, for picture
 * kinds, the dialog row used to choose the file. The factories sit in a map that is filled on
 * first use and can be changed at run time, while the dialog rows are a constant table. For a
 * picture kind the chosen path has to be in ItemCreateArgs before the factory runs, since the
 * factory only passes it on. Both lookups return null for a kind they do not hold.
 */
#include "canvas/ItemCreation.h"

#include <map>
#include <utility>

#include "app/ItemKinds.h"
#include "items/ItemArc.h"
#include "items/ItemEdite.h"
#include "items/ItemEllipse.h"
#include "items/ItemFill.h"
#include "items/ItemFont.h"
#include "items/ItemLine.h"
#include "items/ItemMarquee.h"
#include "items/ItemMultiLine.h"
#include "items/ItemPie.h"
#include "items/ItemPoly.h"
#include "items/ItemRectangle.h"
#include "items/ItemRound.h"
#include "widgets/ItemBar.h"
#include "widgets/ItemBmp.h"
#include "widgets/ItemButton.h"
#include "widgets/ItemCams.h"
#include "widgets/ItemCartoon.h"
#include "widgets/ItemCtrlLine.h"
#include "widgets/ItemDial.h"
#include "widgets/ItemGrid.h"
#include "widgets/ItemList.h"
#include "widgets/ItemMvCt.h"
#include "widgets/ItemSlider.h"
#include "widgets/ItemTable.h"
#include "widgets/ItemVideo.h"

namespace {

// The last two columns go together: the rows that put BMP first are also the ones that start in
// the controls folder. A picture kind needs a row here as well as a factory below, as neither
// table checks the other.
constexpr PictureToolRow kPictureTools[] = {
    {kind::Bitmap, "请选择一个位图图片", "", false},
    {kind::Button, "请选择一个按钮图片", "", false},
    {kind::Animation, "请选择动画的图片", "", false},
    {kind::MovingPicture, "请选择图片的运动轨迹", "", false},
    {kind::Slider, "请选择滑动条的图片", "", false},
    {kind::List, "请选择一个列表框底图图片", "", false},
    {kind::Video, "请选择jpg图片", "T_JPG", false},
    {kind::Dial, "请选择一个仪表盘底图图片", "BMP", true},
    {kind::BarChart, "请选择柱状图底图", "BMP", true},
    {kind::CurveChart, "请选择曲线图底图", "BMP", true},
    {kind::Table, "请选择一个表格底图图片", "BMP", true},
};

// The hollow rectangle, the edit box and the marquee take the page background as their colour word;
// every other shape the page pen.
std::map<int, ItemFactory> BuiltInFactories() {
    // Each factory only forwards arguments to a constructor; a kind left out of the map has no
    // item to create.
    std::map<int, ItemFactory> m;
    // Filled and hollow kinds share a class and are told apart by the last argument, 1 for filled
    // and 0 for hollow.
    m[kind::RectFilled] = [](const ItemCreateArgs& a) {
        return std::make_unique<CItemRectangle>(a.x, a.y, a.clr, a.cRow, a.cCol, a.clrPagePen, 1);
    };
    m[kind::RectHollow] = [](const ItemCreateArgs& a) {
        return std::make_unique<CItemRectangle>(a.x, a.y, a.clr, a.cRow, a.cCol, a.clrPageBack, 0);
    };
    m[kind::EllipseFilled] = [](const ItemCreateArgs& a) {
        return std::make_unique<CItemEllipse>(a.x, a.y, a.clr, a.cRow, a.cCol, a.clrPagePen, 1);
    };
    m[kind::EllipseHollow] = [](const ItemCreateArgs& a) {
        return std::make_unique<CItemEllipse>(a.x, a.y, a.clr, a.cRow, a.cCol, a.clrPagePen, 0);
    };
    m[kind::CircleFilled] = [](const ItemCreateArgs& a) {
        return std::make_unique<CItemRound>(a.x, a.y, a.clr, a.cRow, a.cCol, a.clrPagePen, 1);
    };
    m[kind::CircleHollow] = [](const ItemCreateArgs& a) {
        return std::make_unique<CItemRound>(a.x, a.y, a.clr, a.cRow, a.cCol, a.clrPagePen, 0);
    };
    // Both ends start at the click point: a click at (40, 25) makes a line from (40, 25) to (40,
    // 25), with no length yet. This is the one factory that uses nLinePenWidth.
    m[kind::Line] = [](const ItemCreateArgs& a) {
        return std::make_unique<CItemLine>(a.x, a.y, a.x, a.y, a.clr, a.cRow, a.cCol,
                                           a.nLinePenWidth);
    };
    // The pairing with the next entry is easy to swap: the polyline is a CItemPoly, the polygon a
    // CItemMultiLine.
    m[kind::Polyline] = [](const ItemCreateArgs& a) {
        return std::make_unique<CItemPoly>(a.x, a.y, a.clr, a.cRow, a.cCol);
    };
    m[kind::Polygon] = [](const ItemCreateArgs& a) {
        return std::make_unique<CItemMultiLine>(a.x, a.y, a.clr, a.cRow, a.cCol);
    };
    m[kind::Sector] = [](const ItemCreateArgs& a) {
        return std::make_unique<CItemPie>(a.x, a.y, a.clr, a.cRow, a.cCol);
    };
    m[kind::Arc] = [](const ItemCreateArgs& a) {
        return std::make_unique<CItemArc>(a.x, a.y, a.clr, a.cRow, a.cCol);
    };
    // The fill's constructor runs the colour picker; the canvas drops the item when the
    // choice was cancelled (m_bValid clear).
    m[kind::Fill] = [](const ItemCreateArgs& a) { return std::make_unique<CItemFill>(a.x, a.y); };
    m[kind::Text] = [](const ItemCreateArgs& a) {
        return std::make_unique<CItemFont>(a.x, a.y, a.clr, a.cRow, a.cCol);
    };
    m[kind::EditBox] = [](const ItemCreateArgs& a) {
        return std::make_unique<CItemEdite>(a.x, a.y, a.clr, a.cRow, a.cCol, a.clrPageBack, 0);
    };
    m[kind::Marquee] = [](const ItemCreateArgs& a) {
        return std::make_unique<CItemMarquee>(a.x, a.y, a.clr, a.cRow, a.cCol, a.clrPageBack, 0);
    };
    // From here on, the picture kinds take the position and strPicturePath and ignore the colour
    // fields. The path is empty by default, so the caller must fill it in first.
    m[kind::Bitmap] = [](const ItemCreateArgs& a) {
        return std::make_unique<CItemBmp>(a.x, a.y, a.strPicturePath);
    };
    m[kind::Button] = [](const ItemCreateArgs& a) {
        return std::make_unique<CItemButton>(a.x, a.y, a.strPicturePath);
    };
    // Animation and moving picture take the position as one CPoint, unlike the other picture
    // kinds.
    m[kind::Animation] = [](const ItemCreateArgs& a) {
        return std::make_unique<CItemCartoon>(CPoint(a.x, a.y), a.strPicturePath);
    };
    m[kind::List] = [](const ItemCreateArgs& a) {
        return std::make_unique<CItemList>(a.x, a.y, a.strPicturePath);
    };
    m[kind::Table] = [](const ItemCreateArgs& a) {
        return std::make_unique<CItemTable>(a.x, a.y, a.strPicturePath);
    };
    m[kind::MovingPicture] = [](const ItemCreateArgs& a) {
        return std::make_unique<CItemMvCt>(CPoint(a.x, a.y), a.strPicturePath);
    };
    m[kind::Slider] = [](const ItemCreateArgs& a) {
        return std::make_unique<CItemSlider>(a.x, a.y, a.strPicturePath);
    };
    m[kind::Video] = [](const ItemCreateArgs& a) {
        return std::make_unique<CItemVideo>(a.x, a.y, a.strPicturePath);
    };
    m[kind::Dial] = [](const ItemCreateArgs& a) {
        return std::make_unique<CItemDial>(a.x, a.y, a.strPicturePath);
    };
    m[kind::BarChart] = [](const ItemCreateArgs& a) {
        return std::make_unique<CItemBar>(a.x, a.y, a.strPicturePath);
    };
    // The camera window is dragged out from the click point.
    m[kind::Camera] = [](const ItemCreateArgs& a) {
        return std::make_unique<CItemCams>(a.x, a.y, a.clr, a.cRow, a.cCol, a.clrPagePen, 0);
    };
    m[kind::CurveChart] = [](const ItemCreateArgs& a) {
        return std::make_unique<CItemCtrlLine>(a.x, a.y, a.strPicturePath);
    };
    // The grid panel switches to the grid tool: the current colour outlines and fills the
    // dragged-out table, which starts hollow.
    m[kind::Grid] = [](const ItemCreateArgs& a) {
        return std::make_unique<CItemGrid>(a.x, a.y, a.clr, a.cRow, a.cCol, a.clr, 0);
    };
    return m;
}

// A static inside the function is built on the first call, so a factory can be installed even
// while other files' globals are being initialised. Nothing locks the map against changes made
// while another thread reads it.
std::map<int, ItemFactory>& Factories() {
    static std::map<int, ItemFactory> factories = BuiltInFactories();
    return factories;
}

}  // namespace

// The returned factory lets a caller put things back: a test installs its own, keeps the result
// and later passes it in again. If the kind had none, the result is empty, and passing that back
// removes the test's factory.
ItemFactory SetItemFactory(int nKind, ItemFactory factory) {
    std::map<int, ItemFactory>& m = Factories();
    ItemFactory previous;
    if (auto it = m.find(nKind); it != m.end()) {
        previous = std::move(it->second);
        // The entry goes even when no replacement follows. An empty function left in the map would
        // be found by FindItemFactory as a non-null pointer, and calling it would throw
        // std::bad_function_call.
        m.erase(it);
    }
    if (factory)
        m[nKind] = std::move(factory);
    return previous;
}

// The pointer leads into the map. It survives changes to other kinds, as std::map does not move
// its elements, but SetItemFactory for the same kind erases what it points to, so it should not be
// kept across such a call.
const ItemFactory* FindItemFactory(int nKind) {
    const std::map<int, ItemFactory>& m = Factories();
    auto it = m.find(nKind);
    return it == m.end() ? nullptr : &it->second;
}

// The row is in constant storage, so the pointer stays valid for the whole run. Null means that
// the kind asks for no picture.
const PictureToolRow* FindPictureToolRow(int nKind) {
    for (const PictureToolRow& row : kPictureTools)
        if (row.nKind == nKind)
            return &row;
    return nullptr;
}
