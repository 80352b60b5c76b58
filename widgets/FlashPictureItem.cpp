/*
 * Chooses between the inline picture command and the flash command by nPicForm, passing the
 * derived class's flash writer to the shared builders as a callback.
 */
#include "widgets/FlashPictureItem.h"

#include "widgets/PictureItem.h"

namespace pi = pictureitem;

int CFlashPictureItem::BuildCommand(int nPicForm, CByteArray* pOut) {
    if (nPicForm == 0 && !SendsInlinePicture())
        return 0;
    return pi::BuildPictureCommand(*this, nPicForm, pOut,
                                   [this](CCommandWriter& w) { WriteFlashPictureCmd(w); });
}

std::pair<int, int> CFlashPictureItem::BuildCommandVector(int nPicForm, CByteArray* pOut,
                                                          int nPos) {
    // Nothing is written and nPos comes back unchanged, so the next item continues at the same
    // place.
    if (nPicForm == 0 && !SendsInlinePicture())
        return {0, nPos};
    return pi::BuildPictureCommandVector(
        *this, nPicForm, pOut, nPos, [this](CCommandWriter& w) { WriteFlashPictureCmd(w); },
        WritesInlineAtIndex());
}

int CFlashPictureItem::GetCommandLength() {
    return GetFlashPictureCmdLength();
}

int CFlashPictureItem::GetCommandLengthEx(int nPicForm) {
    if (nPicForm != 0)
        return GetFlashPictureCmdLength();
    // Must test the same condition as the builders, or the length would not match what they write.
    return SendsInlinePicture() ? pi::GetInlinePictureCmdLength(*this) : 0;
}
