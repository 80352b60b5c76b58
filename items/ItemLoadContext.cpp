/*
 * Keeps one global load context that item loaders read, lets scopes swap it, and adjusts pen
 * widths and corners read from a file.
 */
#include "items/ItemLoadContext.h"

#include "app/ZarnApp.h"
#include "platform/core/Exceptions.h"

namespace {

ItemLoadContext g_context;

}  // namespace

const ItemLoadContext& CurrentLoadContext() {
    return g_context;
}

// The initialiser saves the old context before the body overwrites it, so nested scopes unwind in
// order.
CItemLoadScope::CItemLoadScope(CZarnDoc* pDoc, BOOL bNewFormat) : m_previous(g_context) {
    g_context.pDoc = pDoc;
    g_context.bNewFormat = bNewFormat;
}

CItemLoadScope::~CItemLoadScope() {
    g_context = m_previous;
}

int LoadedPenWidth(int nStored) {
    return nStored >= 1 && nStored <= 6 ? nStored : 1;
}

void ScaleLoadedCorners(CPoint* pFirst, CPoint* pSecond) {
    if (theApp.m_fLoadScale > 0.0f)
        theApp.ScaleRectToScreen(pFirst, pSecond);
}
