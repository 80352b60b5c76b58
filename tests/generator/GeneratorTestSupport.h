#pragma once
// Generator runs over pages the test makes: a temporary C source folder, a fixed clock
// (5 March 2016, date code 25224), scripted prompts, and record writers of the test's own for
// bitmaps, buttons and edit boxes that use the writers' interface the way the item records do.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "document/ZarnDoc.h"
#include "generator/GenerateSourceFile.h"
#include "platform/core/LocalTime.h"
#include "platform/core/Prompt.h"
#include "tests/support/TempDir.h"

// "\n" → "\r\n": expected texts are written with plain line ends.
std::string Crlf(const std::string& text);

class GeneratorTest : public ::testing::Test {
protected:
    GeneratorTest();
    ~GeneratorTest() override;

    // An open page of type nType titled name, with a 800 x 480 page rectangle.
    CZarnDoc* AddPage(const std::string& name, int nType = 0);
    // An item of kind nKind on the page (a rectangle item standing for its class).
    CItemBase* AddItem(CZarnDoc* pPage, int nKind, int l, int t, int r, int b,
                       const std::string& name = "");
    // The event function the test writers give a button or an edit box.
    void SetFunction(CItemBase* pItem, const std::string& func) { m_funcs[pItem] = func; }

    // One run with the test writers; the configuration text.
    std::string Run(WORD bDownload = 0, int part = 0, int preload = 0, int full = 0);
    // A file of the C source folder ("" when missing).
    std::string ReadGenFile(const std::string& name) const;
    bool GenFileExists(const std::string& name) const;
    std::vector<BYTE> ConfigData() const;
    // The event functions the last run wrote into "UserFunction.c", in order.
    std::vector<std::string> DefinedFunctions() const;
    // Whether a C compiler is there.
    static bool HaveCCompiler();
    // Runs "gcc -std=c99 -Wall -Werror <args>" in the C source folder, beside a stand-in
    // "vq_lcd_api.h"; the exit code, the compiler's messages in *pLog.
    int CompileGenerated(const std::string& args, std::string* pLog) const;

    TempDir m_dir;
    CScriptedPrompt m_prompt;
    CRecordWriters m_writers;
    CGenerateSourceFile::ConfigSender m_sender;
    std::unique_ptr<CGenerateSourceFile> m_gen;
    std::vector<std::unique_ptr<CZarnDoc>> m_pages;
    std::map<CItemBase*, std::string> m_funcs;

private:
    LocalTimeSource m_savedClock;
};
