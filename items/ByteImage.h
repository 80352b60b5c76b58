#pragma once
// The byte image: the array that item commands, picture converters, the generator and the
// download engine write into, one byte at a time at the running index `allSizeIndex`.
// Measuring passes add to `allSizeCount` what a builder will write; the job builder sizes the
// array from it before building.

#include <cstddef>

#include "platform/core/Arrays.h"
#include "platform/core/WinTypes.h"

extern int allSizeIndex;
extern int allSizeCount;

namespace image {

// Stores b at allSizeIndex and advances it. The array must already hold that index: a store
// outside it throws (the array's invalid-argument error), which is how a builder that writes
// more than it measured is caught.
void Put(CByteArray* out, BYTE b);
// Stores a 16-bit value low byte first.
void PutWord(CByteArray* out, WORD w);
// Stores b at allSizeIndex, growing the array when needed, and advances the index.
void PutGrow(CByteArray* out, BYTE b);
void PutWordGrow(CByteArray* out, WORD w);

}  // namespace image

// The 16-bit sum of the bytes, as the checksum form of a frame carries it (high byte first).
WORD Sum16(const BYTE* p, size_t n);
