/*
 * Helpers for the page document tests: they convert bytes to and from readable text, store a
 * document in memory and condense application and document state into strings. Comparing such
 * strings from before and after an action reveals a change in any value they list. The DocTest
 * constructor prepares theApp and the command counters, which are global and outlive a single
 * test.
 */
#include "tests/document/DocTestSupport.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

#include "app/MenuTargets.h"
#include "app/ZarnApp.h"
#include "items/ByteImage.h"
#include "platform/core/Archive.h"
#include "platform/core/File.h"

// Keeps hex digits and skips everything else, so blanks are optional. A 0x prefix adds its zero,
// however: 0x1B becomes 0, 1, B and yields the byte 01. A last digit without a partner is dropped.
std::vector<BYTE> Hex(const std::string& text) {
    std::vector<BYTE> out;
    std::string digits;
    for (char c : text)
        if (std::isxdigit(static_cast<unsigned char>(c)))
            digits += c;
    for (size_t i = 0; i + 1 < digits.size(); i += 2)
        out.push_back(static_cast<BYTE>(std::stoi(digits.substr(i, 2), nullptr, 16)));
    return out;
}

std::string ToHex(const std::vector<BYTE>& bytes) {
    std::string s;
    // Two digits, a blank and the closing zero fill the four bytes exactly.
    char buf[4];
    for (BYTE b : bytes) {
        std::snprintf(buf, sizeof buf, "%02X ", b);
        s += buf;
    }
    return s;
}

std::vector<BYTE> Ascii(const std::string& s) {
    return std::vector<BYTE>(s.begin(), s.end());
}

std::vector<BYTE> Cat(std::initializer_list<std::vector<BYTE>> parts) {
    std::vector<BYTE> out;
    for (const auto& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// Contents are compared before sizes: 1 2 against 1 9 3 reports offset 1, while 1 2 against 1 2 3
// reports sizes 2 and 3.
std::string FirstDifference(const std::vector<BYTE>& a, const std::vector<BYTE>& b) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i)
        if (a[i] != b[i])
            return "first difference at offset " + std::to_string(i);
    if (a.size() != b.size())
        return "sizes " + std::to_string(a.size()) + " and " + std::to_string(b.size());
    return "equal";
}

std::vector<BYTE> StoreToBytes(CZarnDoc& doc) {
    CMemFile file;
    {
        // The archive is closed and leaves its scope before Data() is called, so bytes it still
        // buffers have reached the memory file by then.
        CArchive ar(&file, CArchive::store);
        doc.Serialize(ar);
        ar.Close();
    }
    return file.Data();
}

void WriteFile(const std::string& path, const std::vector<BYTE>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// A file that cannot be opened gives an empty vector, just as an empty file does.
std::vector<BYTE> ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<BYTE>(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> Asked(const CScriptedPrompt& prompt) {
    std::vector<std::string> texts;
    for (const auto& a : prompt.m_asked)
        texts.push_back(a.text);
    return texts;
}

::testing::AssertionResult OwnersAreLive(const std::vector<CZarnDoc*>& docs) {
    // Only the items in each document's current list count as live. Pool entries that are null or
    // have no owner are passed over.
    std::set<const CItemBase*> live;
    for (CZarnDoc* pDoc : docs)
        for (const CItemBase* pItem : pDoc->GetCurrentList())
            live.insert(pItem);
    const CObArray& pool = theApp.m_bmpObjArray;
    for (int i = 0; i < pool.GetSize(); ++i) {
        auto* pObj = static_cast<CTestPictureObj*>(pool[i]);
        if (pObj == nullptr || pObj->m_pItem == nullptr)
            continue;
        // This must come before m_iBmpIndex is read: the owner pointer may be stale, and here it
        // is merely compared, not followed.
        if (live.count(pObj->m_pItem) == 0)
            return ::testing::AssertionFailure()
                   << "pool entry " << i << " names an item of no current list";
        // The link has to hold both ways, so the owner must carry this entry's index as well.
        if (pObj->m_pItem->m_iBmpIndex != i)
            return ::testing::AssertionFailure()
                   << "pool entry " << i << " names an item that holds entry "
                   << pObj->m_pItem->m_iBmpIndex;
    }
    return ::testing::AssertionSuccess();
}

// Sets the globals to known values before the test body runs. Both command counters start at 0,
// because image::Put continues from wherever allSizeIndex stands.
DocTest::DocTest() {
    theApp.m_pMainWnd = &m_frame;
    CZarnDoc::s_bFirstPageLoad = 1;
    allSizeIndex = 0;
    allSizeCount = 0;
}

// Puts the global state into one line for comparing before and after an action. It contains raw
// addresses, so it is only meaningful within one run and not against a fixed text.
std::string DocTest::AppState() const {
    std::ostringstream s;
    s << "scale " << theApp.m_fLoadScale << " maxpos " << theApp.m_iMaxFlashPos << " maxpages "
      << theApp.m_iMaxFlashPages << " next " << theApp.m_iNextBlock << "/" << theApp.m_iNextPage
      << " depth " << theApp.m_iColorDepth << " bits " << theApp.m_b16Bit << theApp.m_b18Bit
      << theApp.m_b24Bit << " screen " << theApp.m_iScreenWidth << "x" << theApp.m_iScreenHeight
      << " fileflag " << theApp.m_iPageFileFlag << " pool " << theApp.m_bmpObjArray.GetSize()
      << " ctrl " << theApp.m_iCtrlCount << " seq " << theApp.m_wItemSeq << " names "
      << theApp.m_vecItemNames.size() << " targets";
// ZARN_MENU_TARGETS applies this macro to its entries, so the string follows that list without
// naming the pointers here.
#define ZARN_PRINT_MENU_TARGET(Class, pointer) s << " " << static_cast<const void*>(pointer);
    ZARN_MENU_TARGETS(ZARN_PRINT_MENU_TARGET)
#undef ZARN_PRINT_MENU_TARGET
    s << " first " << int(CZarnDoc::s_bFirstPageLoad) << " | frame " << m_frame.m_nColorNum
      << " noload " << int(m_frame.m_bNoPageLoaded) << " serial "
      << static_cast<const void*>(m_frame.m_pSerialDoc) << " live " << CTestShape::s_nAlive;
    return s.str();
}

// Joins the stored bytes with fields such as the undo count and the title, so a change shows even
// if the stored bytes stay the same.
std::string DocTest::DocState(CZarnDoc& doc) {
    // Storing names the page being written; that is no change of the state compared.
    CZarnDoc* const pSaved = m_frame.m_pSerialDoc;
    const std::vector<BYTE> bytes = StoreToBytes(doc);
    // AppState prints this pointer, so leaving it changed would make a later AppState differ.
    m_frame.m_pSerialDoc = pSaved;
    std::ostringstream s;
    // The int casts make byte-sized fields print as numbers; a BYTE streamed as it is comes out as
    // a character.
    s << ToHex(bytes) << " | new " << int(doc.m_bNewFormat) << " cur " << doc.m_iCurrIndex
      << " undo " << doc.m_nUndoCount << " pen " << int(doc.m_cPenRow) << "," << int(doc.m_cPenCol)
      << " bg " << doc.m_arrBgBmp.GetSize() << " title " << doc.GetTitle().GetString()
      << " modified " << doc.IsModified();
    return s.str();
}
