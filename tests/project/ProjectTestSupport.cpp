/*
 * Gives each test a data folder of its own by pointing the application's program folder at a
 * temporary directory for the length of the test. SetUp keeps the old folder and TearDown puts it
 * back. File names passed to the helpers are relative to that directory. The Put functions append
 * to a byte vector, low byte first, to build expected file contents.
 */
#include "tests/project/ProjectTestSupport.h"

#include <cstring>
#include <fstream>
#include <iterator>

#include "app/ZarnApp.h"

void ProjectFolderTest::SetUp() {
    m_strOldExeDir = theApp.m_strExeDir;
    theApp.m_strExeDir = CString::FromUtf8(m_dir.path().string());
}

void ProjectFolderTest::TearDown() {
    theApp.m_strExeDir = m_strOldExeDir;
}

std::filesystem::path ProjectFolderTest::DataFile(const std::string& name) const {
    return m_dir.path() / name;
}

std::vector<BYTE> ProjectFolderTest::ReadBytes(const std::string& name) const {
    std::ifstream in(DataFile(name), std::ios::binary);
    // A file that cannot be opened reads as an empty vector, just like an empty file.
    return std::vector<BYTE>(std::istreambuf_iterator<char>(in), {});
}

void ProjectFolderTest::WriteBytes(const std::string& name, const std::vector<BYTE>& bytes) const {
    std::ofstream out(DataFile(name), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::string> ProjectFolderTest::Texts() const {
    std::vector<std::string> texts;
    for (const auto& asked : m_prompt.m_asked)
        texts.push_back(asked.text);
    return texts;
}

void PutWord(std::vector<BYTE>& out, unsigned v) {
    out.push_back(static_cast<BYTE>(v));
    // Only the low 16 bits are kept: 0x1234 becomes 34 12.
    out.push_back(static_cast<BYTE>(v >> 8));
}

void PutInt(std::vector<BYTE>& out, int v) {
    // Shifting an unsigned copy keeps negative values well defined: -2 becomes FE FF FF FF.
    const auto u = static_cast<unsigned>(v);
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<BYTE>(u >> (8 * i)));
}

void PutDouble(std::vector<BYTE>& out, double v) {
    unsigned long long bits = 0;
    // Copies the bit pattern rather than converting the value: 1.0 ends in the bytes F0 3F.
    std::memcpy(&bits, &v, sizeof bits);
    for (int i = 0; i < 8; ++i)
        out.push_back(static_cast<BYTE>(bits >> (8 * i)));
}

void PutString(std::vector<BYTE>& out, const std::string& bytes) {
    out.push_back(static_cast<BYTE>(bytes.size()));
    out.insert(out.end(), bytes.begin(), bytes.end());
}
