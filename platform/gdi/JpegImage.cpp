/*
 * Turns JPEG bytes into a QImage and back, and draws the result through a device context. libjpeg
 * reports errors through callbacks, so OnError jumps back to the setjmp of the function at work,
 * which destroys the codec state and returns a failure. DecodeFile hands the file's bytes to
 * Decode, which drops the old picture first and takes over the new one only when DecodeRaw has
 * finished. Warnings count as errors when decoding, not when encoding.
 */
#include "platform/gdi/JpegImage.h"

// clang-format off
#include <cstdio>
#include <jpeglib.h>
// clang-format on
#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/gdi/DC.h"
#include "platform/gdi/Dib.h"

namespace {

// pub has to stay the first member: libjpeg keeps a pointer to it, and OnError casts that pointer
// back to the whole struct.
struct ErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// libjpeg's default handler ends the process; we return to the caller instead.
[[noreturn]] void OnError(j_common_ptr cinfo) {
    auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, err->message);
    std::longjmp(err->jump, 1);
}

// Warnings (a file cut short, damaged data) would leave grey or garbage rows: refuse them too.
void OnMessage(j_common_ptr cinfo, int level) {
    // libjpeg passes -1 for a warning and 0 or more for trace messages, which are dropped.
    if (level < 0)
        OnError(cinfo);
}

}  // namespace

CJpegImage::CJpegImage(const QImage& image)
    : m_image(image.convertToFormat(QImage::Format_RGB32)) {}

CJpegImage::Status CJpegImage::DecodeFile(const char* utf8Path) {
    m_image = QImage();
    std::ifstream in(utf8Path, std::ios::binary);
    if (!in) {
        m_strError = "cannot open";
        return Status::CannotOpen;
    }
    // The extra parentheses keep this from being parsed as a function declaration. An empty file
    // gives no bytes, which Decode refuses.
    const std::vector<BYTE> bytes((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
    return Decode(bytes.data(), bytes.size());
}

namespace {

enum class DecodeResult { Ok, Damaged, TooLarge };

// Decodes into *pImage. libjpeg leaves this frame by longjmp on an error, so nothing here has a
// destructor and nothing that is read after the jump changes after setjmp.
DecodeResult DecodeRaw(const BYTE* pData, size_t nData, QImage* pImage, char* pszMessage) {
    jpeg_decompress_struct cinfo{};
    ErrorManager err{};
    cinfo.err = jpeg_std_error(&err.pub);
    err.pub.error_exit = OnError;
    err.pub.emit_message = OnMessage;
    // Gives 0 when first passed and 1 after a jump from OnError. It has to come before
    // jpeg_create_decompress, which can already report an error.
    if (setjmp(err.jump)) {
        std::memcpy(pszMessage, err.message, JMSG_LENGTH_MAX);
        jpeg_destroy_decompress(&cinfo);
        return DecodeResult::Damaged;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, pData, static_cast<unsigned long>(nData));
    jpeg_read_header(&cinfo, TRUE);
    // Set after jpeg_read_header, which puts in its own default. On a little-endian machine this
    // is the byte order of Format_RGB32, so rows can be decoded straight into the QImage.
    cinfo.out_color_space = JCS_EXT_BGRX;
    // Works out the output size without starting to decode, so an oversized picture is refused
    // before its pixels are allocated.
    jpeg_calc_output_dimensions(&cinfo);
    const long long w = cinfo.output_width;
    const long long h = cinfo.output_height;
    // The sides are long long so that their product cannot wrap: 50000 x 50000 is 2.5 billion,
    // beyond a 32-bit int.
    if (w <= 0 || h <= 0 || w > gdi::kMaxBitmapSide || h > gdi::kMaxBitmapSide ||
        w * h > gdi::kMaxBitmapPixels) {
        jpeg_destroy_decompress(&cinfo);
        return DecodeResult::TooLarge;
    }
    *pImage = QImage(static_cast<int>(w), static_cast<int>(h), QImage::Format_RGB32);
    // A null image here means the allocation failed, which is reported as too large.
    if (pImage->isNull()) {
        jpeg_destroy_decompress(&cinfo);
        return DecodeResult::TooLarge;
    }
    jpeg_start_decompress(&cinfo);
    // jpeg_read_scanlines advances output_scanline. If the data runs out, the memory source gives
    // a warning, and OnMessage turns it into an error.
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = pImage->scanLine(static_cast<int>(cinfo.output_scanline));
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    // Reads on to the end marker, so a file that lacks it still fails here, after its last row.
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return DecodeResult::Ok;
}

}  // namespace

CJpegImage::Status CJpegImage::Decode(const BYTE* pData, size_t nData) {
    m_image = QImage();
    m_strError.clear();
    if (pData == nullptr || nData == 0) {
        m_strError = "empty file";
        return Status::Damaged;
    }
    // After an error this may hold some decoded rows; it is discarded and m_image stays null.
    QImage image;
    char message[JMSG_LENGTH_MAX] = {};
    switch (DecodeRaw(pData, nData, &image, message)) {
        case DecodeResult::Ok:
            m_image = std::move(image);
            return Status::Ok;
        case DecodeResult::TooLarge:
            m_strError = "picture too large";
            return Status::TooLarge;
        case DecodeResult::Damaged:
            break;
    }
    m_strError = message;
    return Status::Damaged;
}

bool CJpegImage::Encode(std::vector<BYTE>* pOut, int nQuality) const {
    pOut->clear();
    if (m_image.isNull())
        return false;
    const QImage image = m_image.convertToFormat(QImage::Format_RGB32);
    jpeg_compress_struct cinfo{};
    ErrorManager err{};
    cinfo.err = jpeg_std_error(&err.pub);
    err.pub.error_exit = OnError;
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    if (setjmp(err.jump)) {
        jpeg_destroy_compress(&cinfo);
        std::free(buffer);
        return false;
    }
    jpeg_create_compress(&cinfo);
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = static_cast<JDIMENSION>(image.width());
    cinfo.image_height = static_cast<JDIMENSION>(image.height());
    // Four components match JCS_EXT_BGRX. Both must be set before jpeg_set_defaults, which chooses
    // the file's colour space from the input's.
    cinfo.input_components = 4;
    cinfo.in_color_space = JCS_EXT_BGRX;
    jpeg_set_defaults(&cinfo);
    // Comes after jpeg_set_defaults, which would reset the tables. TRUE keeps table entries within
    // 255, as baseline JPEG requires at low qualities too.
    jpeg_set_quality(&cinfo, nQuality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        // libjpeg's row type is not const, although compression just reads the row; constScanLine
        // avoids a deep copy of shared pixels.
        JSAMPROW row =
            const_cast<uchar*>(image.constScanLine(static_cast<int>(cinfo.next_scanline)));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    // The buffer and size are final once jpeg_finish_compress has run, so the copy waits until
    // then.
    pOut->assign(buffer, buffer + size);
    std::free(buffer);
    return true;
}

void CJpegImage::Draw(CDC* pDC, const CRect& rc) const {
    if (pDC == nullptr || m_image.isNull())
        return;
    // The context takes a mutable image, which m_image is not in a const method. Copying a QImage
    // shares its pixels, so this costs little.
    QImage source = m_image;
    CDC src(&source);
    pDC->StretchBlt(rc.left, rc.top, rc.Width(), rc.Height(), &src, 0, 0, m_image.width(),
                    m_image.height(), SRCCOPY);
}
