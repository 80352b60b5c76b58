// The grid records (GRID section): one per carrier of a table grid, written when the pass
// reaches the table grid. Every tag is closed by its own name.

#include "app/ZarnApp.h"
#include "document/ZarnDoc.h"
#include "generator/GenerateSourceFile.h"
#include "pictures/GridObj.h"
#include "platform/core/WrapInt.h"
#include "widgets/ItemGrid.h"

namespace {

// One field of every cell, each followed by ",".
template <typename Field>
CString CellList(const CArray<CGridRect>& cells, Field field) {
    // Left edges 0 and 40 give "0,40,", with a comma after the last value too; a grid without
    // cells gives an empty text.
    CString text;
    for (const CGridRect& cell : cells)
        text.AppendFormat("%d,", field(cell));
    return text;
}

}  // namespace

// The head carries a link tag of 0x2000 or more and supplies the cells; its carriers hold the bare
// group number and supply the pictures. Writes one record per carrier found from nIndex onwards. A
// grid item that is no head, or a head without a picture index, writes nothing and still returns
// true, so the page goes on.
bool CGenerateSourceFile::WriteGridRecords(CZarnDoc* pPage, BYTE P, int nIndex, CItemGrid* pHead) {
    const int nLink = pHead->m_iLinkTag;
    if (nLink <= 0x1FFF || static_cast<short>(pHead->m_iBmpIndex) < 0)
        return true;
    // The low 13 bits are the group: a head tagged 0x2005 looks for carriers tagged 5.
    const int nGroup = nLink & 0x1FFF;
    // The panel lays the cells out in the table grid.
    const CArray<CGridRect>& cells = pHead->m_arrCells;
    const CItemArray& items = pPage->GetCurrentList();
    // The search starts at the head's own position, so a carrier that stands earlier in the list
    // is not written.
    for (int i = nIndex; i < items.GetSize(); ++i) {
        // Items of other classes give null here and are passed over.
        auto* pMember = dynamic_cast<CItemGrid*>(items[i]);
        if (pMember == nullptr || pMember == pHead || pMember->m_iLinkTag >= 0x2000 ||
            pMember->m_iLinkTag != nGroup || pMember->m_iBmpIndex < 0)
            continue;
        const CGridObj* pObj = pMember->GetGridObj();
        if (pObj == nullptr)
            continue;
        // The picture's owner is the carrier itself unless an undo step left the owner unset.
        const CItemBase* pOwner = pObj->m_pOwnerItem ? pObj->m_pOwnerItem : pMember;

        CString& s = Section(record::Grid);
        BeginRecord(record::Grid, P);
        AppendNamedTag(&s, "sx", pOwner->m_ptTopLeft.x);
        AppendNamedTag(&s, "sy", pOwner->m_ptTopLeft.y);
        AppendNamedTag(&s, "ex", pOwner->m_ptBottomRight.x);
        AppendNamedTag(&s, "ey", pOwner->m_ptBottomRight.y);
        // The layer is the head's position, not the carrier's i, so all carriers of one grid share
        // it.
        AppendNamedTag(&s, "layerIndex", nIndex);
        AppendNamedTag(&s, "w", pOwner->m_rcDraw.Width());
        AppendNamedTag(&s, "h", pOwner->m_rcDraw.Height());
        AppendNamedTag(&s, "block", pObj->m_iBlock);
        AppendNamedTag(&s, "page", pObj->m_iPage);
        AppendNamedTag(&s, "w", wrapint::Sub(pMember->m_ptBottomRight.x, pMember->m_ptTopLeft.x));
        AppendNamedTag(&s, "h", wrapint::Sub(pMember->m_ptBottomRight.y, pMember->m_ptTopLeft.y));
        AppendNamedTag(&s, "bPicNote", pObj->m_bPicNote);
        AppendNamedTag(&s, "fFontColor", pObj->m_cNoteFontRow * 16 + pObj->m_cNoteFontCol);
        AppendNamedTag(&s, "bFontColor", pObj->m_cNoteBackRow * 16 + pObj->m_cNoteBackCol);
        AppendNamedTag(&s, "picNoteX", pObj->m_iPicNoteX);
        AppendNamedTag(&s, "picNoteY", pObj->m_iPicNoteY);
        AppendNamedTag(&s, "strPicNote", pObj->m_strPicNote);
        AppendNamedTag(&s, "bgCrl", 0);
        // The bare group number is written, 5 rather than 0x2005, which matches the carriers' own
        // tags.
        AppendNamedTag(&s, "m_SeqTag", nGroup);
        // The five lists run in the same cell order, so entry k of each describes cell k. Cells
        // spanning 0 to 40 and 40 to 80 give gSxArr "0,40," and gExArr "40,80,". They come from
        // the head, so they repeat unchanged in every carrier's record.
        AppendNamedTag(&s, "gSxArr", CellList(cells, [](const CGridRect& c) { return c.left; }));
        AppendNamedTag(&s, "gSyArr", CellList(cells, [](const CGridRect& c) { return c.top; }));
        AppendNamedTag(&s, "gExArr", CellList(cells, [](const CGridRect& c) { return c.right; }));
        AppendNamedTag(&s, "gEyArr", CellList(cells, [](const CGridRect& c) { return c.bottom; }));
        AppendNamedTag(&s, "gBtnIndexs",
                       CellList(cells, [](const CGridRect& c) { return c.iBmpIndex; }));
        EndRecord(record::Grid, P);
    }
    return true;
}
