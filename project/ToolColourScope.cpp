/*
 * Saves five globals on construction and puts them back on destruction, so nested scopes must end
 * in reverse order.
 */
#include "project/ToolColourScope.h"

#include "app/ZarnApp.h"
#include "items/ByteImage.h"

CToolColourScope::CToolColourScope(Depth depth)
    : m_b16Bit(theApp.m_b16Bit),
      m_b18Bit(theApp.m_b18Bit),
      m_b24Bit(theApp.m_b24Bit),
      m_iSizeIndex(allSizeIndex),
      m_iSizeCount(allSizeCount) {
    // Palette matches none of the three depths, so all flags become 0.
    theApp.m_b16Bit = depth == Depth::Bits16 ? 1 : 0;
    theApp.m_b18Bit = depth == Depth::Bits18 ? 1 : 0;
    theApp.m_b24Bit = depth == Depth::Bits24 ? 1 : 0;
    allSizeIndex = 0;
}

CToolColourScope::~CToolColourScope() {
    theApp.m_b16Bit = m_b16Bit;
    theApp.m_b18Bit = m_b18Bit;
    theApp.m_b24Bit = m_b24Bit;
    allSizeIndex = m_iSizeIndex;
    allSizeCount = m_iSizeCount;
}
