#pragma once
// What a click with a drawing tool builds, kind by kind: one factory per item kind (tests may
// put their own in place). A tool whose kind has no item (12, 13, 159) has no factory and
// creates nothing.

#include <functional>
#include <memory>

#include "platform/core/String.h"
#include "platform/core/WinTypes.h"

class CItemBase;

// What the canvas hands to a factory.
struct ItemCreateArgs {
    int x = 0;  // the click point, in page pixels
    int y = 0;
    COLORREF clr = 0;  // the colour for new items (clrCurDraw) and its palette row and column
    BYTE cRow = 0;
    BYTE cCol = 0;
    COLORREF clrPagePen = 0;  // the canvas's copies of the page's pen and background colours
    COLORREF clrPageBack = 0;
    int nLinePenWidth = 1;
    CString strPicturePath;  // picture kinds: the chosen picture file
};

using ItemFactory = std::function<std::unique_ptr<CItemBase>(const ItemCreateArgs&)>;

// Installs the factory of a kind (empty: none) and returns the previous one.
ItemFactory SetItemFactory(int nKind, ItemFactory factory);
// The factory of a kind, or null when the kind has none.
const ItemFactory* FindItemFactory(int nKind);

// The picture dialog that a picture kind asks with before its item is made.
struct PictureToolRow {
    int nKind;
    const char* pszTitleUtf8;
    // The type text of CPictureFileDlg: empty for PNG first, "T_JPG" for JPEG only, "BMP" for
    // BMP first.
    const char* pszTypes;
    // Starts in the program folder's "控件" folder instead of the last folder, and leaves the
    // last folder alone.
    bool bControlsFolder;
};

// The row of a picture kind (16, 70, 90, 92, 93, 106, 107, 126, 146, 160, 205), or null.
const PictureToolRow* FindPictureToolRow(int nKind);
