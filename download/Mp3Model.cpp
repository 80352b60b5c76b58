/*
 * Manages the main frame's sound list, one string of file names each closed by ';', with a single
 * folder kept beside it. OnAddFiles replaces the list, SoundNames cuts it into names again and
 * FillMp3List numbers them for display. OnStartSend and OnMp3Export select the same sound job in
 * theApp, but the export builds the image at once and writes it to a file.
 */
#include "download/Mp3Model.h"

#include "app/DownloadJob.h"
#include "app/FileDialog.h"
#include "app/MainFrame.h"
#include "app/ZarnApp.h"
#include "download/DownloadBuilder.h"
#include "download/JobFile.h"
#include "items/ByteImage.h"
#include "link/ProjSettingDlg.h"
#include "platform/core/DataFolder.h"
#include "platform/core/File.h"
#include "platform/core/FileFailure.h"
#include "platform/core/Prompt.h"

std::vector<CString> CMp3Model::SoundNames(const CString& strSoundFiles) {
    std::vector<CString> names;
    CString strRest = strSoundFiles;
    while (strRest.GetLength() >= 2) {
        const int nEnd = strRest.Find(';');
        // A last name without ';' is taken whole. For "a.mp3;b.wav;" the rest after the second
        // name is empty, which ends the loop.
        if (nEnd < 0) {
            names.push_back(strRest);
            break;
        }
        names.push_back(strRest.Left(nEnd));
        strRest = strRest.Mid(nEnd + 1);
    }
    return names;
}

bool CMp3Model::CheckSoundFile(const CString& strName, long long nLength) {
    // The limit is 16777215 bytes, so a file of exactly 16 MiB (16777216) is already refused.
    if (nLength <= kMaxSoundFileBytes)
        return true;
    AfxMessageBox(CString(u8"声音文件必须小于16MB：") + strName);
    return false;
}

bool CMp3Model::FillMp3List(std::vector<CString>* pRows) const {
    const CMainFrame* pFrame = theApp.m_pMainWnd;
    if (pFrame == nullptr || pFrame->m_strSoundFiles.IsEmpty())
        return false;
    // Cleared only once there is a list to show, so a false return leaves the caller's rows as
    // they were.
    pRows->clear();
    int n = 0;
    for (const CString& strName : SoundNames(pFrame->m_strSoundFiles)) {
        CString strRow;
        strRow.Format("%d", ++n);
        pRows->push_back(strRow + CString(u8"、 ") + strName);
    }
    return true;
}

bool CMp3Model::OnAddFiles() {
    CMainFrame* pFrame = theApp.m_pMainWnd;
    if (pFrame == nullptr)
        return false;
    CFileDialog dlg(TRUE, "*.mp3", CString(),
                    OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_ALLOWMULTISELECT,
                    "音乐MP3|*.mp3|音乐WAV|*.wav|All Files (*.*)|*.*||");
    dlg.SetInitialDir(theApp.m_strLastDir);
    if (dlg.DoModal() != IDOK)
        return false;
    const std::vector<CString>& paths = dlg.GetPathNames();
    if (paths.empty())
        return false;
    // The image holds 64 files, each below 16 MiB: a larger choice is refused as a whole.
    if (static_cast<int>(paths.size()) > kMaxSoundFiles) {
        AfxMessageBox(kTooManyFiles);
        return false;
    }
    // All paths are checked before the frame is touched, so one refused file leaves the old list,
    // count and folder intact. The size test applies only to files that could be measured.
    for (const CString& strPath : paths) {
        long long nLength = 0;
        if (CJobFile::Measure(strPath, &nLength) == CJobFile::Result::Ok &&
            !CheckSoundFile(CZarnApp::GetFileNameFromPath(strPath), nLength))
            return false;
    }
    pFrame->m_strSoundFiles.Empty();
    pFrame->m_nSoundCount = 0;
    for (const CString& strPath : paths) {
        ++pFrame->m_nSoundCount;
        pFrame->m_strSoundFiles += CZarnApp::GetFileNameFromPath(strPath) + ";";
    }
    // The list holds bare names, so one folder has to serve them all; a multiple selection in the
    // file dialog comes from a single folder.
    pFrame->m_strSoundDir = paths::FolderPart(paths.back());
    return true;
}

void CMp3Model::OnStartSend() {
    theApp.m_iDownMode = DOWN_MODE_NORMAL;
    theApp.m_iDownKind = DOWN_SOUND;
}

bool CMp3Model::OnMp3Export() {
    CFileDialog dlg(FALSE, nullptr, CString(), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT);
    if (dlg.DoModal() != IDOK)
        return false;
    CString strPath = dlg.GetPathName();
    const CString strExt = strPath.Right(4);
    // Only these two spellings count as the suffix: "snd" becomes "snd.bin", and "snd.Bin" becomes
    // "snd.Bin.bin".
    if (strExt != ".bin" && strExt != ".BIN")
        strPath += ".bin";
    // BuildDownloadData receives only the output array, so the job is selected in theApp
    // beforehand.
    theApp.m_iDownMode = DOWN_MODE_NORMAL;
    theApp.m_iDownKind = DOWN_SOUND;
    // The image first: a failed build leaves no empty file behind.
    CByteArray image;
    CDownloadBuilder builder;
    if (!builder.BuildDownloadData(&image)) {
        AfxMessageBox(u8"声音文件导出失败！");
        return false;
    }
    // Creating, writing and closing share one handler, so a failure in any of them is reported
    // with the same text.
    try {
        CFile file(strPath.GetString(), CFile::modeCreate | CFile::modeWrite);
        CProjSettingDlg::WriteStreamToFile(file, image);
        file.Close();
    } catch (const CFileException& e) {
        CFileFailure(strPath, e).Report("创建文件失败");
        return false;
    }
    return true;
}

void CMp3Model::OnMp3ClearFiles() {
    CByteArray arr;
    // The nine bytes are fixed and do not depend on the sound list, which stays unchanged in the
    // main frame.
    for (BYTE b : {0x1B, 0x31, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00, 0x50})
        arr.Add(b);
    CProjSettingDlg().SendToDisplay(arr);
}
