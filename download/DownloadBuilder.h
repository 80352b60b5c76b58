#pragma once
// The image builders and measures of the download jobs: what the progress window builds before
// it sends, and what export and generate commands call without any window. Every builder
// writes at the running index allSizeIndex into an array sized from its measure; a builder
// that writes other than it measured fails with a message instead of sending a wrong image.

#include <string>
#include <vector>

#include "document/DownloadImageBuilder.h"
#include "platform/core/Arrays.h"
#include "platform/core/String.h"
#include "platform/core/WinTypes.h"

class CBaseObj;
class CZarnDoc;

class CDownloadBuilder : public IDownloadImageBuilder {
public:
    // The image of the job in CZarnApp::m_iDownKind, from an empty array: 1 built, 0 not (the
    // reason has been shown, or the job has no builder).
    int BuildDownloadData(CByteArray* pOut) override;

    // ---- Whole-project image ----
    // Fixture header, parameter frame, page records, full-screen pictures, partial pictures,
    // configuration bytes, show-mode frame, fixture fill and trailer, as the options say.
    int GetFullProjData(CByteArray* pOut);
    // The parts, each written from 0 into its own array: the bytes written, -1 after a failure
    // that has been shown.
    int GetAllDocDataAndSize(CByteArray* pPart);
    int GetFullBmpData(CByteArray* pPart);
    int GetPartBmpData(CByteArray* pPart);
    // Add the parts' sizes to allSizeCount; MeasureFullBmpData also sets m_nFullBmpTotal. 1.
    int MeasureDocData();
    int MeasureFullBmpData();
    int MeasurePartBmpData();
    // Appends the page record of every open page of the download order at allSizeIndex. 1, or
    // 0 when a record could not be built (shown).
    int GetAllDocData(CByteArray* pOut);
    // The open page whose file name is the page name (case ignored, ".pgs" optional); null.
    static CZarnDoc* FindDocByPageName(const CString& strName);

    // ---- Current page and selection ----
    // The selected item's pictures after its rectangle frame, or the page's background picture
    // with nothing selected: 1 built (possibly empty), 0 nothing to send.
    int DownCurrPageData(CByteArray* pOut);
    // allSizeCount := the bytes of the selection's picture records. 1, or 0 when the selection
    // has no picture that can be sent.
    int MeasureSelectionData(CZarnDoc* pPage);
    // Why the selection download of the page would send nothing (UTF-8): the selected item has
    // no picture of its own that can be sent, or nothing is selected and the page has no
    // background picture. Empty when there is something to send.
    static std::string SelectionEmptyReason(CZarnDoc* pPage);
    // Converts every page background picture into the page background store; pScratch gets the
    // bytes, which nobody sends. 1.
    int PrepareFullBmps(CByteArray* pScratch);

    // ---- File, page, page show, configuration and Unicode font ----
    BOOL LoadDataFile(CByteArray* pOut);
    BOOL LoadPageCommands(CByteArray* pOut);
    BOOL BuildPageShowData(CByteArray* pOut);
    int BuildConfigData(CByteArray* pOut);
    int BuildUnicodeData(CByteArray* pOut);

    // ---- Font libraries and the user font (DownloadBuilderFonts.cpp) ----
    // The font list image: the fixed-font form (header frame, directory of at most eight
    // files, the files, 0xFF to whole flash pages), or with bit 0x80 of m_iFontTypeDown the
    // vector-font form (the first entry's frame and file). FALSE after a shown failure, and
    // for an empty list (nothing to send).
    BOOL BuildFontListData(CByteArray* pOut);
    // The user font job: CheckFontFile adds 10 + the file's length to allSizeCount;
    // LoadUserFontFile writes the 1B 35 frame and the file. FALSE after a shown failure.
    BOOL CheckFontFile();
    BOOL LoadUserFontFile(CByteArray* pOut);
    // Where a font library of the send list is read: the data folder, the name's letter case
    // ignored when the exact name is missing.
    static CString FontFilePath(const CString& strFile);

    // ---- MCU firmware (DownloadBuilderFirmware.cpp) ----
    // The firmware job: the 1B 3D frame, in fixture mode behind the image header and followed
    // by 0xFF to whole flash pages.
    int BuildCpuData(CByteArray* pOut);
    // CheckFirmwareFile adds the frame's length (image + 8) to allSizeCount; LoadCpuFirmware
    // writes the frame at allSizeIndex. FALSE after a shown failure.
    BOOL CheckFirmwareFile();
    BOOL LoadCpuFirmware(CByteArray* pOut);
    // Intel HEX text to its image (CHexConverter); the image length, or 0 after the message.
    static int ConvertHexToBin(const std::vector<BYTE>& text, std::vector<BYTE>* pImage);
    // Whether a firmware path names an Intel HEX file (".hex" in any letter case).
    static bool IsHexFilePath(const CString& strPath);

    // ---- Sound files (DownloadBuilderSound.cpp) ----
    // The sound image of the main frame's sound list. FALSE without files (silently), after a
    // shown failure, or without a main frame.
    BOOL LoadSoundFiles(CByteArray* pOut);

    // ---- Images saved instead of sent ----
    // The file a job's image is saved to ("c:\LCD\..." in the data folder), one for each job
    // kind; empty for a code that is no job.
    static CString SaveFilePath(int nDownKind);
    // Writes the image of the job in m_iDownKind to its file, creating the folder, and tells the
    // user where it went. 1 written, 0 for a code that is no job, -1 when the file could not be
    // written (shown).
    int SaveDownloadToFile(const CByteArray& image);

    // Bytes of the page background pictures of pages that are loaded in advance; set by the
    // full-screen measure and builder, passed to the generator.
    int m_nFullBmpTotal = 0;

    // Header bytes of a partial picture record in the current instruction mode.
    static int PartHeaderLength();

private:
    // The partial-picture record of one object at allSizeIndex of pPart, whose size is the
    // measure: false after the message when it would pass the end.
    bool WritePartRecord(CBaseObj* pObj, CByteArray* pPart);
    static int PartRecordSize(CBaseObj* pObj);
    // The selection's chain of picture objects, as the measure and the builder walk it.
    template <typename Visit>
    static void WalkSelectionChain(CZarnDoc* pPage, Visit visit);
    static CZarnDoc* DownPage();
    // The firmware image of m_strCpuBytesDir (the file, or the converted HEX text); FALSE
    // after the message.
    static BOOL ReadFirmwareImage(std::vector<BYTE>* pImage);
    // The fixed-font and vector-font forms of the font list.
    BOOL BuildFixedFontList(CByteArray* pOut);
    BOOL BuildVectorFontList(CByteArray* pOut);
};

// Whether a pool object's picture belongs to the partial pictures of the project image.
bool IsPartPictureSelected(CBaseObj* pObj);
