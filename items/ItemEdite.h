#pragma once
// The edit and data box (kind 80): a rectangle in which the display shows a text or a value that
// changes at run time. Most fields are configuration that the configuration generator writes
// for the display; the page's display command only asks the display to show the box by its
// number: ESC 'x' and m_iCmdIndex (16 bits, low byte first).
//
// In the designer the box draws its frame and background and a preview of its initial value
// through its format mask: a time mask ('#' first) fills in the local date and time, a numeric
// mask ('@' first) lays out the digits of the value with an optional arithmetic tail. In
// preview mode a box with animation pictures as background shows its characters as frames of
// the animation item named m_strCartoonId.
//
// Record (after the class tag, little-endian; strings in the archive's form): kind, both
// corners, m_clrBg, m_nColorWord, m_iStyle, m_cBgCol, m_cBgRow, name, event function, initial
// value; then in the current page format: page offsets (2 + 2), "target page;expression", text
// colour with column and row, frame colour with column and row, zooms (1 + 1), packed word
// (background mode bits 0-7, editable 8-11, Fix 12-15), legacy flags, key, m_iReserved, the
// animation name, the x and y offset lists, text type, focus, clear, font size, alignment,
// background source, format mask, frame line, line width, dash ratio, packed word (address bits
// 0-11, device number 24-30), length, shown flag. The old page format continues differently
// (see Serialize).

#include <memory>
#include <string_view>

#include "items/ItemBase.h"

class CItemEdite : public CItemBase {
    DECLARE_SERIAL(CItemEdite)

public:
    // Sizes of the work buffers, terminator included; longer input is cut to fit.
    static constexpr int kMaskSize = 50;
    static constexpr int kNumberSize = 80;
    static constexpr int kOutSize = 80;
    // Characters read of a decimal initial value's digits, of an operand, of an offset value;
    // values in an offset list.
    static constexpr int kMaxDigitText = 9;
    static constexpr int kMaxOperand = 9;
    static constexpr int kMaxOffsetText = 8;
    static constexpr int kMaxOffsets = 20;

    // A box of the record's defaults: those of a new box, unnamed, not selected and not
    // editable (an old record makes a box editable only when it names a target page).
    CItemEdite();
    // The edit-box tool's box at the button-down point: selected, dragging its second corner,
    // named "ID_EDIT_" and the next running number (saved at once). The colour word given is
    // not used: the background colour is.
    CItemEdite(int x, int y, COLORREF clrColor, BYTE cColorRow, BYTE cColorCol, DWORD nColorWord,
               int iStyle);
    ~CItemEdite() override;

    void Serialize(CArchive& ar) override;
    std::unique_ptr<CItemBase> Clone() override;
    void Draw(CDC* pDC, CZarnDoc* pDoc) override;
    void AddToTree(CTreeCtrl* pTree, int nIndex, HTREEITEM hParent) override;
    CString GetCaption() override;
    int OnRButtonDown(UINT nFlags, int x, int y) override;
    int GetCommandLength() override;
    void SetMenuTarget() override;

    // Clone named after the source by BumpedPasteName (items/ItemNames.h).
    std::unique_ptr<CItemEdite> MakePasteCopy();
    // Moves both corners (a list carries the boxes inside it).
    void MoveBy(short dx, short dy);

    // The text the box shows: the initial value, formatted through the mask for text types 1
    // and 2. Leaves the mask copy in m_szMask (cut at the operator of an arithmetic tail).
    CString GetDisplayText();

    // The mask in m_szMask with the local date and time filled in.
    CString ExpandTimeMask();
    // Appends one time field to m_szOut from the time digits in m_szNumber.
    void FormatTimeField(char cLetter, int nCount);
    // The digits in m_szNumber laid out by the numeric mask in m_szMask.
    CString ExpandNumberMask();
    // Appends one digit group, consuming digits of m_szNumber from the right.
    void FormatNumberGroup(char cLetter, int nCount);
    // Applies the arithmetic tail of the mask in m_szMask to *pValue and cuts the mask at its
    // operator. Computes in 64 bits and wraps to 32; a division by 0 leaves the value.
    void EvalExpression(int* pValue);
    // The value of a signed decimal text (wrapping to 32 bits); 0 when it holds anything but
    // digits after an optional leading '-'.
    static int ParseDecimal(std::string_view text);

    // Draws the text as frames of the animation pictures named m_strCartoonId, the pen at
    // (x, top) with one x offset (a fixed step) or at the box's top-left corner with a list.
    void ParseNumberLists(CDC* pDC, int x, int y, const CString& strText);
    // Draws frame nFrame of the animation named m_strCartoonId at pRect's top-left corner;
    // pRect takes the size of the picture's item. 0 when no picture matches.
    int FindCartoonByName(CDC* pDC, CRect* pRect, int nFrame);

    BYTE m_bInList = 0;
    BYTE m_cScaleX = 1;
    BYTE m_cScaleY = 1;
    int m_nWidth = 0;
    int m_iAlignType = 0;  // 0 left, 1 centred, 2 right
    CString m_strEventFunc;
    CString m_strInitValue;
    short m_sPageOffsetX = 0;
    short m_sPageOffsetY = 0;
    CString m_strToPage;
    CString m_strExpression;
    CString m_strListName;
    WORD m_wListIndex = 0;
    BYTE m_cTxtType = 0;
    BYTE m_cTxtBgType = 0;
    BYTE m_cLegacyFlags = 0;
    BYTE m_cIsFocus = 0;
    BYTE m_cIsClrTxt = 0;
    int m_bEditTxt = 0;
    int m_bFixWin = 0;
    BYTE m_cCtrlBgType = 0;  // 0 solid colour, 1 page background, 2 animation pictures
    int m_iReserved = 0;
    CString m_strCartoonId;
    CString m_strOffsetXs;
    CString m_strOffsetYs;
    int m_iTrigger = 0;  // 0 click, 1 expression
    COLORREF m_clrFg = 0xFFFFFF;
    COLORREF m_clrBox = 0xFFFFFF;
    COLORREF m_clrBg = 0;
    BYTE m_cFgRow = 15;
    BYTE m_cFgCol = 15;
    BYTE m_cBoxRow = 15;
    BYTE m_cBoxCol = 15;
    BYTE m_cBgRow = 0;
    BYTE m_cBgCol = 0;
    BYTE m_cKeyNum = 0;
    int m_iFontSize = 0;  // 0 = 16, 1 = 24, 2 = 32 pixels; a page file may hold any value
    // The font size index as the display knows it: a stored value outside 0 to 2 counts as 0,
    // the 16-pixel font the box draws with.
    int FontSizeIndex() const { return m_iFontSize >= 0 && m_iFontSize <= 2 ? m_iFontSize : 0; }
    CString m_strFormat;
    char m_szNumber[kNumberSize] = {};
    char m_szMask[kMaskSize] = {};
    short m_sOutLen = 0;
    char m_szOut[kOutSize] = {};
    int m_iBoxLineType = 0;  // 0 none, 1 solid, 2 dashed
    BYTE m_cLineW = 1;
    BYTE m_cDotR = 6;
    int m_iDevId = 1;
    int m_iAddrBytes = 0;
    int m_iSeqByte = 0;

private:
    void CopyTo(CItemEdite& copy) const;
    bool HasCommand() const;
    void WriteCommand(int nPicForm, CCommandWriter& w) override;
    void LoadOldFormatTail(CArchive& ar);
    // The numeric form of the initial value (mask beginning with '@').
    CString FormatNumber();
    // Appends to m_szOut while it has room.
    void AppendOut(char c);
    // Frame of the digit pictures for character k of the text.
    static int DigitFrame(const CString& strText, int k, bool* pbLeading);

    // State of one numeric expansion.
    int m_nDigitsLeft = 0;  // digits of m_szNumber not yet consumed
    int m_nFraction = 0;    // 0 integer part, 2 the fraction group, 1 after it
    bool m_bIntStarted = false;
};
