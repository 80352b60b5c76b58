#pragma once
// The base of every picture object: the picture of a picture-bearing item, its place in the
// display's picture flash (block and page), its conversion to the panel's colour format, its
// stored record and its pages in the storage map.
//
// Converters append at allSizeIndex (items/ByteImage.h) with the growing store and return the
// bytes appended; GetDataSize gives exactly that count for the same arguments.

#include <functional>
#include <memory>
#include <vector>

#include "pictures/PixelFormats.h"
#include "platform/core/Archive.h"
#include "platform/core/Arrays.h"
#include "platform/core/Object.h"
#include "platform/core/Point.h"
#include "platform/core/Rect.h"
#include "platform/core/String.h"
#include "platform/core/WinTypes.h"
#include "platform/gdi/Dib.h"
#include "platform/gdi/DibPicture.h"

class CDC;
class CImageAppender;
class CFile;
class CItemBase;
class CBitmap;
class CZarnDoc;
namespace Gdiplus {
class Bitmap;
}

class CBaseObj : public CObject {
    DECLARE_SERIAL(CBaseObj)

public:
    CBaseObj();
    ~CBaseObj() override;
    CBaseObj(const CBaseObj&) = delete;
    CBaseObj& operator=(const CBaseObj&) = delete;

    // The virtual interface, in its order.
    virtual int QueryReserved();
    // Paints the object's pages of the shown block into the storage map and marks them in the
    // 256-byte occupancy array; sets *pbOverlap when a page was taken already. cBlockOffset is
    // 0 for the object's first block, k for the k-th block after it. Returns 0.
    virtual int DrawBlockPages(CDC* pDC, const CRect& rcMap, BYTE* pUsed, BOOL* pbOverlap,
                               BYTE cBlockOffset, BYTE cShownBlock);
    // Outlines the object's pages of its first block (pUsed is not used).
    virtual void DrawSelection(CDC* pDC, const CRect& rcMap, BYTE* pUsed);
    // Flash pages of m_iPageBytes bytes that the converted picture occupies: the class's bytes
    // per pixel for its page's format, half a byte on the 8-colour 320 x 234 page where the
    // class counts so. Placement, the storage map and the download image all count with it.
    virtual int GetPageCount();
    // m_iPage := the storage-map cell under (x, y), the map's first cell at ptOrigin.
    virtual void SetPageFromPoint(CPoint ptOrigin, int x, int y);
    // A click on the map of block cBlock: 1 when the selection changed and the map must be
    // repainted.
    virtual int SelectAtPoint(CPoint ptOrigin, int x, int y, BYTE cBlock);
    virtual WORD ColorTo565Fast(COLORREF c);
    virtual WORD ColorTo565(COLORREF c);
    virtual BYTE ColorTo256(COLORREF c);
    virtual BYTE ColorTo64(COLORREF c);
    virtual BYTE ColorTo8(COLORREF c);
    // Converts the picture for its item's page at the size of the item's draw rectangle.
    virtual int WriteToFile(CByteArray* pOut);
    // Converts the picture scaled to w x h (both -1: the class's source size) into the format of
    // the application's colour flags and the colour count; -1 without a picture.
    virtual int ConvertPixels(CByteArray* pOut, int nColors, int w, int h, CDC* pDC);
    virtual int GetDataSize(int nColors, int w, int h);
    virtual int GetDataSizeForDoc();
    // The size the conversion scales from: the owning item's rectangle.
    virtual int GetItemWidth();
    virtual int GetItemHeight();
    // The picture's width and absolute height, 0 without a picture.
    virtual int GetBmpWidth();
    virtual int GetBmpHeight();
    // Sets the alpha mode and the second flag (nIgnored and nBgMode are for derived classes).
    virtual void SetPixelFlags(int nIgnored, int nBgMode, BYTE byAlphaMode, BYTE byFlag2);
    // Reads a BMP file from an open file; the base reads nothing.
    virtual BOOL LoadBmp(CFile* pFile);

    // Opens the file, reads it with LoadBmp and closes it.
    BOOL LoadBmpFile(const CString& strPath);
    // Reads a PNG picture (or any picture Qt reads) as 32-bit pixels with alpha.
    BOOL LoadPng(const CString& strPath);

    // Error diffusion of the colours collected in m_pClrBuf (w x h of them) to RGB565 and to
    // 6-6-6 (with the alpha byte of each pixel after it when m_pAlphaBuf exists).
    void DitherTo565(CByteArray* pOut, int w, int h);
    void DitherTo666(CByteArray* pOut, int w, int h);
    // Append at allSizeIndex: blue, green, red of a colour value; three or four bytes as given.
    void Write24(CByteArray* pOut, COLORREF c);
    void Write3Bytes(CByteArray* pOut, BYTE b0, BYTE b1, BYTE b2);
    void Write4Bytes(CByteArray* pOut, BYTE b0, BYTE b1, BYTE b2, BYTE b3);

    // Draws the picture into rc: a PNG picture scaled to it, blended by its alpha; a BMP picture
    // unscaled, the part of rc's size from the picture's top-left corner.
    void DrawPicture(CDC* pDC, const CRect& rc);
    // The owning item's bottom-right corner := its top-left corner + the picture's size.
    void FitItemToPicture();

    // The picture as held; null when the object has none.
    CDibPicture* GetPicture() const { return m_pPicture.get(); }
    // The object holds a picture to convert (its file was read); false for an object whose
    // picture could not be loaded.
    virtual bool HasPicture() const { return m_pPicture != nullptr; }
    // Links the object to the item that shows it (m_pItem and the class's typed pointer);
    // null unlinks it.
    void LinkOwnerItem(CItemBase* pItem) { SetOwnerItem(pItem); }
    // The class's own owner pointer (m_pItem where the class keeps none of its own).
    virtual CItemBase* GetOwnerItem() const { return m_pItem; }

    CBitmap* m_hBitmap = nullptr;  // DIB section of a BMP picture (owned through m_pPicture)
    CItemBase* m_pItem = nullptr;
    BITMAPFILEHEADER m_bmfHeader;
    BITMAPINFOHEADER* m_pBmpInfo = nullptr;  // the colour table is m_pPicture's
    BYTE* m_pBits = nullptr;
    int m_iPixelLen = 0;
    int m_iBlock = 0;
    int m_iPage = 0;
    BOOL m_bSelected = 0;
    BYTE m_bPng = 0;
    Gdiplus::Bitmap* m_pPngBitmap = nullptr;
    BYTE* m_pAlphaBuf = nullptr;
    BYTE m_byAlphaMode = 0;  // 4 bits stored; 1 keeps the alpha channel
    BYTE m_byFlag2 = 0;
    COLORREF* m_pClrBuf = nullptr;
    int m_iClrCount = 0;
    CString m_strBmpName;

    // The limits of a conversion: either side at most 32767 pixels and at most 2^26 pixels, so
    // that no byte count overflows an int.
    static bool ConversionSizeAllowed(int w, int h);

protected:
    // The output mode for the colour count under the application's colour flags.
    static pixfmt::Mode CurrentMode(int nColors);

    // Common steps of the at-path constructors: both item links, cleared flags, the reader chosen
    // by the path's ending, the file title. The flash place is taken by the class afterwards.
    void LoadAtPath(const CString& strPath, CItemBase* pItem);
    // A new object with an item takes the next free flash place and moves it on.
    void TakeFlashPlace();
    // The item's m_cPageIndex := the low byte of the active page's index (when a page is active).
    static void TakeActivePageIndex(CItemBase* pItem);
    // The flag byte of the button, animation and slider records: alpha mode in bits 0-3,
    // m_byFlag2 in bits 4-7.
    BYTE AlphaFlagByte() const;
    void SetAlphaFlagByte(BYTE byFlags);
    // Stores or loads the whole current record (StoreCurrentRecord, or the head, the middle part
    // and the pixels).
    void SerializeCurrentRecord(CArchive& ar, WORD wVersion, BYTE* pFlag);
    // True when the owning item keeps this picture out of the display image: the conversion,
    // the writing and both measures then give 0 and write nothing.
    virtual bool IsPictureLeftOut() { return false; }
    // The BMP reader of every class: reads the whole file, brings the picture into the held
    // form (CDibPicture) and reports a damaged file. FALSE leaves the object without picture.
    BOOL ReadBmpFromFile(CFile* pFile);
    // Sets the class's own item pointer together with m_pItem (derived classes keep a typed one).
    virtual void SetOwnerItem(CItemBase* pItem) { m_pItem = pItem; }

    // Hooks of the shared conversion; each picture class gives its own values.
    // Source size of a BMP picture's stretch: the item's rectangle here.
    virtual void GetSourceSize(int* pw, int* ph);
    // PNG pictures: the alpha byte goes into the data instead of blending.
    virtual bool IsAlphaKept();
    // 16-bit PNG data with alpha kept: an alpha byte per pixel after all the words.
    virtual bool IsAlphaPlaneAppended();
    // Bytes per pixel behind GetPageCount (the palette modes' one byte is halved there on the
    // 8-colour 320 x 234 page when IsCountHalvedOnSmallPage).
    virtual int GetPageCountBytesPerPixel(pixfmt::Mode mode);
    // Whether the 8-colour 320 x 234 page counts half a byte a pixel for this class. The bitmap
    // keeps a byte a pixel there: its flash area may be larger than its data.
    virtual bool IsCountHalvedOnSmallPage() const { return true; }
    // The page whose format GetPageCount counts for: the owning item's, else the page being
    // read, else (for a picture made for a new item) the active page; null without an item.
    CZarnDoc* GetCountingPage() const;
    // The page-count rules of the widget pictures. Chart count: 3 bytes a pixel in 24-bit and
    // 18-bit mode, 2 in 16-bit mode, whatever the picture. Alpha count: one byte more for a PNG
    // picture in those modes.
    int ChartCountBytesPerPixel(pixfmt::Mode mode);
    int AlphaCountBytesPerPixel(pixfmt::Mode mode);
    // The top-left corner of the picture on its page (the owning item's here).
    virtual CPoint GetPictureOrigin();

    // What a PNG picture is blended over.
    struct Background {
        const COLORREF* pPixels = nullptr;  // row-major, rowLength colours per row
        int rowLength = 0;
        int rows = 0;
        int dx = 0;  // picture column x lies over column x + dx of pPixels
        int dy = 0;
        COLORREF colour = 0;  // where pPixels has no pixel
        std::vector<COLORREF> owned;
        COLORREF At(int x, int y) const {
            const long long cx = static_cast<long long>(x) + dx;
            const long long cy = static_cast<long long>(y) + dy;
            if (pPixels && cx >= 0 && cy >= 0 && cx < rowLength && cy < rows)
                return pPixels[cy * rowLength + cx];
            return colour;
        }
    };
    virtual void FindBackground(Background* pBg);
    // The widget charts' background: no covering bitmap; the page is the page-table record in
    // the low byte of the item's m_iCmdIndex, the picture at the item's corner.
    void FindChartBackground(Background* pBg);
    // Blends over the page's background colour only (no picture under it).
    void FindPageColour(Background* pBg);
    // The page's own background only (no covering bitmap): its picture in the page background
    // store, else its colour, from page-table record nRecord.
    void FindPageBackground(Background* pBg, int nRecord, CPoint origin);
    // The first (or last) object in pool order whose item refers to this object's item: its tag
    // has bit 0x2000 and its low 13 bits are this item's tag. Null when none does.
    CItemBase* FindReferringItem(bool bLast) const;

    // Appends one row of colours in a mode that is not dithered (nothing for the dithered ones).
    static void AppendQuantisedRow(CImageAppender& out, pixfmt::Mode mode, const COLORREF* row,
                                   int w);
    // The conversions behind ConvertPixels.
    int ConvertBmp(CByteArray* pOut, pixfmt::Mode mode, int w, int h, int srcW, int srcH);
    int ConvertPng(CByteArray* pOut, pixfmt::Mode mode, int w, int h);

    // Picture ownership: the raw members above point into the held picture.
    void AttachPicture(std::unique_ptr<CDibPicture> pPicture);
    void ReleasePicture();

    // The stored record (common layout). The head is the file header and the eleven members of
    // the information header in their stored order; the pixel part is the colour table of an
    // 8-bit picture and the m_iPixelLen pixel bytes.
    void StoreRecordHead(CArchive& ar, WORD wVersion);
    void StoreRecordPixels(CArchive& ar);
    void LoadRecordHead(CArchive& ar, BITMAPINFOHEADER* pHeader);
    // The whole current record of most classes: head, m_iPixelLen, m_iBlock, m_iPage, the flag
    // byte when pFlag is given, m_strBmpName, colour table and pixels.
    void StoreCurrentRecord(CArchive& ar, WORD wVersion, const BYTE* pFlag);
    // Its middle part, read after the head.
    void LoadCurrentMiddle(CArchive& ar, BYTE* pFlag);
    // Reads the colour table and pixels for the head read before; a picture a DIB section
    // cannot hold leaves the object without picture, its bytes read and dropped.
    void LoadRecordPixels(CArchive& ar, const BITMAPINFOHEADER& header);
    // The record of a class whose current layout is version 2, with the flag byte of
    // AlphaFlagByte when bFlagByte: stores that layout, or loads it; a record of another
    // version goes, after its head, to loadLegacy with that version.
    void SerializeVersion2(
        CArchive& ar, bool bFlagByte,
        const std::function<void(WORD wVersion, const BITMAPINFOHEADER& header)>& loadLegacy);

    std::unique_ptr<CDibPicture> m_pPicture;
    std::vector<COLORREF> m_clrStore;
    std::vector<BYTE> m_alphaStore;
};
