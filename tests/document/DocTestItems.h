#pragma once
// Small item and picture classes for the page document's tests, standing in for the shape and
// picture items: they store a record, clone, write display commands of a known length and
// count their lifetimes.

#include <memory>
#include <utility>

#include "document/PagePictures.h"
#include "items/ItemBase.h"
#include "platform/core/Object.h"
#include "platform/core/String.h"

// Record: kind, both corners, colour, palette column and row; the current page format adds
// the pen width. Command: 1B 54 kind x(16) y(16) and m_nExtra zero bytes.
class CTestShape : public CItemBase {
    DECLARE_SERIAL(CTestShape)

public:
    CTestShape();
    CTestShape(int nKind, int l, int t, int r, int b);
    ~CTestShape() override;

    void Serialize(CArchive& ar) override;
    std::unique_ptr<CItemBase> Clone() override;
    int GetCommandLength() override { return 7 + m_nExtra + m_nLengthSkew; }
    int BuildCommand(int nPicForm, CByteArray* pOut) override;
    std::pair<int, int> BuildCommandVector(int nPicForm, CByteArray* pOut, int nPos) override;
    void SyncDrawRect() override { ++m_nSyncs; }

    static int s_nAlive;
    float m_fScaleSeen = -1.0f;  // CZarnApp::m_fLoadScale while the record was read
    int m_nWidthSeen = -1;       // the page width the record saw while it was read
    int m_nExtra = 0;            // bytes the command carries after its seven
    int m_nLengthSkew = 0;       // the announced length is off by this
    int m_nSyncs = 0;
    // A record that throws at its end, as a malformed one would.
    static bool s_bFailNextLoad;
};

// A picture object: flash block, page, page count, source name.
class CTestPictureObj : public CObject {
    DECLARE_SERIAL(CTestPictureObj)

public:
    CTestPictureObj() = default;
    CTestPictureObj(int nBlock, int nPage, int nPages, const CString& strName)
        : m_iBlock(nBlock), m_iPage(nPage), m_nPages(nPages), m_strBmpName(strName) {}
    void Serialize(CArchive& ar) override;

    CItemBase* m_pItem = nullptr;
    int m_iBlock = 0;
    int m_iPage = 0;
    int m_nPages = 0;
    CString m_strBmpName;
};

// A picture item: kind, corners, picture sharing, sequence tag, then (unless it is a shared
// copy) its picture object with class name, else its pool index. Reading appends the object to
// the pool and raises the flash maxima, as the picture items do. Commands: picture form 1
// 1B 81 block page (4 bytes); form 0 1B 18 and one byte per flash page.
class CTestPictureItem : public CItemBase {
    DECLARE_SERIAL(CTestPictureItem)

public:
    CTestPictureItem() = default;
    // Makes the object and puts it into the pool.
    CTestPictureItem(int nKind, int l, int t, int r, int b, CTestPictureObj* pObj);
    ~CTestPictureItem() override;

    void Serialize(CArchive& ar) override;
    std::unique_ptr<CItemBase> Clone() override;
    int GetCommandLength() override { return 4; }
    int GetCommandLengthEx(int nPicForm) override;
    int BuildCommand(int nPicForm, CByteArray* pOut) override;
    std::pair<int, int> BuildCommandVector(int nPicForm, CByteArray* pOut, int nPos) override;

    CTestPictureObj* Object() const;
    bool IsSharedCopy() const { return static_cast<short>(iRefBmpIndex) >= 0x2FFF; }
};

// The picture library as the page document sees it, over CTestPictureObj.
class CTestPictures : public IPagePictures {
public:
    CTestPictures() { SetPagePictures(this); }
    ~CTestPictures() override { SetPagePictures(nullptr); }

    CItemBase* GetOwnerItem(CObject* pObj) override;
    void SetOwnerItem(CObject* pObj, CItemBase* pItem) override;
    std::unique_ptr<CObject> LoadBackground(CArchive& ar) override;
    void StoreBackground(CObject* pBg, CArchive& ar) override;
    CString GetBackgroundName(CObject* pBg) override;
    // 1B 20 block page pages: 5 bytes.
    int BuildFullScreenFrame(CObject* pBg, CZarnDoc* pDoc, CByteArray* pOut) override;
    int GetFullScreenFrameSize(CObject* pBg, CZarnDoc* pDoc) override;
};
