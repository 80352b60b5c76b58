/*
 * Writes bytes and low-byte-first words at one global position shared by all writers, so calls
 * must come in output order. Nothing here resets that position.
 */
#include "items/ByteImage.h"

int allSizeIndex = 0;
int allSizeCount = 0;

namespace image {

void Put(CByteArray* out, BYTE b) {
    out->SetAt(allSizeIndex, b);
    // Advances only after the store, so a throwing SetAt leaves the index unchanged.
    ++allSizeIndex;
}

void PutWord(CByteArray* out, WORD w) {
    Put(out, LOBYTE(w));
    Put(out, HIBYTE(w));
}

void PutGrow(CByteArray* out, BYTE b) {
    out->SetAtGrow(allSizeIndex, b);
    ++allSizeIndex;
}

void PutWordGrow(CByteArray* out, WORD w) {
    PutGrow(out, LOBYTE(w));
    PutGrow(out, HIBYTE(w));
}

}  // namespace image

WORD Sum16(const BYTE* p, size_t n) {
    unsigned sum = 0;
    for (size_t i = 0; i < n; ++i)
        sum += p[i];
    // Keeps the sum modulo 65536: 300 bytes of 0xFF add up to 76500 and give 10964.
    return static_cast<WORD>(sum);
}
