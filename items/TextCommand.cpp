#include "items/TextCommand.h"

#include "link/ByteImage.h"

namespace textcmd {

int PutGrow(const std::vector<BYTE>& bytes, CByteArray* pOut) {
    for (BYTE b : bytes)
        image::PutGrow(pOut, b);
    return static_cast<int>(bytes.size());
}

std::pair<int, int> PutGrowAt(const std::vector<BYTE>& bytes, CByteArray* pOut, int nPos) {
    int pos = nPos;
    for (BYTE b : bytes)
        pOut->SetAtGrow(pos++, b);
    return {static_cast<int>(bytes.size()), pos};
}

}  // namespace textcmd
