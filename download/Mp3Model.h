#pragma once
// The sound window "MP3" without its window: the sound list of the main frame, the download
// job, the export of its image and the erase command.

#include <vector>

#include "platform/core/String.h"
#include "platform/core/WinTypes.h"

class CMp3Model {
public:
    // The image's size table has 64 entries, and a file's size field three bytes.
    static constexpr int kMaxSoundFiles = 64;
    static constexpr long long kMaxSoundFileBytes = 0xFFFFFF;
    static constexpr const char8_t* kTooManyFiles = u8"声音文件不能超过64个！";

    // The names of a sound list ("a.mp3;b.wav;"): each up to its ';', while what is left is
    // at least two characters long.
    static std::vector<CString> SoundNames(const CString& strSoundFiles);
    // Whether a sound file of nLength bytes fits its size field; tells the user when not.
    static bool CheckSoundFile(const CString& strName, long long nLength);

    // The list box's rows, "%d、 %s" with the 1-based number; false when the sound list is
    // empty (the list box keeps its rows then).
    bool FillMp3List(std::vector<CString>* pRows) const;
    // "添 加": the chosen files replace the sound list. False when cancelled, or when the
    // choice is refused (more than 64 files, or a file of 16 MiB or more; the list stays).
    bool OnAddFiles();
    // "开 始 传 送": the sound job in normal mode; the window then ends with IDOK.
    void OnStartSend();
    // "导 出": the sound image into a ".bin" file the user names. True when written; a file
    // that cannot be created or an image that cannot be built is reported.
    bool OnMp3Export();
    // "清 除 文 件": the header frame with length 0, which erases the display's sound files.
    void OnMp3ClearFiles();

    int m_nSelIndex = -1;  // the list box's selection
};
