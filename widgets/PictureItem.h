#pragma once
// What the picture-bearing items share: their picture object in the application's object pool,
// sharing a picture between items, the load steps of their records, the inline and flash picture
// commands, drawing the picture, the move-only mouse handling and the bumped paste names.
//
// Sharing: an item owns the pool object at m_iBmpIndex while iRefBmpIndex, read as a signed
// 16-bit value, is below kSharedRef; its record then carries the object and the object's
// m_pItem (and the class's owner pointer) name the item. A paste copy has iRefBmpIndex
// kSharedRef and the source's m_iBmpIndex; its record carries no object.
//
// Inline picture command (show stream), 16-bit values low byte first:
//   ESC 0x18, x (2), y (2), width (2), height (2), then the converted picture data;
//   on the 8-colour 320 x 234 page: ESC 0x18, x (2), y (2), width / 2 (1), height (1), data.
// Position is the item's top-left corner, size its draw rectangle's.

#include <functional>

#include "items/ItemNames.h"
#include "pictures/PictureHost.h"
#include "platform/core/Archive.h"
#include "platform/core/Arrays.h"
#include "platform/core/Point.h"
#include "platform/core/String.h"
#include "platform/core/WinTypes.h"

class CBaseObj;
class CCommandWriter;
struct CRuntimeClass;
class CDC;
class CItemBase;
class CZarnDoc;
class ICursorHost;

namespace pictureitem {

// iRefBmpIndex of a paste copy; this value and any above it mean "no object of its own".
constexpr WORD kSharedRef = 0x2FFF;
// Sequence tags at or above this value raise nothing when loaded.
constexpr WORD kTagLimit = 0x2FFF;
// m_iClickDelay after a click that newly selected the item, in milliseconds.
constexpr int kClickDelayMs = 500;

// iRefBmpIndex as a signed 16-bit value is below kSharedRef.
bool OwnsPicture(const CItemBase& item);
// The pool entry at nIndex, or null for an index outside the pool or an empty entry.
CBaseObj* PoolObject(int nIndex);
// The item's pool object when it exists and still has an item (m_pItem); else null.
CBaseObj* UsableObject(const CItemBase& item);

// The page has 8 colours and 320 x 234 pixels: the picture commands take their short forms.
using ::IsEightColourSmallPage;

// ---- Links between copies and sources -------------------------------------------------------

// The key that links the picture the item shows to its source (app/SharedPictureKeys.h): an
// owner's own key (iRefBmpIndex), a copy's source's (m_iSharedKey).
int SharedKey(const CItemBase& item);
// What the item's record stores in its pool index field: the shared key for the kinds whose
// copies share their source's picture, so that a copy and its source name each other whatever
// pool entries they held when either page was saved; the pool index for the other kinds.
int StoredPictureIndex(const CItemBase& item);
// The paste copy shows its source's picture: it keeps no picture of its own (kSharedRef) and
// names the source by its key.
void ShareSourcePicture(CItemBase& copy, const CItemBase& source);
// The object a canvas shows for the item: its usable object, or for a copy whose source went
// with its page's closing, that source's picture; null when it shows none.
CBaseObj* DrawnObject(const CItemBase& item);

// ---- Records -------------------------------------------------------------------------------

// Writes the owned picture object with its class tag (a null reference when the item's
// m_iBmpIndex names no pool object). Nothing for an item that shares its picture.
void StoreOwnedObject(CArchive& ar, const CItemBase& item);
// The item's record carrying its picture, for files read by another program run (single-item
// files): a copy that shares another item's picture is written as that picture's owner (its
// pool entry names nothing there). An owner, an item whose kind always stores its picture, or an
// item without a pool object, is written as
// it stands.
void StoreWithOwnPicture(CArchive& ar, CItemBase& item);
// Takes over an object read for the item (null: the item keeps no picture, m_iBmpIndex -1):
// sets its back pointers, keeps the stored pool index in iRefBmpIndex, appends it to the pool
// (m_iBmpIndex the new index; a different index marks the pool indices as moved) and raises the
// flash high-water mark when the object lies at or behind it.
void AdoptLoadedObject(CItemBase& item, CBaseObj* pObj, int nStoredIndex);
// Reads the object that ends an owning item's record, as an object of pClass, and takes it into
// the pool (AdoptLoadedObject; m_iBmpIndex holds the stored index on entry). takeLegacy runs on a
// newly read object first: old picture records carry item fields. An object that the archive
// read before for another item is shown from that item's pool entry. Returns the object, or
// null for a null reference (the item keeps no picture).
CBaseObj* LoadOwnedObject(CArchive& ar, CItemBase& item, const CRuntimeClass* pClass,
                          const std::function<void(CBaseObj&)>& takeLegacy);
// The load's last steps: the corners, m_rcDraw, not selected, the page being read; a copy of a
// kind that shares its source's picture takes its stored index as its source's key.
void FinishLoad(CItemBase& item, CPoint first, CPoint second);
// Raises CZarnApp::m_wItemSeq to the tag's low 13 bits when the tag is below kTagLimit.
void RaiseItemSeq(WORD wTag);

// ---- Copies and deletion -------------------------------------------------------------------

// Clone of an owning item: the object's back pointers move to the copy.
void MoveBackPointers(const CItemBase& from, CItemBase& to);
// Destructor rule: unless the pool is being freed, an owning item clears its object's back
// pointers; the entry stays in the pool.
void ReleasePicture(const CItemBase& item);
// The same whatever the item's share reference says: for the items whose record always carries
// their object, and so that no object is left naming a dead item.
void ReleaseNamedPicture(const CItemBase& item);
// The bumped paste name of items/ItemNames.h.
using ::BumpedPasteName;

// ---- Commands ------------------------------------------------------------------------------

// Appends the inline picture command at allSizeIndex (growing the array). Returns the head
// length (8 or 10); without a usable object, with an object whose picture could not be loaded,
// or when the object's data cannot be read whole, nothing is written and 0 is returned.
int WriteInlinePictureCmd(CItemBase& item, CByteArray* pOut);
// Exactly what WriteInlinePictureCmd appends, picture data included.
int GetInlinePictureCmdLength(CItemBase& item);
// The flash form on the 8-colour 320 x 234 page (10 bytes): ESC, the command byte (')' for a
// bitmap, 'o' for a button, which adds its own bytes, 'p' for an animation), block, page,
// x (2), y (2), width / 2, height.
void WriteSmallPageFlashCmd(CItemBase& item, const CBaseObj& obj, CCommandWriter& w,
                            BYTE cCmd = ')');
// The flash form of a chart (bar or curve chart) and its length: the 10-byte form on the
// 8-colour 320 x 234 page; elsewhere, while the chart's background is its own picture
// (iBgChoose 0), ESC ')', block, page, x (2), y (2), width (2), height (2) and the alpha byte
// (13 bytes). A full-screen or solid background is not the chart's picture: nothing.
void WriteChartFlashCmd(CItemBase& item, int iBgChoose, CCommandWriter& w);
int GetChartFlashCmdLength(CItemBase& item, int iBgChoose);

// A class's flash picture command, written into the writer it is given.
using FlashCmdWriter = std::function<void(CCommandWriter& w)>;
// BuildCommand of a picture item: form 0 the inline picture command at allSizeIndex, any other
// form the class's flash command; returns the bytes written (the head only for form 0).
int BuildPictureCommand(CItemBase& item, int nPicForm, CByteArray* pOut,
                        const FlashCmdWriter& writeFlash);
// BuildCommandVector of a picture item: the flash command from nPos on; form 0 writes the inline
// command at allSizeIndex instead when bInlineAtIndex (else nothing) and reports nothing.
std::pair<int, int> BuildPictureCommandVector(CItemBase& item, int nPicForm, CByteArray* pOut,
                                              int nPos, const FlashCmdWriter& writeFlash,
                                              bool bInlineAtIndex);

// ---- Drawing -------------------------------------------------------------------------------

// Draws the item's picture at its draw rectangle's corner, at the owning item's size: a PNG
// picture blended through GDI+, a BMP picture stretched (COLORONCOLOR, SRCCOPY). An owning item
// whose object lost its owner pointer takes it back first; a sharing copy then draws nothing.
// A copy whose source's page was closed draws that picture at its own size (DrawnObject).
void DrawPoolPicture(CItemBase& item, CDC* pDC);
// The same for a given pool object (a button shows its pressed companion's picture in its place).
void DrawPictureObject(CItemBase& item, CBaseObj* pObj, CDC* pDC);

// ---- Mouse (the item moves, it is not resized) ----------------------------------------------

// A handle square 1..9 under the point, else 0 with m_iHandle 1 inside m_rcDraw, else -1.
int HitTest(CItemBase& item, int x, int y);
int OnLButtonDown(CItemBase& item, int x, int y);
int OnMouseMove(CItemBase& item, ICursorHost* pCanvas, int x0, int y0, int x1, int y1);
// Any handle 1..9 moves the whole item within the screen.
int MoveHandleTo(CItemBase& item, int x0, int y0, int x1, int y1);
// The mouse of the animation, slider, moving picture and video: the selecting click does not wait,
// a drag moves the whole item, and a selected item shows the move cursor wherever the mouse is.
int OnLButtonDownAtOnce(CItemBase& item, int x, int y);
int OnMouseMoveWhole(CItemBase& item, ICursorHost* pCanvas, int x0, int y0, int x1, int y1);

// ---- Mouse (the item is resized by its handles) --------------------------------------------

// A handle square 1..9 under the point, else 0 inside m_rcDraw, else -1; stored in m_iHandle.
int HitTestHandles(CItemBase& item, int x, int y);
// The selection rule of a click that hit nHit (a HitTest result): a miss deselects a selected
// item (and ends dragging), a hit selects an unselected one; 1 when the selection changed.
int SelectByClick(CItemBase& item, int nHit);

// The first mouse move after a click that selected an item waits m_iClickDelay milliseconds, so
// that the click does not start a move. The wait is replaceable (tests record it); empty
// restores the thread sleep. Returns the previous wait.
using ClickWait = std::function<void(int nMs)>;
ClickWait SetClickWait(ClickWait wait);
// The wait of the first mouse move after a selecting click (m_iClickDelay kClickDelayMs), then
// m_iClickDelay 0.
void WaitAfterSelectingClick(CItemBase& item);

}  // namespace pictureitem
