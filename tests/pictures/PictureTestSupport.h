#pragma once
// Shared set-up of the picture tests: the image writer's running index restored after each test
// (the application object is reset around every test), a scripted prompt, a page host with pages
// the test describes, and fixture files.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/ZarnApp.h"
#include "items/ByteImage.h"
#include "items/ItemBase.h"
#include "pictures/PictureHost.h"
#include "pictures/PictureOwnerItem.h"
#include "platform/core/Prompt.h"
#include "tests/pictures/BmpFixture.h"
#include "tests/support/TempDir.h"

// Pages are opaque handles; the host answers from what the test put into it.
class FakePictureHost : public IPictureHost {
public:
    struct Page {
        int nColorNum = 0;
        int nPageNo = 0;
        CSize viewSize;
        std::vector<CItemBase*> items;  // back to front
    };

    FakePictureHost() { SetPictureHost(this); }
    ~FakePictureHost() override { SetPictureHost(nullptr); }

    CZarnDoc* AddPage(const Page& page) {
        m_pages.push_back(std::make_unique<Page>(page));
        return reinterpret_cast<CZarnDoc*>(m_pages.back().get());
    }
    Page& PageOf(CZarnDoc* pDoc) { return *reinterpret_cast<Page*>(pDoc); }

    int GetPageColorNum(const CZarnDoc* pDoc) override {
        return pDoc ? reinterpret_cast<const Page*>(pDoc)->nColorNum : 0;
    }
    int GetPageNo(const CZarnDoc* pDoc) override {
        return pDoc ? reinterpret_cast<const Page*>(pDoc)->nPageNo : 0;
    }
    CSize GetPageViewSize(const CZarnDoc* pDoc) override {
        return pDoc ? reinterpret_cast<const Page*>(pDoc)->viewSize : CSize();
    }
    // The page's own size: 0 x 0 unless the test set one.
    void SetPageSize(CZarnDoc* pDoc, CSize size) { m_pageSizes[pDoc] = size; }
    CSize GetPageSize(const CZarnDoc* pDoc) override {
        const auto it = m_pageSizes.find(pDoc);
        return it == m_pageSizes.end() ? CSize() : it->second;
    }
    int GetActivePageIndex() override { return m_nActivePageIndex; }
    CZarnDoc* GetActivePage() override { return m_pActivePage; }
    // Topmost covering bitmap: the items the test marked as covers, last first.
    CItemBase* FindBitmapItemUnder(CZarnDoc* pDoc, int left, int right, int top,
                                   int bottom) override;

    int m_nActivePageIndex = -1;
    CZarnDoc* m_pActivePage = nullptr;

private:
    std::vector<std::unique_ptr<Page>> m_pages;
    std::map<const CZarnDoc*, CSize> m_pageSizes;
};

// A widget item with the properties picture objects ask their owners for.
class FakeOwnerItem : public CItemBase, public IPictureOwnerItem {
public:
    BYTE GetKeepAlpha() const override { return m_byKeepAlpha; }
    void SetKeepAlpha(BYTE by) override { m_byKeepAlpha = by; }
    int GetPictureRole() const override { return m_nRole; }
    WORD GetPictureOff() const override { return m_wPictureOff; }
    bool HasAlphaPicture() const override { return m_bHasAlphaPicture; }
    void SetPageIndexProperty(int n) override { m_nPageIndexProperty = n; }
    CString GetJpegList() const override { return m_strJpegList; }
    CString GetJpegFolder() const override { return m_strJpegFolder; }
    DWORD GetVideoHeaderProperty(int i) const override { return m_dwVideoProps[i]; }

    BYTE m_byKeepAlpha = 0;
    int m_nRole = 0;
    WORD m_wPictureOff = 0;
    bool m_bHasAlphaPicture = true;
    int m_nPageIndexProperty = -1;
    CString m_strJpegList;
    CString m_strJpegFolder;
    DWORD m_dwVideoProps[3] = {};
};

class PictureTest : public testing::Test {
protected:
    PictureTest();
    ~PictureTest() override;

    // Sets the colour flags: 24, 18, 16 or 0 (palette by the page's colour count).
    static void SetColourBits(int nBits);
    // Writes a fixture into the temporary folder and returns its path.
    std::string WriteFixture(const std::string& name, const std::vector<BYTE>& bytes);
    // A PNG of w x h pixels with the ARGB colour f(x, y).
    template <typename F>
    std::string WritePng(const std::string& name, int w, int h, F f);

    TempDir m_dir;
    CScriptedPrompt m_prompt;
    FakePictureHost m_host;
    std::vector<std::unique_ptr<CItemBase>> m_items;
    CItemBase* NewItem(int x, int y, int w = 0, int h = 0);
    FakeOwnerItem* NewOwnerItem(int x, int y, int w = 0, int h = 0);

private:
    int m_sizeIndex;
    int m_sizeCount;
};

std::string WritePngFile(const std::string& path, int w, int h,
                         const std::function<DWORD(int, int)>& argb);

// A GIF of a w x h screen without colour tables and one image filling it, whose LZW data
// (minimum code size 2) is `data` as written: sub-blocks, and their terminator if given.
std::vector<BYTE> GifFile(int w, int h, const std::vector<BYTE>& data);

template <typename F>
std::string PictureTest::WritePng(const std::string& name, int w, int h, F f) {
    return WritePngFile(m_dir.file(name), w, h, f);
}
