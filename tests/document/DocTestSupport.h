#pragma once
// Shared set-up of the page document's tests: a main frame, scripted prompts, the test picture
// library, and the page-reading state outside the application object (which is reset around
// every test) set before every test.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/MainFrame.h"
#include "document/ZarnDoc.h"
#include "platform/core/Prompt.h"
#include "platform/core/WinTypes.h"
#include "tests/document/DocTestItems.h"
#include "tests/support/TempDir.h"

// "1B 56 02" → bytes; blanks and line breaks are ignored.
std::vector<BYTE> Hex(const std::string& text);
std::string ToHex(const std::vector<BYTE>& bytes);
std::vector<BYTE> Ascii(const std::string& s);
std::vector<BYTE> Cat(std::initializer_list<std::vector<BYTE>> parts);
// The first differing offset, or "equal".
std::string FirstDifference(const std::vector<BYTE>& a, const std::vector<BYTE>& b);

// The page file bytes of a page (its Serialize in storing mode).
std::vector<BYTE> StoreToBytes(CZarnDoc& doc);

void WriteFile(const std::string& path, const std::vector<BYTE>& bytes);
std::vector<BYTE> ReadFileBytes(const std::string& path);

// Every item of the current list of every open page, and every pool entry: the entry's owner
// is null or an item of an open page's current list that holds it.
::testing::AssertionResult OwnersAreLive(const std::vector<CZarnDoc*>& docs);

// The main frame's hooks, recorded.
class CRecordingFrame : public CMainFrame {
public:
    void ShowProjectDesc(const CString& strDesc) override { m_shownDescs.push_back(strDesc); }
    void RemovePageFromList(const CString& strFile) override { m_removedPages.push_back(strFile); }
    BOOL AskSaveAsPath(CString* pPath) override {
        if (m_strSavePath.IsEmpty())
            return FALSE;
        *pPath = m_strSavePath;
        return TRUE;
    }

    std::vector<CString> m_shownDescs;
    std::vector<CString> m_removedPages;
    CString m_strSavePath;  // empty: the dialog is cancelled
};

// Asked texts of a scripted prompt.
std::vector<std::string> Asked(const CScriptedPrompt& prompt);

class DocTest : public ::testing::Test {
protected:
    DocTest();

    // Everything a page read may change outside the page, as text, for comparisons.
    std::string AppState() const;
    // The page's own state: its stored bytes and the fields not stored.
    std::string DocState(CZarnDoc& doc);

    CRecordingFrame m_frame;
    CScriptedPrompt m_prompt;
    CTestPictures m_pictures;
    TempDir m_dir;
};
