#pragma once
// Whether a picture file's data can hold the picture its headers declare, found from its bytes
// alone, before any decoder allocates that picture. Qt's readers of these formats take a file
// whose data runs out and make up the rest, at the cost of the whole declared picture: a few
// bytes that declare 8192 x 8192 pixels would take a quarter gigabyte and seconds.

#include <QString>

namespace gdi {

// True for a file that holds less than it declares:
// - a BMP shorter than its headers say (file size, pixel offset, information header, pixel rows,
//   the image size of compressed pixels), or whose runs (RLE4, RLE8) end before its last row;
// - a GIF whose first image's codes end, or whose bytes do, before its pixels are all there.
// False for files of other formats: their readers refuse data that runs out themselves, or are
// caught asking for bytes past its end (see CDibPicture::ReadPng).
bool HoldsLessThanItDeclares(const QString& path);

}  // namespace gdi
