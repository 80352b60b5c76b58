#pragma once
// The benches' project: 100 open pages, each with ten rectangles and a 64 x 64 bitmap (16-bit
// colour, checksum frames, 512-byte flash pages) in a temporary folder that also holds the C
// source folder "gen". With bSaveFiles every page is saved there as well.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/MainFrame.h"
#include "document/ZarnDoc.h"

class BenchProject {
public:
    explicit BenchProject(bool bSaveFiles = false);
    ~BenchProject();
    BenchProject(const BenchProject&) = delete;
    BenchProject& operator=(const BenchProject&) = delete;

    // The saved page files (empty without bSaveFiles).
    const std::vector<std::string>& Files() const { return m_files; }

    static constexpr int kPages = 100;

private:
    CMainFrame m_frame;
    std::filesystem::path m_dir;
    std::vector<std::unique_ptr<CZarnDoc>> m_pages;
    std::vector<std::string> m_files;
};
