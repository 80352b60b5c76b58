#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Prompt.h"
#include "platform/core/String.h"
#include "platform/core/WinTypes.h"
#include "tests/support/TempDir.h"

// Each test gets a data folder of its own (the program folder of device.dll and func_info.dll)
// and a prompt that records the messages; the application's folder comes back afterwards.
class ProjectFolderTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::filesystem::path DataFile(const std::string& name) const;
    std::vector<BYTE> ReadBytes(const std::string& name) const;
    void WriteBytes(const std::string& name, const std::vector<BYTE>& bytes) const;
    // The texts of the messages shown so far.
    std::vector<std::string> Texts() const;

    TempDir m_dir;
    CScriptedPrompt m_prompt;

private:
    CString m_strOldExeDir;
};

// Little-endian byte builders for golden files.
void PutWord(std::vector<BYTE>& out, unsigned v);
void PutInt(std::vector<BYTE>& out, int v);
void PutDouble(std::vector<BYTE>& out, double v);
// The archive's short string form (length below 255).
void PutString(std::vector<BYTE>& out, const std::string& bytes);
