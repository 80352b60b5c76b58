/*
 * Keeps the recent-file list in memory and carries it to and from its section of the profile.
 * Paths are normalised both when added and when read, so plain comparison finds duplicates.
 * Changes stay in memory until WriteList, which rebuilds the whole profile text around the current
 * list.
 */
#include "app/RecentFileList.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/core/DataFolder.h"
#include "platform/core/File.h"

namespace {

constexpr const char* kSection = "[Recent File List]";

// A missing file gives an empty text, so a first run reads an empty list.
std::string ReadAll(const CString& strPath) {
    std::ifstream in(strPath.ToUtf8(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Splits the profile into lines without their line ends.
std::vector<std::string> Lines(const std::string& text) {
    // Dropping '\r' lets a section head from a CRLF file equal kSection; WriteList then writes
    // such lines back with '\n' alone.
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

bool IsSectionHead(const std::string& line) {
    return !line.empty() && line.front() == '[';
}

}  // namespace

void CRecentFileList::Add(const CString& strTyped) {
    if (strTyped.IsEmpty())
        return;
    const CString strPath = paths::NormalizePath(strTyped);
    // Erasing before inserting moves a known path up: with A, B, C, D listed, adding C gives C, A,
    // B, D, while adding E gives E, A, B, C.
    std::erase(m_arrNames, strPath);
    m_arrNames.insert(m_arrNames.begin(), strPath);
    if (GetSize() > m_nSize)
        m_arrNames.resize(m_nSize);
}

void CRecentFileList::Remove(int nIndex) {
    if (nIndex >= 0 && nIndex < GetSize())
        m_arrNames.erase(m_arrNames.begin() + nIndex);
}

CString CRecentFileList::ProfilePath() {
    return paths::Join(paths::DataFolder(), "profile.ini");
}

void CRecentFileList::ReadList() {
    m_arrNames.clear();
    // Slots follow the key number, not the line order: "File3=x" goes to found[2], and a later
    // line with the same number replaces it.
    std::vector<CString> found(m_nSize);
    bool bInSection = false;
    for (const std::string& line : Lines(ReadAll(ProfilePath()))) {
        if (IsSectionHead(line)) {
            bInSection = line == kSection;
            continue;
        }
        if (!bInSection || line.rfind("File", 0) != 0)
            continue;
        const size_t eq = line.find('=');
        if (eq == std::string::npos)
            continue;
        int n = 0;
        // std::stoi throws on text without leading digits or on overflow; "File=x" and "Files=x"
        // are skipped this way.
        try {
            n = std::stoi(line.substr(4, eq - 4));
        } catch (const std::exception&) {
            continue;
        }
        if (n >= 1 && n <= m_nSize && eq + 1 < line.size())
            found[n - 1] = CString::FromUtf8(line.substr(eq + 1));
    }
    // A list written before paths were normalised may name one file twice.
    for (const CString& typed : found) {
        const CString name = paths::NormalizePath(typed);
        // The lowest-numbered of equal names stays, and empty slots close up.
        if (!name.IsEmpty() &&
            std::find(m_arrNames.begin(), m_arrNames.end(), name) == m_arrNames.end())
            m_arrNames.push_back(name);
    }
}

BOOL CRecentFileList::WriteList() const {
    // Keep the other sections of the profile as they are.
    std::string out;
    bool bInSection = false;
    for (const std::string& line : Lines(ReadAll(ProfilePath()))) {
        // The old section is dropped, head included, and written anew at the end of the file.
        if (IsSectionHead(line))
            bInSection = line == kSection;
        if (!bInSection)
            out += line + "\n";
    }
    out += std::string(kSection) + "\n";
    for (int i = 0; i < GetSize(); ++i) {
        std::string name = m_arrNames[i].ToUtf8();
        // A line break in a name would end the entry early; such a name is not kept.
        if (name.find_first_of("\r\n") != std::string::npos)
            continue;
        // A skipped name leaves a gap in the numbers, which ReadList tolerates.
        out += "File" + std::to_string(i + 1) + "=" + name + "\n";
    }
    try {
        // modeCreate empties the file, so its old text must already have been read into out.
        CFile file(ProfilePath(), CFile::modeCreate | CFile::modeWrite);
        file.Write(out.data(), static_cast<UINT>(out.size()));
        file.Close();
    } catch (const CFileException&) {
        return FALSE;
    }
    return TRUE;
}
