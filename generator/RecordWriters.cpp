#include "generator/RecordWriters.h"

#include "app/ItemKinds.h"
#include "generator/GenerateSourceFile.h"
#include "widgets/ItemButton.h"
#include "widgets/ItemCartoon.h"

namespace {

// Each kind's writer is set here once its item class exists.
void AddStandardWriters(CRecordWriters& writers) {
    writers.Set(
        kind::Animation,
        {[](CGenerateSourceFile& gen, CZarnDoc* pPage, BYTE P, int nIndex, CItemBase* pItem) {
             auto* pCartoon = dynamic_cast<CItemCartoon*>(pItem);
             return pCartoon == nullptr || gen.WriteCartoonRecords(pPage, P, nIndex, pCartoon);
         },
         {},
         {}});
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

void CRecordWriters::Set(int nKind, Entry entry) {
    m_entries[nKind] = std::move(entry);
}

const CRecordWriters::Entry* CRecordWriters::Find(int nKind) const {
    auto it = m_entries.find(nKind);
    return it == m_entries.end() ? nullptr : &it->second;
}

const CRecordWriters& CRecordWriters::Standard() {
    static const CRecordWriters writers = [] {
        CRecordWriters w;
        AddStandardWriters(w);
        return w;
    }();
    return writers;
}
