#pragma once
// The base of the items whose page command is a picture: inline in the page's stream (form 0)
// or called up from the display's flash by its picture number. The class writes its own flash
// command; the base turns it into the four command entry points every such item answers.

#include <utility>

#include "items/ItemBase.h"

class CCommandWriter;

class CFlashPictureItem : public CItemBase {
public:
    std::pair<int, int> BuildCommandVector(int nPicForm, CByteArray* pOut, int nPos) override;
    int BuildCommand(int nPicForm, CByteArray* pOut) override;
    // The page form is decided by the item's own page, as the writers decide it, so that the
    // page record's length check holds.
    int GetCommandLength() override;
    int GetCommandLengthEx(int nPicForm) override;

protected:
    // The class's flash picture command and its length (0 when the item sends none).
    virtual void WriteFlashPictureCmd(CCommandWriter& w) = 0;
    virtual int GetFlashPictureCmdLength() = 0;
    // Whether form 0 writes the inline command at allSizeIndex when the commands are laid out
    // as a vector (a button leaves it to its page's inline pass).
    virtual bool WritesInlineAtIndex() const { return true; }
    // Whether form 0 sends the picture inline at all: a head without the picture data after it
    // would make the display read the next commands as pixels.
    virtual bool SendsInlinePicture() { return true; }
};
