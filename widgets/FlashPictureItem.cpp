#include "widgets/FlashPictureItem.h"

#include "widgets/PictureItem.h"

namespace pi = pictureitem;

int CFlashPictureItem::BuildCommand(int nPicForm, CByteArray* pOut) {
    return pi::BuildPictureCommand(*this, nPicForm, pOut,
                                   [this](CCommandWriter& w) { WriteFlashPictureCmd(w); });
}

std::pair<int, int> CFlashPictureItem::BuildCommandVector(int nPicForm, CByteArray* pOut,
                                                          int nPos) {
    return pi::BuildPictureCommandVector(
        *this, nPicForm, pOut, nPos, [this](CCommandWriter& w) { WriteFlashPictureCmd(w); },
        WritesInlineAtIndex());
}

int CFlashPictureItem::GetCommandLength() {
    return GetFlashPictureCmdLength();
}

int CFlashPictureItem::GetCommandLengthEx(int nPicForm) {
    return nPicForm == 0 ? pi::GetInlinePictureCmdLength(*this) : GetFlashPictureCmdLength();
}
