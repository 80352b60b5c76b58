#pragma once
// The picture object of the video widget (kind 205). It converts nothing: it keeps the first
// picture of the video as JPEG bytes (m_pBits, m_iPixelLen) and decoded for the canvas, and
// writes the video data block into the display image: a command frame, an optional header and
// every JPEG file of the item's list, each aligned.
//
// Video data block: 1B 3E 05, flag (2, high byte first), size S (3, high byte first), the 16-bit
// sum of the eight bytes before it (high byte first). S is the list size as the display counts
// it (the first picture's lead counted as 32 bytes, each length padded to 4, each further
// picture's data starting at a multiple of 32), plus 16 when the header follows. The header (20
// bytes, with the logo option and flag 0): AA 99 88 77, S (3, low byte first), 00, x (2), y (2),
// the low bytes of three item properties, five 00. Then the list: the first picture as eight 00
// and its length (3 bytes low first, then 00); every later one as 00 bytes up to the next
// multiple of 32 of the display's count and its length; each picture's bytes padded with 00 to a
// multiple of 4.

#include <memory>
#include <vector>

#include "pictures/BaseObj.h"
#include "platform/gdi/JpegImage.h"

class CVideoObj : public CBaseObj {
    DECLARE_SERIAL(CVideoObj)

public:
    CVideoObj();
    // A ".JPG" path gives the object its first picture and (with an item) its flash place; any
    // other path an object without picture.
    CVideoObj(const CString& strPath, CItemBase* pItem);
    ~CVideoObj() override;

    void Serialize(CArchive& ar) override;
    int GetPageCount() override;
    // Appends the video data block; returns the bytes appended (GetDataSizeForDoc). A list file
    // that cannot be read whole is reported, the bytes of this block are taken back and
    // CFileException is thrown so that the image is not built.
    int WriteToFile(CByteArray* pOut) override;
    int ConvertPixels(CByteArray* pOut, int nColors, int w, int h, CDC* pDC) override;
    int GetDataSize(int nColors, int w, int h) override;
    // What WriteToFile appends for the item's list as it is on disk now; also brings
    // m_iVideoSize up to date with the files.
    int GetDataSizeForDoc() override;
    int GetItemWidth() override;
    int GetItemHeight() override;
    BOOL LoadBmp(CFile* pFile) override;
    CItemBase* GetOwnerItem() const override { return m_pOwnerItem; }
    // The first picture of the list was read.
    bool HasPicture() const override { return m_pImage != nullptr && m_pImage->GetWidth() > 0; }

    // Decodes the file and keeps it re-encoded; false (after telling the user) when the file is
    // not a JPEG picture that decodes cleanly.
    BOOL LoadJpeg(const CString& strPath);
    using CBaseObj::DrawPicture;
    void DrawPicture(CDC* pDC, CPoint ptFirst, CPoint ptSecond);
    // The item's bottom-right corner := its top-left corner + the first picture's size.
    void FitItemToPicture();

    CItemBase* m_pOwnerItem = nullptr;     // the owning CItemVideo
    std::unique_ptr<CJpegImage> m_pImage;  // the first picture decoded; null when none
    WORD m_wVideoFlag = 0;                 // non-zero: no header and no 16 added to the size
    int m_iVideoSize = 0;                  // the list size as the display counts it

protected:
    void SetOwnerItem(CItemBase* pItem) override {
        m_pItem = pItem;
        m_pOwnerItem = pItem;
    }

private:
    struct ListWalk {
        int displayCount = 0;  // the display's count of the list (m_iVideoSize)
        int bytes = 0;         // bytes the list appends
    };
    // Walks the item's JPEG list; appends when pOut is given. False after a short read.
    bool WalkList(CByteArray* pOut, ListWalk* pWalk);
    bool HasHeader() const;
    // The block's length; *pbReadable is false when a list file cannot be read whole.
    int MeasureBlock(bool* pbReadable);
    // Takes back what this block appended, reports the short read and throws.
    [[noreturn]] void AbortBlock(CByteArray* pOut, int nStart, int nOldSize);
    void SetJpegBytes(std::vector<BYTE> bytes);

    std::vector<BYTE> m_jpeg;
};
