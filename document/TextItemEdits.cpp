/*
 * Keeps the installed text cell editor in one non-owning pointer, initially null.
 */
#include "document/TextItemEdits.h"

namespace {
ITextItemEdits* g_pEdits = nullptr;
}  // namespace

void SetTextItemEdits(ITextItemEdits* pEdits) {
    g_pEdits = pEdits;
}

ITextItemEdits* GetTextItemEdits() {
    return g_pEdits;
}
