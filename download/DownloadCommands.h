#pragma once
// The application's download commands: send a file, show the current page or the selected
// item's picture, download the selection, the two generate commands, the font, sound and MCU
// upgrade windows (also the frame's font and MCU commands), the diagnostics window and the board
// test. The project download, which checks the flash places first, comes with CProjectCommands
// (project/), the object the program installs as CZarnApp::m_pDownloadCommands; the progress
// window runs through RunProgressWindow.

#include "app/CmdTarget.h"
#include "platform/core/String.h"

class CGenerateSourceFile;

class CDownloadCommands : public CCmdTarget {
public:
    BOOL OnCommand(UINT nID) override;

    void OnSendFile();
    void OnShowCurrentPage();
    void OnDownloadSelection();
    // Command 32836: the generator run, which sends the configuration first (not when the
    // serial port cannot be opened).
    void OnDownloadAndGenerate();
    // Command 32848: the generator run without sending.
    void OnGenerateCSource();
    // 32804 and the frame's 1369: the font window, then the progress window on IDOK.
    void OnSendSystemFont();
    // 32835: the sound window, then the progress window on IDOK.
    void OnDownloadSound();
    // 32860 and the frame's 32828: the MCU upgrade window.
    void OnMcuUpgrade();
    // Runs the diagnostics window modally.
    void OnTroubleshooting();
    // Sends the board test frame 1B 79 01 FF Sum16 at once.
    void OnBoardTest();

    // Sends a hex text file (".txt") at once; FALSE when nothing was sent. Either way the user
    // is told: the status says where the bytes went, or a message says why they did not.
    static BOOL SendHexTextFile(const CString& strPath);

private:
    // The link is ready and the active page is the download page; FALSE when not.
    static BOOL PrepareCurrentPage();
    // Rebuilds the page table, measures the pages and pictures and runs the generator.
    static void RunGenerator(WORD bDownload);
    // The message pane after a generator run: the files written and their folder.
    static void ReportGenerated(const CGenerateSourceFile& generator);
};
