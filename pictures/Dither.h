#pragma once
// Floyd-Steinberg error diffusion to the panel's 16-bit (RGB565) and 18-bit (6-6-6) formats.
//
// The arithmetic is part of the output format: the same picture gives the same bytes on every
// build. Per channel value v (0-255) of the pixel at column x:
//   t = v + (int)(carry + cur[x]) >> 4        float sum, truncated toward zero, arithmetic shift
//   s = (float)(t * (max / 255.0))            in double, rounded to float; max 31 or 63
//   q = s <= 0 ? 0 : s >= max ? max : (int)s
//   e = (float)(t - q * (255.0 / max))        in double, rounded to float
//   next[x+1] = e;  next[x-1] += 3e;  next[x] += 5e;  carry = 7e   (float)
// Two error rows of w + 2 entries (columns -1..w); before each row entries -1 and 0 of the next
// row and the carries are cleared. Rows run top to bottom, each left to right.
// Dither.cpp is compiled without contraction of multiply-adds and with SSE arithmetic so that no
// intermediate keeps more precision than stated. The work is done in vectors of the widest
// instruction set the processor has; every set gives the same bytes.

#include <cstddef>

#include "platform/core/WinTypes.h"

namespace dither {

// w * h colours from src to 2 bytes each: the word red << 11 | green << 5 | blue, low byte first.
void To565(const COLORREF* src, int w, int h, BYTE* out);

// w * h colours from src to blue << 2, green << 2, red << 2, followed by the pixel's byte of alpha
// when alpha is not null (3 or 4 bytes per pixel).
void To666(const COLORREF* src, int w, int h, const BYTE* alpha, BYTE* out);

// The instruction sets the conversions can use. To565 and To666 use the best one available;
// the With forms take one (an unavailable set falls back to the baseline), for tests.
enum class Isa { Baseline, Avx2 };
bool IsaAvailable(Isa isa);
void To565With(Isa isa, const COLORREF* src, int w, int h, BYTE* out);
void To666With(Isa isa, const COLORREF* src, int w, int h, const BYTE* alpha, BYTE* out);

}  // namespace dither
