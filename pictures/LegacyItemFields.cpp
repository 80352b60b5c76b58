/*
 * Each reader takes one value of fixed width from the archive, appends it to the list and returns
 * it, so a value's index is its place in the reading order.
 */
#include "pictures/LegacyItemFields.h"

BYTE CLegacyItemFields::ReadByte(CArchive& ar) {
    BYTE v = 0;
    ar >> v;
    Add(v);
    return v;
}

WORD CLegacyItemFields::ReadWord(CArchive& ar) {
    WORD v = 0;
    ar >> v;
    Add(v);
    return v;
}

short CLegacyItemFields::ReadShort(CArchive& ar) {
    short v = 0;
    ar >> v;
    Add(v);
    return v;
}

int CLegacyItemFields::ReadInt(CArchive& ar) {
    int v = 0;
    ar >> v;
    Add(v);
    return v;
}

CString CLegacyItemFields::ReadString(CArchive& ar) {
    CString v;
    ar >> v;
    AddString(v);
    return v;
}

// All integer widths share one signed 64-bit slot: WORD 0xFFFF is kept as 65535, a short with the
// same bits as -1.
void CLegacyItemFields::Add(long long n) {
    Value v;
    v.n = n;
    m_values.push_back(std::move(v));
}

void CLegacyItemFields::AddString(const CString& s) {
    Value v;
    v.s = s;
    v.bString = true;
    m_values.push_back(std::move(v));
}
