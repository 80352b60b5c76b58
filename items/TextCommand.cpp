/*
 * Passes ready-built command bytes one by one to a growing CCommandWriter, at its default position
 * or a given one, and returns what the writer counted.
 */
#include "items/TextCommand.h"

#include "items/ItemCommand.h"

namespace textcmd {

int PutGrow(const std::vector<BYTE>& bytes, CByteArray* pOut) {
    CCommandWriter w(pOut, CCommandWriter::Store::Grow);
    for (BYTE b : bytes)
        w.Byte(b);
    return w.Count();
}

std::pair<int, int> PutGrowAt(const std::vector<BYTE>& bytes, CByteArray* pOut, int nPos) {
    CCommandWriter w(pOut, nPos, CCommandWriter::Store::Grow);
    for (BYTE b : bytes)
        w.Byte(b);
    return {w.Count(), w.End()};
}

}  // namespace textcmd
