#pragma once
// The rows of the single-item files (".ctrl"), one per item kind that is exported or imported.
// A file holds item records back to back, exactly as the item's Serialize writes them, all
// through one archive (a picture class named once per file); the file's name gives the kind
// (CZarnApp::CheckImportControlName). A kind without a row is neither exported (its export
// command is disabled) nor imported. Each item class adds its row in CtrlFileTable.cpp.
//
// Items of a group (a head and its partners at 2000, 2000, kept together by the low 13 bits
// of CItemBase::m_SeqTag) are exported as the head's record and then its partners' in list
// order, and imported as one group under a fresh sequence number.

#include <memory>

class CArchive;
class CItemBase;
class CZarnDoc;

// The multi-select tool's export: the selected buttons of the page.
constexpr int kSelectedButtonsKind = 71;

struct CtrlFileRow {
    int nKind;
    // The menu target of the kind; null for the selected buttons.
    CItemBase* (*pfnTarget)();
    // The save dialog's title and filter text (UTF-8); the export needs both.
    const char* pszTitleUtf8;
    const char* pszFilterUtf8;
    // Writes the file's records: the item's own (and its group's); pItem is null for the
    // selected buttons. Null: the kind is imported only.
    void (*pfnStore)(CArchive& ar, CItemBase* pItem, CZarnDoc& page);
    // The empty item a record is read into. Null: the kind is exported only.
    std::unique_ptr<CItemBase> (*pfnCreate)();
    // Records follow one another up to the file's end (at most 255 items).
    bool bGroup;
    // Optional: moves the first item by (dx, dy) where its corners are not all (a dial's pivot).
    void (*pfnMove)(CItemBase& item, int dx, int dy);
};

// The row of a kind, or null.
const CtrlFileRow* FindCtrlFileRow(int nKind);

// The group records of a head: the item's record, then, when it heads a group (m_SeqTag
// 0x2000 or more), the record of every item of its kind in the page's current list whose tag
// is below 0x2000 and equals the head's low 13 bits, in list order. Each record carries its
// picture (pictureitem::StoreWithOwnPicture). For the group rows.
void StoreItemGroup(CArchive& ar, CItemBase* pItem, CZarnDoc& page);
