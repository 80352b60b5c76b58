#pragma once

#include "platform/core/Arrays.h"

// The download image builder as the export command uses it (CShowProgressDlg::BuildDownloadData
// on a window that is never shown): builds the image of the job in CZarnApp::m_iDownKind into
// pImage from allSizeIndex on; 1 when built, 0 when not (the builder has told the user why).
class IDownloadImageBuilder {
public:
    virtual ~IDownloadImageBuilder() = default;
    virtual int BuildDownloadData(CByteArray* pImage) = 0;
};

// The builder in use; null removes it (then nothing can be exported).
void SetDownloadImageBuilder(IDownloadImageBuilder* pBuilder);
IDownloadImageBuilder* GetDownloadImageBuilder();
