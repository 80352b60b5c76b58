#pragma once
// The camera window (kind 158): a rectangle in which the display shows live camera video. It has
// no picture and writes no display command; its schemes (display format and camera label), key,
// event function and byte address reach the display through the configuration text.
//
// Record (after the class tag; little-endian, strings in the archive's form): top-left (2 ints),
// bottom-right (2 ints), m_SeqTag (WORD), m_iPageBgIndex (int), m_bShow (int), m_strName,
// m_iShowStyle (int), m_strCamNote, multiShowStyles, multiShowNotes, m_strEventFunc,
// m_cPageIndex (BYTE), m_strCamId, keyNum (BYTE), m_iBmpIndex (int), iRefBmpIndex (short),
// m_iAddrBytes (int), m_iSeqByte (int), record version (WORD). One layout only.

#include <memory>

#include "items/ItemBase.h"

class CItemCams : public CItemBase {
    DECLARE_SERIAL(CItemCams)

public:
    // What the archive builds before reading a record: kind 158, not selected.
    CItemCams();
    // The camera tool's window at the click point: an empty rectangle, selected, with its
    // bottom-right handle grabbed so that the following drag sizes it. Its camera identifier is
    // "ID_CAMS_" and the running number (saved at once). nColorWord is not used.
    CItemCams(int x, int y, COLORREF clrColor, BYTE cColorRow, BYTE cColorCol, DWORD nColorWord,
              int iStyle);
    ~CItemCams() override;

    void Serialize(CArchive& ar) override;
    std::unique_ptr<CItemBase> Clone() override;
    void Draw(CDC* pDC, CZarnDoc* pDoc) override;
    void AddToTree(CTreeCtrl* pTree, int nIndex, HTREEITEM hParent) override;
    CString GetCaption() override;
    std::pair<int, int> BuildCommandVector(int nPicForm, CByteArray* pOut, int nPos) override;
    int BuildCommand(int nPicForm, CByteArray* pOut) override;
    int OnRButtonDown(UINT nFlags, int x, int y) override;
    int GetCommandLength() override;
    void SetMenuTarget() override;

    // Clone for the Paste command, with a name and a camera identifier of its own: "ID_CAMS_"
    // and the next running number (the settings are not saved here).
    std::unique_ptr<CItemCams> MakePasteCopy();

    // The colour of the window on the canvas: neither the tool, the record nor the panel gives
    // the camera a colour word.
    static constexpr DWORD kCameraColour = 0x808080;

    CString m_strCamId;
    CString m_strEventFunc;
    BYTE keyNum = 0;       // 1..16 the key that switches the video, 0 none
    int m_iShowStyle = 0;  // scheme being composed: 0..3 one to four channels at once
    CString m_strCamNote;
    CString multiShowStyles;  // each scheme's format in decimal, followed by ";"
    CString multiShowNotes;   // each scheme's camera label, followed by ";"
    int m_iAddrBytes = -1;
    int m_iSeqByte = 0;
    int iFontSize = 0;  // for the configuration text; not stored
};
