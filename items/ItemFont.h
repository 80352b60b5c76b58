#pragma once
// The text item (kind 15): a frame holding a text of single-byte and GB2312 double-byte
// characters, one glyph cell per character, each with its own colour, zoom and font size. The
// item lays its cells out in its frame (line wrap at the right edge, line breaks as cells of
// code 13), draws them with the display's dot-matrix fonts and is edited in place: typed
// bytes, a caret, a selection dragged with the mouse, deleting, and the clipboard.
//
// Display commands: ESC 'b' size, ESC 'X' 0, then per line ESC 'H' x y, and ESC 'C' colour,
// ESC 'M' zoom and ESC '#'/'$' mode whenever they change, each followed by the character
// codes; or ESC 0x7F and the text's number when the switch text begins with '#'.
//
// Record (after the class tag, little-endian): legacy word (0; the old format kept kind and
// alignment there), both corners, cell count, [kind, alignment byte, shown flag], the cells of
// 28 bytes each, [name, switch text, colour, colour column, colour row]; the bracketed fields
// belong to the current page format only.

#include <memory>
#include <string_view>
#include <vector>

#include "items/ItemBase.h"
#include "items/ItemChar.h"

class CItemFont : public CItemBase {
    DECLARE_SERIAL(CItemFont)

public:
    // Bytes GetText delivers at most (a 500-byte buffer with its terminator).
    static constexpr int kMaxTextBytes = 499;

    // No cells, not selected, not in text edit, not creating, caret index 0.
    CItemFont();
    // The text tool's item at a click: in creation and text edit at once, named "ID_FONT_" and
    // the next running number (saved at once).
    CItemFont(int x, int y, COLORREF clrColor, BYTE cColorRow, BYTE cColorCol);
    ~CItemFont() override;

    void Serialize(CArchive& ar) override;
    std::unique_ptr<CItemBase> Clone() override;
    // As the base, but the outline is the frame itself.
    int CalcHandles() override;
    int MoveHandleTo(int x0, int y0, int x1, int y1) override;
    int OnLButtonDown(int x, int y) override;
    int OnLButtonUp(int x, int y) override;
    int OnMouseMove(ICursorHost* pCanvas, int x0, int y0, int x1, int y1) override;
    void Draw(CDC* pDC, CZarnDoc* pDoc) override;
    void AddToTree(CTreeCtrl* pTree, int nIndex, HTREEITEM hParent) override;
    std::pair<int, int> BuildCommandVector(int nPicForm, CByteArray* pOut, int nPos) override;
    int BuildCommand(int nPicForm, CByteArray* pOut) override;
    int OnRButtonDown(UINT nFlags, int x, int y) override;
    int GetCommandLength() override;
    void SetMenuTarget() override;

    // One key code of the canvas's character input. A GB2312 character arrives as two codes:
    // the first returns 0 and waits for the second. The zooms passed are not used (the item's
    // own are). 1 otherwise.
    int OnCharInput(UINT nKey, BYTE cColorCol, BYTE cColorRow, UINT nZoomX, UINT nZoomY,
                    BYTE cSizeIndex);
    // Typed text: every byte of a GBK text goes through OnCharInput with the item's colour code,
    // zooms and font size, as the key codes of the characters would.
    void InputText(const CString& strGbk);
    // Text from an input method (UTF-8). FALSE, inserting nothing, when it holds a character
    // outside GB2312, which the display's fonts cannot draw (or one GBK cannot hold).
    BOOL InputUtf8(std::string_view utf8);
    // bBackspace 1: the cell before the caret (Backspace); 0: the cell at the caret (Delete).
    // A selection is removed instead when there is one.
    void DeleteChar(int bBackspace);
    // Removes the selected cells; the caret goes to the first removed index.
    BOOL DeleteSelection();
    // Selects the cells between the caret places of two points.
    void SelectRange(int x0, int y0, int x1, int y1);
    // Puts the caret at the cell boundary nearest to a point.
    void CaretFromPoint(int x, int y);
    // Places and draws every cell (w, h: nominal character size in canvas pixels).
    void LayoutChars(CDC* pDC, int w, int h);
    // The code bytes of all cells but line breaks, at most kMaxTextBytes (never half a
    // character).
    CString GetText();
    // Puts GetText on the clipboard.
    BOOL CopyText();
    // Appends the clipboard's text at the end of the text; the caret index does not move. A text
    // with a character outside GB2312 is refused with a message.
    void PasteFromClipboard();
    // Clone with a new name (the running number grows; not saved here).
    std::unique_ptr<CItemFont> MakePasteCopy();
    void MoveBy(short dx, short dy);
    // 24 for font size 1, 32 for 2, else 16.
    int GetFontPixels() const;

    std::vector<std::unique_ptr<CItemChar>> m_arrChars;  // the text in reading order
    CPoint m_ptCaret;
    CPoint m_ptDown;  // anchor of a selection drag
    UINT m_nScaleX = 1;
    UINT m_nScaleY = 1;     // during a layout also the running vertical zoom of the line
    int m_iCaretIndex = 0;  // cell before which the caret stands; -1 no caret
    int m_nCaretH = 16;
    int m_bCharReady = 1;  // 0 while a GB2312 first byte waits for its second
    BYTE m_cFontSize = 0;  // 0 = 16, 1 = 24, 2 = 32 pixels
    BYTE m_cPending[2] = {0, 0};
    WORD m_wTextNo = 0;  // given by the configuration generator; not stored
    CString m_strTextId;
    CString m_strChangeWords;  // '#' first: shown by its text number
    BYTE m_cAlignType = 0;     // 0 left, 1 centred, 2 right (configuration only)

private:
    // The item's display command bytes.
    std::vector<BYTE> CommandBytes() const;
    // Makes a cell at the caret and inserts it at the caret index, which then grows by 1.
    void InsertCell(const BYTE code[2], int bDoubleByte, BYTE cColorCol, BYTE cColorRow,
                    BYTE cSizeIndex);
    // Appends a cell at the end of the text (paste).
    void AppendCell(const BYTE code[2], int bDoubleByte);
    void MarkModified();
    // Copies everything Clone copies into copy.
    void CopyTo(CItemFont& copy) const;
};
