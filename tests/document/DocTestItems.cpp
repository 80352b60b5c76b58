/*
 * Test items whose records and display commands are simple enough to predict byte by byte. While
 * reading, a shape asks the main frame which page is being loaded, and a picture item adds its
 * object to the pool in theApp. Item and object are then linked by a pool index one way and a
 * pointer the other. Commands go out through image::Put at the global allSizeIndex, which the
 * vector variants move and then restore.
 */
#include "tests/document/DocTestItems.h"

#include "app/MainFrame.h"
#include "app/ZarnApp.h"
#include "document/ZarnDoc.h"
#include "items/ByteImage.h"
#include "platform/core/Archive.h"

// Lets an archive create these classes by name while reading; ar >> pObj in
// CTestPictureItem::Serialize depends on it.
IMPLEMENT_SERIAL(CTestShape, CItemBase, 1)
IMPLEMENT_SERIAL(CTestPictureObj, CObject, 1)
IMPLEMENT_SERIAL(CTestPictureItem, CItemBase, 1)

int CTestShape::s_nAlive = 0;
bool CTestShape::s_bFailNextLoad = false;

namespace {

// Null when there is no main frame or when the frame names no page, so callers must handle null.
CZarnDoc* PageBeingRead() {
    return theApp.GetMainFrame() ? theApp.GetMainFrame()->m_pSerialDoc : nullptr;
}

}  // namespace

CTestShape::CTestShape() {
    ++s_nAlive;
}

// Delegating to the default constructor raises s_nAlive once, matching the single decrease in the
// destructor.
CTestShape::CTestShape(int nKind, int l, int t, int r, int b) : CTestShape() {
    m_nItemType = nKind;
    m_ptTopLeft = CPoint(l, t);
    m_ptBottomRight = CPoint(r, b);
}

CTestShape::~CTestShape() {
    --s_nAlive;
}

void CTestShape::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << m_nItemType << m_ptTopLeft << m_ptBottomRight << static_cast<DWORD>(m_clrColor)
           << m_cColorCol << m_cColorRow << m_iPenWidth;
        return;
    }
    DWORD clr = 0;
    ar >> m_nItemType >> m_ptTopLeft >> m_ptBottomRight >> clr >> m_cColorCol >> m_cColorRow;
    m_clrColor = clr;
    // Storing writes the pen width in any case, but reading takes it only for the current format
    // or when no page is named. Taking it from an older record would swallow bytes of whatever
    // follows.
    CZarnDoc* pPage = PageBeingRead();
    if (pPage == nullptr || pPage->m_bNewFormat)
        ar >> m_iPenWidth;
    m_fScaleSeen = theApp.m_fLoadScale;
    m_nWidthSeen = pPage ? pPage->m_nWidth : -1;
    // Placed after the last field, so the record is fully consumed before it fails. The flag is
    // cleared before the throw, which lets the next record load.
    if (s_bFailNextLoad) {
        s_bFailNextLoad = false;
        throw CArchiveException(CArchiveException::badSchema, "test record refused");
    }
}

// The copy starts from the default constructor, so m_nSyncs and the two values seen while reading
// begin afresh, while both length settings carry over.
std::unique_ptr<CItemBase> CTestShape::Clone() {
    auto p = std::make_unique<CTestShape>();
    CopyBaseTo(*p);
    p->m_nLengthSkew = m_nLengthSkew;
    p->m_nExtra = m_nExtra;
    return p;
}

int CTestShape::BuildCommand(int, CByteArray* pOut) {
    // Coordinates are cut to 16 bits and go low byte first: x = 300 becomes 2C 01.
    const BYTE b[7] = {0x1B,
                       0x54,
                       static_cast<BYTE>(m_nItemType),
                       static_cast<BYTE>(m_ptTopLeft.x),
                       static_cast<BYTE>(m_ptTopLeft.x >> 8),
                       static_cast<BYTE>(m_ptTopLeft.y),
                       static_cast<BYTE>(m_ptTopLeft.y >> 8)};
    for (BYTE x : b)
        image::Put(pOut, x);
    for (int i = 0; i < m_nExtra; ++i)
        image::Put(pOut, 0);
    // m_nLengthSkew is left out here but added by GetCommandLength: with a skew of 1 and no extra
    // bytes, 8 are announced and 7 written.
    return 7 + m_nExtra;
}

// Writes at nPos by moving the shared allSizeIndex, then puts the old position back. The pair is
// length and end: nPos 100 with m_nExtra 3 gives 10 and 110.
std::pair<int, int> CTestShape::BuildCommandVector(int, CByteArray* pOut, int nPos) {
    const int save = allSizeIndex;
    allSizeIndex = nPos;
    BuildCommand(0, pOut);
    const int end = allSizeIndex;
    allSizeIndex = save;
    return {end - nPos, end};
}

void CTestPictureObj::Serialize(CArchive& ar) {
    if (ar.IsStoring())
        ar << m_iBlock << m_iPage << m_nPages << m_strBmpName;
    else
        ar >> m_iBlock >> m_iPage >> m_nPages >> m_strBmpName;
}

CTestPictureItem::CTestPictureItem(int nKind, int l, int t, int r, int b, CTestPictureObj* pObj) {
    m_nItemType = nKind;
    m_ptTopLeft = CPoint(l, t);
    m_ptBottomRight = CPoint(r, b);
    pObj->m_pItem = this;
    // The index returned by Add is how Object() finds the picture later; the item keeps no pointer
    // to it.
    m_iBmpIndex = theApp.m_bmpObjArray.Add(pObj);
}

CTestPictureItem::~CTestPictureItem() {
    // While the pool is being freed the object may already be gone. A shared copy leaves the link
    // alone, because clearing it would cut off the item the object names.
    if (theApp.m_bFreeingPool || IsSharedCopy())
        return;
    if (CTestPictureObj* pObj = Object())
        pObj->m_pItem = nullptr;
}

// Gives null for an index outside the pool, and the entry itself may be null. The cast is
// unchecked, so the pool must hold CTestPictureObj entries.
CTestPictureObj* CTestPictureItem::Object() const {
    const CObArray& pool = theApp.m_bmpObjArray;
    if (m_iBmpIndex < 0 || m_iBmpIndex >= pool.GetSize())
        return nullptr;
    return static_cast<CTestPictureObj*>(pool[m_iBmpIndex]);
}

void CTestPictureItem::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        // iRefBmpIndex has to precede the last field, because IsSharedCopy() uses it to decide
        // whether a pool index or a whole object follows.
        ar << m_nItemType << m_ptTopLeft << m_ptBottomRight << iRefBmpIndex << m_SeqTag;
        if (IsSharedCopy())
            ar << m_iBmpIndex;
        else
            ar << Object();
        return;
    }
    ar >> m_nItemType >> m_ptTopLeft >> m_ptBottomRight >> iRefBmpIndex >> m_SeqTag;
    if (IsSharedCopy()) {
        ar >> m_iBmpIndex;
        return;
    }
    CTestPictureObj* pObj = nullptr;
    ar >> pObj;
    // An item without an object stores a null pointer; it is refused here, before the pool
    // changes.
    if (pObj == nullptr)
        throw CArchiveException(CArchiveException::badIndex, "picture missing");
    pObj->m_pItem = this;
    m_iBmpIndex = theApp.m_bmpObjArray.Add(pObj);
    // Block 2, page 5 is position 2053. Because of the >= below, a picture at the same position as
    // the maximum still replaces the page count.
    const unsigned pos = static_cast<unsigned>(pObj->m_iBlock) * 1024u + pObj->m_iPage;
    if (pos >= static_cast<unsigned>(theApp.m_iMaxFlashPos)) {
        theApp.m_iMaxFlashPos = static_cast<int>(pos);
        theApp.m_iMaxFlashPages = pObj->m_nPages;
    }
}

// The copy refers to the same pool entry, whose m_pItem goes on naming the original item.
std::unique_ptr<CItemBase> CTestPictureItem::Clone() {
    auto p = std::make_unique<CTestPictureItem>();
    CopyBaseTo(*p);
    p->m_iBmpIndex = m_iBmpIndex;
    p->iRefBmpIndex = iRefBmpIndex;
    p->m_SeqTag = m_SeqTag;
    return p;
}

int CTestPictureItem::GetCommandLengthEx(int nPicForm) {
    const CTestPictureObj* pObj = Object();
    return nPicForm == 0 ? 2 + (pObj ? pObj->m_nPages : 0) : 4;
}

int CTestPictureItem::BuildCommand(int nPicForm, CByteArray* pOut) {
    const CTestPictureObj* pObj = Object();
    // The length is measured by how far allSizeIndex moves. In form 0 an object with 3 flash pages
    // gives 2 + 3 = 5 bytes, as GetCommandLengthEx(0) announces.
    const int before = allSizeIndex;
    if (nPicForm == 0) {
        image::Put(pOut, 0x1B);
        image::Put(pOut, 0x18);
        for (int i = 0; pObj && i < pObj->m_nPages; ++i)
            image::Put(pOut, 0xAA);
    } else {
        image::Put(pOut, 0x1B);
        image::Put(pOut, 0x81);
        image::Put(pOut, static_cast<BYTE>(pObj ? pObj->m_iBlock : 0));
        image::Put(pOut, static_cast<BYTE>(pObj ? pObj->m_iPage : 0));
    }
    return allSizeIndex - before;
}

std::pair<int, int> CTestPictureItem::BuildCommandVector(int nPicForm, CByteArray* pOut, int nPos) {
    const int save = allSizeIndex;
    allSizeIndex = nPos;
    BuildCommand(nPicForm, pOut);
    const int end = allSizeIndex;
    allSizeIndex = save;
    return {end - nPos, end};
}

CItemBase* CTestPictures::GetOwnerItem(CObject* pObj) {
    return static_cast<CTestPictureObj*>(pObj)->m_pItem;
}

void CTestPictures::SetOwnerItem(CObject* pObj, CItemBase* pItem) {
    static_cast<CTestPictureObj*>(pObj)->m_pItem = pItem;
}

std::unique_ptr<CObject> CTestPictures::LoadBackground(CArchive& ar) {
    auto p = std::make_unique<CTestPictureObj>();
    // Reads the bare fields with no class name before them, which matches StoreBackground calling
    // Serialize directly.
    p->Serialize(ar);
    return p;
}

void CTestPictures::StoreBackground(CObject* pBg, CArchive& ar) {
    pBg->Serialize(ar);
}

CString CTestPictures::GetBackgroundName(CObject* pBg) {
    return static_cast<CTestPictureObj*>(pBg)->m_strBmpName;
}

int CTestPictures::BuildFullScreenFrame(CObject* pBg, CZarnDoc*, CByteArray* pOut) {
    const auto* p = static_cast<CTestPictureObj*>(pBg);
    const BYTE b[5] = {0x1B, 0x20, static_cast<BYTE>(p->m_iBlock), static_cast<BYTE>(p->m_iPage),
                       static_cast<BYTE>(p->m_nPages)};
    for (BYTE x : b)
        image::Put(pOut, x);
    // Must stay equal to GetFullScreenFrameSize, which gives the length without building the
    // frame.
    return 5;
}

int CTestPictures::GetFullScreenFrameSize(CObject*, CZarnDoc*) {
    return 5;
}
