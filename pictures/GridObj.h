#pragma once
// The background picture of the grid widget (kind 136). It also carries the grid's own settings
// (name, click function, picture note) which the page file stores in its record and the C source
// generator reads from it. The picture is stretched to the grid's rectangle; 16-bit and 18-bit
// data are written undithered; a picture that does not fit in the rest of the current flash
// block starts at page 0 of the next one.

#include "pictures/BaseObj.h"

class CGridObj : public CBaseObj {
    DECLARE_SERIAL(CGridObj)

public:
    CGridObj();
    // With bCheckSize the picture's area is checked against the limits of a partial picture and
    // of a curve background; a picture beyond them is reported and still taken.
    CGridObj(const CString& strPath, CItemBase* pItem, BOOL bCheckSize);

    // m_strClickFunc := the picture's title as a C identifier (every other byte '_', a leading
    // digit behind '_') followed by "_click(void)".
    void MakeClickFunc();

    void Serialize(CArchive& ar) override;
    BOOL LoadBmp(CFile* pFile) override;
    int ConvertPixels(CByteArray* pOut, int nColors, int w, int h, CDC* pDC) override;
    int GetDataSize(int nColors, int w, int h) override;
    CItemBase* GetOwnerItem() const override { return m_pOwnerItem; }

    CItemBase* m_pOwnerItem = nullptr;  // the owning CItemGrid
    CString m_strClickFunc;             // picture title + "_click(void)"
    int m_iGridValue1 = 0;
    int m_bPicNote = 0;
    CString m_strPicNote;
    int m_iPicNoteX = 0;
    int m_iPicNoteY = 0;
    CString m_strGridName;  // "ID_GRID_" + control number
    COLORREF m_clrNoteFont = 0;
    BYTE m_cNoteFontRow = 0;
    BYTE m_cNoteFontCol = 0;
    COLORREF m_clrNoteBack = 0;
    BYTE m_cNoteBackRow = 0;
    BYTE m_cNoteBackCol = 0;
    int m_iGridValue2 = 0;
    WORD m_wGridMode = 0;

protected:
    void SetOwnerItem(CItemBase* pItem) override {
        m_pItem = pItem;
        m_pOwnerItem = pItem;
    }
    int GetPageCountBytesPerPixel(pixfmt::Mode mode) override {
        return AlphaCountBytesPerPixel(mode);
    }

private:
    void CheckSize();
    void TakeGridFlashPlace();
    int ConvertPng(CByteArray* pOut, pixfmt::Mode mode, int w, int h);
    int ConvertBmp(CByteArray* pOut, pixfmt::Mode mode, int w, int h);
};
