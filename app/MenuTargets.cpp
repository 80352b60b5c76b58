#include "app/MenuTargets.h"

CItemRectangle* pCurItemRectangle = nullptr;
CItemRound* pCurItemRound = nullptr;
CItemLine* pCurItemLine = nullptr;
CItemFont* pCurItemFont = nullptr;
CItemEdite* pCurItemEdite = nullptr;
CItemBmp* pCurItemBmp = nullptr;
CItemButton* pCurItemButton = nullptr;
CItemDial* pCurItemDial = nullptr;
CItemTable* pCurItemTable = nullptr;
CItemBar* pCurItemBar = nullptr;
CItemCtrlLine* pCurItemCtrlLine = nullptr;
CItemCartoon* pCurItemCartoon = nullptr;
CItemSlider* pCurItemSlider = nullptr;
CItemList* pCurItemList = nullptr;
CItemMvCt* pCurItemMvCt = nullptr;
CItemMarquee* pCurItemMarquee = nullptr;
CItemCams* pCurItemCams = nullptr;

void ClearMenuTargets() {
    pCurItemRectangle = nullptr;
    pCurItemRound = nullptr;
    pCurItemLine = nullptr;
    pCurItemFont = nullptr;
    pCurItemEdite = nullptr;
    pCurItemBmp = nullptr;
    pCurItemButton = nullptr;
    pCurItemDial = nullptr;
    pCurItemTable = nullptr;
    pCurItemBar = nullptr;
    pCurItemCtrlLine = nullptr;
    pCurItemCartoon = nullptr;
    pCurItemSlider = nullptr;
    pCurItemList = nullptr;
    pCurItemMvCt = nullptr;
    pCurItemMarquee = nullptr;
    pCurItemCams = nullptr;
}
