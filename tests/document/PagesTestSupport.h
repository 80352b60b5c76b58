#pragma once
// Pages with the real picture objects and items: the document services installed, a main
// frame, scripted prompts, an empty pool and a temporary project folder.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/MainFrame.h"
#include "document/ZarnDoc.h"
#include "platform/core/Prompt.h"
#include "platform/core/WinTypes.h"
#include "tests/support/TempDir.h"

std::vector<BYTE> ReadBytes(const std::string& path);

class PagesTest : public ::testing::Test {
protected:
    PagesTest();
    ~PagesTest() override;

    // A 24-bit BMP of w x h in the temporary folder; its path.
    std::string MakeBmp(const std::string& name, int w, int h);
    // A JPEG picture of w x h in one colour in the temporary folder; its path.
    std::string MakeJpeg(const std::string& name, int w, int h);
    // A page of the main frame's panel, titled name, owned by the test.
    CZarnDoc* NewPage(const std::string& name, int nPageType = 0);
    // Saves a page to the folder under its page file name; the path.
    std::string SavePage(CZarnDoc& doc);
    // Destroys a page the test made (it leaves the open-page list).
    void DropPage(CZarnDoc* pDoc);

    CMainFrame m_frame;
    CScriptedPrompt m_prompt;
    TempDir m_dir;
    std::vector<std::unique_ptr<CZarnDoc>> m_pages;
};
