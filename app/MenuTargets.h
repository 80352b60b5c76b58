#pragma once
// The item each popup menu acts on, one pointer per item class. Null until an item's
// SetMenuTarget runs; every user checks for null.

class CItemRectangle;
class CItemRound;
class CItemLine;
class CItemFont;
class CItemEdite;
class CItemBmp;
class CItemButton;
class CItemDial;
class CItemTable;
class CItemBar;
class CItemCtrlLine;
class CItemCartoon;
class CItemSlider;
class CItemList;
class CItemMvCt;
class CItemMarquee;
class CItemCams;

extern CItemRectangle* pCurItemRectangle;
extern CItemRound* pCurItemRound;
extern CItemLine* pCurItemLine;
extern CItemFont* pCurItemFont;
extern CItemEdite* pCurItemEdite;
extern CItemBmp* pCurItemBmp;
extern CItemButton* pCurItemButton;
extern CItemDial* pCurItemDial;
extern CItemTable* pCurItemTable;
extern CItemBar* pCurItemBar;
extern CItemCtrlLine* pCurItemCtrlLine;
extern CItemCartoon* pCurItemCartoon;
extern CItemSlider* pCurItemSlider;
extern CItemList* pCurItemList;
extern CItemMvCt* pCurItemMvCt;
extern CItemMarquee* pCurItemMarquee;
extern CItemCams* pCurItemCams;

// Clears every menu-target pointer (an item being destroyed may have been one).
void ClearMenuTargets();
