/*
 * Builds three pages in memory and enters them in the application's list of open documents. The
 * constructor makes a page with NewPage, which leaves ownership in m_pages and returns a raw
 * pointer for the matching Fill function. The Fill functions create items, set their fields and
 * hand them to Place, or to PlaceWithPicture when an item needs a picture object in theApp's
 * shared pool; that one also ends in Place. The destructor takes the pages off the open list while
 * they still exist. Kinds is written by hand, so it must be kept in step with what the Fill
 * functions place.
 */
#include "tests/support/EveryKindProject.h"

#include <algorithm>

#include "app/ItemKinds.h"
#include "app/ZarnApp.h"
#include "document/ZarnDoc.h"
#include "items/ItemEdite.h"
#include "items/ItemEllipse.h"
#include "items/ItemFont.h"
#include "items/ItemLine.h"
#include "items/ItemMarquee.h"
#include "items/ItemNumberWidget.h"
#include "items/ItemRectangle.h"
#include "pictures/BarObj.h"
#include "pictures/BmpObj.h"
#include "pictures/ButtonObj.h"
#include "pictures/CartoonObj.h"
#include "pictures/CtrlLineObj.h"
#include "pictures/DialObj.h"
#include "pictures/GridObj.h"
#include "pictures/ListObj.h"
#include "pictures/MvCtObj.h"
#include "pictures/SliderObj.h"
#include "pictures/TableObj.h"
#include "pictures/VideoObj.h"
#include "widgets/ItemAnimationWidget.h"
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

// The vector owns the page and theApp is given a raw pointer to it. That pointer stays valid when
// the vector grows, because only the unique_ptr moves, not the page.
CZarnDoc* NewPage(std::vector<std::unique_ptr<CZarnDoc>>* pPages, const char* title, int nType) {
    auto pPage = std::make_unique<CZarnDoc>();
    pPage->SetTitle(title);
    pPage->m_iPageType = nType;
    // The main page's items use the same limits: its line runs to x = 799 and its filled rectangle
    // ends at y = 479.
    pPage->m_rcPage = CRect(0, 0, 799, 479);
    CZarnDoc* pRaw = pPage.get();
    pPages->push_back(std::move(pPage));
    theApp.AddDocument(pRaw);
    return pRaw;
}

// Places the item of kind nKind at (l, t)-(r, b) on the page.
template <class Item>
Item* Place(CZarnDoc* pPage, std::unique_ptr<Item> pItem, int nKind, int l, int t, int r, int b) {
    pItem->m_nItemType = nKind;
    pItem->m_ptTopLeft = CPoint(l, t);
    pItem->m_ptBottomRight = CPoint(r, b);
    pItem->m_rcDraw = CRect(l, t, r, b);
    pItem->m_pDoc = pPage;
    // Read before the item is moved into the list; callers use it for changes after placing, as
    // FillSetupPage does with its grids.
    Item* pRaw = pItem.get();
    pPage->GetCurrentList().Add(std::move(pItem));
    return pRaw;
}

// The same with a picture object of class Obj of its own in the pool (flash block 2, the
// pool index as its page).
template <class Obj, class Item>
Item* PlaceWithPicture(CZarnDoc* pPage, std::unique_ptr<Item> pItem, int nKind, int l, int t, int r,
                       int b) {
    auto* pObj = new Obj();
    pObj->m_iBlock = 2;
    // Taken before Add, so it is the index the object is about to get: with three objects in the
    // pool, m_iPage becomes 3 and Add returns 3.
    pObj->m_iPage = static_cast<int>(theApp.m_bmpObjArray.GetSize());
    // The item's address may be linked already, since moving the unique_ptr into the list later
    // does not move the item itself.
    pObj->LinkOwnerItem(pItem.get());
    pItem->m_iBmpIndex = theApp.m_bmpObjArray.Add(pObj);
    // The index is kept a second time, narrowed to a WORD, so the two agree only up to 65535.
    pItem->iRefBmpIndex = static_cast<WORD>(pItem->m_iBmpIndex);
    return Place(pPage, std::move(pItem), nKind, l, t, r, b);
}

// Fields are set before the placing call, because the unique_ptr is given away there. The list
// order is the call order.
void FillMainPage(CZarnDoc* pPage) {
    Place(pPage, std::make_unique<CItemLine>(), kind::Line, 0, 0, 799, 0);
    Place(pPage, std::make_unique<CItemRectangle>(), kind::RectFilled, 0, 440, 799, 479);
    Place(pPage, std::make_unique<CItemEllipse>(), kind::EllipseHollow, 700, 10, 780, 60);

    auto pText = std::make_unique<CItemFont>();
    pText->m_strTextId = "ID_TEXT_TITLE";
    pText->InputText("Title");
    Place(pPage, std::move(pText), kind::Text, 10, 10, 110, 26);

    auto pNumber = std::make_unique<CItemNumberWidget>();
    pNumber->m_iIdValue = 1;
    Place(pPage, std::move(pNumber), kind::Number, 10, 40, 74, 56);

    auto pMarquee = std::make_unique<CItemMarquee>();
    pMarquee->m_strMarqueeId = "ID_MARQUEE_NEWS";
    pMarquee->m_strEventFunc = "news_click(void)";
    pMarquee->m_strItemWords = "one,two";
    Place(pPage, std::move(pMarquee), kind::Marquee, 10, 70, 210, 90);

    auto pEdit = std::make_unique<CItemEdite>();
    pEdit->m_strName = "ID_EDIT_VALUE";
    pEdit->m_strEventFunc = "value_changed(void)";
    Place(pPage, std::move(pEdit), kind::EditBox, 10, 100, 110, 130);

    auto pBmp = std::make_unique<CItemBmp>();
    pBmp->m_strName = "ID_BMP_LOGO";
    pBmp->m_bShow = 1;
    PlaceWithPicture<CBmpObj>(pPage, std::move(pBmp), kind::Bitmap, 300, 10, 400, 60);

    auto pButton = std::make_unique<CItemButton>();
    pButton->m_strName = "ID_BTN_SETUP";
    // Names the second page by its title without the ".pgs".
    pButton->m_strToPage = "setup";
    pButton->m_strClickFunc = "ID_BTN_SETUP_click(void)";
    pButton->m_SeqTag = 1;
    pButton->m_bShow = 1;
    PlaceWithPicture<CButtonObj>(pPage, std::move(pButton), kind::Button, 300, 100, 400, 140);

    auto pCartoon = std::make_unique<CItemCartoon>();
    pCartoon->m_strName = "ID_CARTOON_RUN";
    pCartoon->m_SeqTag = 5;
    pCartoon->m_bShow = 1;
    PlaceWithPicture<CCartoonObj>(pPage, std::move(pCartoon), kind::Animation, 450, 100, 550, 150);

    Place(pPage, std::make_unique<CitemAnimationWidget>(), kind::AnimationWidget, 600, 200, 700,
          250);
}

void FillSetupPage(CZarnDoc* pPage) {
    auto pCams = std::make_unique<CItemCams>(10, 10, 0, 0, 0, 0, 0);
    pCams->m_bSelected = 0;
    pCams->m_bDragging = 0;
    Place(pPage, std::move(pCams), kind::Camera, 10, 10, 210, 160);

    auto pDial = std::make_unique<CItemDial>();
    pDial->m_strName = "ID_DIAL_SPEED";
    pDial->autoWord = "{2}Km/h";
    // 300 is the middle of the dial's span from 250 to 350; 97 lies three above its bottom edge at
    // 100.
    pDial->m_centerX = 300;
    pDial->m_centerY = 97;
    PlaceWithPicture<CDialObj>(pPage, std::move(pDial), kind::Dial, 250, 20, 350, 100);

    auto pBar = std::make_unique<CItemBar>();
    pBar->m_strID = "ID_BAR_LEVEL";
    PlaceWithPicture<CBarObj>(pPage, std::move(pBar), kind::BarChart, 400, 20, 480, 70);

    auto pChart = std::make_unique<CItemCtrlLine>();
    pChart->m_strID = "ID_CURVE_TEMP";
    PlaceWithPicture<CCtrlLineObj>(pPage, std::move(pChart), kind::CurveChart, 500, 20, 600, 70);

    // A table grid of two cells and, parked off the screen after it, its carrier.
    auto pCarrier = std::make_unique<CItemGrid>();
    // The carrier and the table grid share link number 7; the grid's tag has GRID_LINK_BIT added,
    // which tells the two apart.
    pCarrier->m_iLinkTag = 7;
    auto pGrid = std::make_unique<CItemGrid>();
    pGrid->m_iLinkTag = CItemGrid::GRID_LINK_BIT | 7;
    // The cells come out as x 10 to 60 and 60 to 110, sharing an edge and filling the grid's
    // width; y 200 to 220 covers its upper half.
    for (int i = 0; i < 2; ++i) {
        CGridRect cell;
        cell.left = 10 + 50 * i;
        cell.top = 200;
        cell.right = 60 + 50 * i;
        cell.bottom = 220;
        cell.iBmpIndex = i;
        pGrid->m_arrCells.Add(cell);
    }
    // Placed before the carrier, so it precedes it in the list. It has no pool index yet.
    CItemGrid* pTableGrid = Place(pPage, std::move(pGrid), kind::Grid, 10, 200, 110, 240);
    CItemGrid* pCarrierRaw =
        PlaceWithPicture<CGridObj>(pPage, std::move(pCarrier), kind::Grid, 2000, 2000, 2030, 2020);
    // Only now is the carrier's pool index known. Both grids then refer to one picture object,
    // whose owner link names the carrier.
    pTableGrid->m_iBmpIndex = pCarrierRaw->m_iBmpIndex;

    auto pMv = std::make_unique<CItemMvCt>();
    pMv->m_strID = "ID_MV_CT_CAR";
    pMv->m_iPointDist = 2;
    // Fills indexes 0 to 4, x running from 200 to 240. The pointsLen of 4 below is the last index,
    // one less than the number of points.
    for (int i = 0; i < 5; ++i)
        pMv->m_ptTrack[i] = CPoint(200 + 10 * i, 300);
    pMv->pointsLen = 4;
    PlaceWithPicture<CMvCtObj>(pPage, std::move(pMv), kind::MovingPicture, 200, 280, 220, 300);

    // A slider group: the track on the screen, its keys and knob parked behind it.
    auto addSliderPart = [pPage](int l, int t, int r, int b, WORD wTag, WORD wPart,
                                 const char* name) {
        auto pPart = std::make_unique<CItemSlider>();
        pPart->m_SeqTag = wTag;
        pPart->m_wPartKind = wPart;
        pPart->m_strName = name;
        PlaceWithPicture<CSliderObj>(pPage, std::move(pPart), kind::Slider, l, t, r, b);
    };
    // 0x2005 is 0x2000 with the 5 of the three other parts in its low bits, so the four share a
    // number. The part kinds run from 0 for the track to 3.
    addSliderPart(400, 300, 600, 340, 0x2005, 0, "ID_SLIDER_VOLUME");
    addSliderPart(2000, 2000, 2020, 2020, 5, 1, "");
    addSliderPart(2000, 2000, 2020, 2020, 5, 2, "");
    addSliderPart(2000, 2000, 2030, 2010, 5, 3, "");
}

void FillPopupPage(CZarnDoc* pPage) {
    auto pList = std::make_unique<CItemList>();
    pList->m_strID = "ID_LIST_MENU";
    pList->m_strClickFunc = "menu_list_click(void)";
    // Words and target pages pair up by position: "Main" with "main", "Setup" with "setup", the
    // titles of the other two pages.
    pList->itemWords = "Main,Setup";
    pList->m_strToPages = "main,setup";
    PlaceWithPicture<CListObj>(pPage, std::move(pList), kind::List, 10, 10, 210, 110);
    auto pRow = std::make_unique<CItemEdite>();
    pRow->m_strName = "ID_EDIT_ROW";
    // Must equal the list's m_strID above, the only tie between row and list set here. The row's
    // rectangle also lies inside the list's.
    pRow->m_strListName = "ID_LIST_MENU";
    Place(pPage, std::move(pRow), kind::EditBox, 20, 20, 200, 40);

    auto pTable = std::make_unique<CItemTable>();
    pTable->m_strName = "ID_TABLE_LOG";
    PlaceWithPicture<CTableObj>(pPage, std::move(pTable), kind::Table, 250, 10, 450, 110);

    auto pVideo = std::make_unique<CItemVideo>();
    pVideo->m_strName = "ID_VIDEO_INTRO";
    pVideo->m_bShow = 1;
    PlaceWithPicture<CVideoObj>(pPage, std::move(pVideo), kind::Video, 500, 10, 564, 58);
}

}  // namespace

// The call order fixes the indexes for Page: 0 is main, 1 is setup, 2 is popup. Only the popup has
// page type 1.
EveryKindProject::EveryKindProject() {
    FillMainPage(NewPage(&m_pages, "main.pgs", 0));
    FillSetupPage(NewPage(&m_pages, "setup.pgs", 0));
    FillPopupPage(NewPage(&m_pages, "popup.pgs", 1));
}

// The body runs before m_pages is destroyed, so theApp's list does not keep pointers to freed
// pages. Pages are matched by address; other open documents stay, in their order.
EveryKindProject::~EveryKindProject() {
    auto& docs = theApp.m_arrOpenDocs;
    for (const auto& pPage : m_pages)
        docs.erase(std::remove(docs.begin(), docs.end(), pPage.get()), docs.end());
}

// Built on the first call and shared afterwards. Kinds placed more than once, such as Grid, Slider
// and EditBox, still have one entry.
const std::vector<int>& EveryKindProject::Kinds() {
    static const std::vector<int> kKinds = {
        kind::Line,      kind::RectFilled,      kind::EllipseHollow,
        kind::Text,      kind::Number,          kind::Marquee,
        kind::EditBox,   kind::Bitmap,          kind::Button,
        kind::Animation, kind::AnimationWidget, kind::Camera,
        kind::Dial,      kind::BarChart,        kind::CurveChart,
        kind::Grid,      kind::MovingPicture,   kind::Slider,
        kind::List,      kind::Table,           kind::Video};
    return kKinds;
}
