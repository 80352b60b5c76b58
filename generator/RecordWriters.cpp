/*
 * Builds the table that maps an item kind to the functions writing its record, and fixes which
 * kinds belong to which item pass. ItemWriter wraps a generator member function in a type-checked
 * callable, AddStandardWriters files one entry per kind, and Standard builds that table once and
 * hands it out read-only. The pass lists and the table are separate, so a new kind needs a place
 * in both to be written.
 */
#include "generator/RecordWriters.h"

#include "app/ItemKinds.h"
#include "generator/GenerateSourceFile.h"
#include "items/ItemEdite.h"
#include "items/ItemFont.h"
#include "items/ItemMarquee.h"
#include "widgets/ItemBar.h"
#include "widgets/ItemBmp.h"
#include "widgets/ItemButton.h"
#include "widgets/ItemCams.h"
#include "widgets/ItemCartoon.h"
#include "widgets/ItemCtrlLine.h"
#include "widgets/ItemDial.h"
#include "widgets/ItemGrid.h"
#include "widgets/ItemList.h"
#include "widgets/ItemMvCt.h"
#include "widgets/ItemSlider.h"
#include "widgets/ItemTable.h"
#include "widgets/ItemVideo.h"

namespace {

// A writer that hands items of class T to a record writer of the run; an item of another class
// (a page file that stores a foreign class under the kind) writes nothing.
template <class T>
CRecordWriters::Entry ItemWriter(bool (CGenerateSourceFile::*pWrite)(CZarnDoc*, BYTE, int, T*)) {
    // Only the write step is filled. The two pre-pass steps stay empty functions, and calling an
    // empty std::function throws, so test them before use.
    return {
        [pWrite](CGenerateSourceFile& gen, CZarnDoc* pPage, BYTE P, int nIndex, CItemBase* pItem) {
            auto* pTyped = dynamic_cast<T*>(pItem);
            // A failed cast answers true, because false would end the whole run rather than skip
            // one item.
            return pTyped == nullptr || (gen.*pWrite)(pPage, P, nIndex, pTyped);
        },
        {},
        {}};
}

// Each kind's writer is set here once its item class exists.
void AddStandardWriters(CRecordWriters& writers) {
    writers.Set(kind::Text, ItemWriter(&CGenerateSourceFile::WriteTextRecord));
    writers.Set(kind::Marquee, ItemWriter(&CGenerateSourceFile::WriteMarqueeRecord));
    writers.Set(kind::Bitmap, ItemWriter(&CGenerateSourceFile::WriteBitmapRecord));
    writers.Set(kind::Animation, ItemWriter(&CGenerateSourceFile::WriteCartoonRecords));
    writers.Set(kind::CurveChart, ItemWriter(&CGenerateSourceFile::WriteCtrlLineRecord));
    writers.Set(kind::Grid, ItemWriter(&CGenerateSourceFile::WriteGridRecords));
    writers.Set(kind::Table, ItemWriter(&CGenerateSourceFile::WriteTableRecord));
    writers.Set(kind::Slider, ItemWriter(&CGenerateSourceFile::WriteSliderRecord));
    writers.Set(kind::MovingPicture, ItemWriter(&CGenerateSourceFile::WriteMvCtRecord));
    writers.Set(kind::Video, ItemWriter(&CGenerateSourceFile::WriteVideoRecord));
    writers.Set(kind::Camera, ItemWriter(&CGenerateSourceFile::WriteCamsRecord));
    writers.Set(kind::EditBox, ItemWriter(&CGenerateSourceFile::WriteEditRecord));
    writers.Set(kind::Dial, ItemWriter(&CGenerateSourceFile::WriteDialRecord));
    writers.Set(kind::BarChart, ItemWriter(&CGenerateSourceFile::WriteBarRecord));
    {
        // The pre-pass lists the identifiers of the live lists; edit boxes name their list by it.
        CRecordWriters::Entry list = ItemWriter(&CGenerateSourceFile::WriteListRecord);
        // Replaces only the empty numbering step; the write step made by ItemWriter stays.
        // Identifiers are appended in the order the items are visited.
        list.number = [](CGenerateSourceFile& gen, CZarnDoc*, int, CItemBase* pItem) {
            if (auto* pList = dynamic_cast<CItemList*>(pItem))
                gen.m_listTexts.push_back(pList->m_strID);
        };
        writers.Set(kind::List, std::move(list));
    }
    // Buttons need their own write lambda because WriteButtonRecord takes the page ordinal last,
    // which does not fit ItemWriter's signature. The three lambdas fill write, group and number in
    // the order Entry declares them.
    writers.Set(
        kind::Button,
        {[](CGenerateSourceFile& gen, CZarnDoc* pPage, BYTE P, int nIndex, CItemBase* pItem) {
             auto* pButton = dynamic_cast<CItemButton*>(pItem);
             return pButton == nullptr || gen.WriteButtonRecord(pPage, nIndex, pButton, P);
         },
         [](CGenerateSourceFile& gen, CZarnDoc*, int, CItemBase* pItem) {
             if (auto* pButton = dynamic_cast<CItemButton*>(pItem))
                 gen.MarkButtonGroup(pButton);
         },
         [](CGenerateSourceFile& gen, CZarnDoc*, int p, CItemBase* pItem) {
             if (auto* pButton = dynamic_cast<CItemButton*>(pItem))
                 gen.LinkButtonParent(pButton, p);
         }});
}

}  // namespace

// Passes count from 1, so pass 3 reads kPasses[2]. Any other number gets the shared empty list,
// which keeps the returned reference valid.
const std::vector<int>& CRecordWriters::PassKinds(int nPass) {
    static const std::vector<int> kPasses[4] = {
        {kind::Text, kind::Table, kind::Bitmap, kind::BarChart, kind::CurveChart, kind::Video,
         kind::Marquee, kind::Camera},
        {kind::Animation},
        {kind::EditBox, kind::Dial, kind::Slider, kind::Grid},
        {kind::Button, kind::List, kind::MovingPicture},
    };
    static const std::vector<int> kNone;
    return nPass >= 1 && nPass <= 4 ? kPasses[nPass - 1] : kNone;
}

// A second call for the same kind replaces its whole entry, pre-pass steps included.
void CRecordWriters::Set(int nKind, Entry entry) {
    m_entries[nKind] = std::move(entry);
}

// The pointer leads into the map and stays valid while other kinds are added, since std::map does
// not move its nodes.
const CRecordWriters::Entry* CRecordWriters::Find(int nKind) const {
    auto it = m_entries.find(nKind);
    return it == m_entries.end() ? nullptr : &it->second;
}

const CRecordWriters& CRecordWriters::Standard() {
    // Built on the first call and const from then on, so all callers share one table.
    static const CRecordWriters writers = [] {
        CRecordWriters w;
        AddStandardWriters(w);
        return w;
    }();
    return writers;
}
