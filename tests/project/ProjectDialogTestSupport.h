#pragma once
// Open pages and pool pictures for the project dialog's models: pages of the test's own, and
// pictures of a chosen size in flash pages, each owned by an item on a page.

#include <memory>
#include <string>
#include <vector>

#include "app/ZarnApp.h"
#include "items/ItemBase.h"
#include "pictures/BaseObj.h"
#include "tests/document/PagesTestSupport.h"

// A pool picture whose size in flash pages the test chooses.
class SizedPicture : public CBaseObj {
public:
    explicit SizedPicture(int nPages) : m_nPages(nPages) {}
    int GetPageCount() override { return m_nPages; }
    int m_nPages;
};

class ProjectDialogTest : public PagesTest {
protected:
    // The pool outlives the test's items: its pictures let go of them first.
    ~ProjectDialogTest() override {
        for (int i = 0; i < theApp.m_bmpObjArray.GetSize(); ++i)
            if (auto* pObj = dynamic_cast<SizedPicture*>(theApp.m_bmpObjArray[i]))
                pObj->LinkOwnerItem(nullptr);
    }

    // A picture of nPages pages at (block, page) whose item lies on pDoc at (x, y) with a draw
    // rectangle of w x h; added at the pool's end.
    SizedPicture* AddPicture(CZarnDoc* pDoc, int nBlock, int nPage, int nPages,
                             const char* pszName = "a.bmp", int x = 0, int y = 0, int w = 10,
                             int h = 10) {
        m_items.push_back(std::make_unique<CItemBase>());
        CItemBase* pItem = m_items.back().get();
        pItem->m_pDoc = pDoc;
        pItem->m_ptTopLeft = CPoint(x, y);
        pItem->m_ptBottomRight = CPoint(x + w, y + h);
        pItem->m_rcDraw = CRect(x, y, x + w, y + h);
        auto* pObj = new SizedPicture(nPages);
        pObj->m_iBlock = nBlock;
        pObj->m_iPage = nPage;
        pObj->m_strBmpName = pszName;
        pObj->LinkOwnerItem(pItem);
        pItem->m_iBmpIndex = theApp.m_bmpObjArray.Add(pObj);
        return pObj;
    }

    std::vector<std::unique_ptr<CItemBase>> m_items;
};
