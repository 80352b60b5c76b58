// zarn_fontsample: draws texts from generated dot-matrix font files into a PNG, to look at the
// glyphs' quality and at how Chinese and Latin characters line up.
//
//   zarn_fontsample --dir FONTDIR --out FILE.png [--zoom N] [TEXT...]
//
// Each text (UTF-8) is drawn once per font size, every dot as an N × N block (default 2).

#include <QColor>
#include <QImage>
#include <QPainter>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "platform/core/Gbk.h"
#include "tools/fontgen/FontFileLayout.h"

namespace {

using fontgen::FontFileLayout;

// A file that cannot be opened gives an empty vector, the same as an empty file; main treats both
// as unreadable.
std::vector<uint8_t> ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

int main(int argc, char** argv) {
    std::string dir, out;
    int zoom = 2;
    std::vector<std::string> texts;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--dir" && i + 1 < argc) {
            dir = argv[++i];
        } else if (arg == "--out" && i + 1 < argc) {
            out = argv[++i];
        } else if (arg == "--zoom" && i + 1 < argc) {
            // atoi returns 0 for text that is no number, and the lower bound of 1 then keeps a dot
            // at least one pixel wide.
            zoom = std::max(1, std::atoi(argv[++i]));
        } else {
            texts.push_back(arg);
        }
    }
    if (dir.empty() || out.empty()) {
        std::fprintf(stderr,
                     "usage: zarn_fontsample --dir FONTDIR --out FILE.png [--zoom N] "
                     "[TEXT...]\n");
        return 2;
    }
    if (texts.empty()) {
        texts = {"液晶屏 Zarn 123", "温度：25.6℃ Ag(x)=[y]", "设置 返回 确定 ←→ №①"};
    }

    // Loaded before anything is drawn and keyed by layout name, which is how the drawing loop
    // finds a record's bytes again.
    std::map<std::string, std::vector<uint8_t>> files;
    for (const FontFileLayout& layout : fontgen::kFontFiles) {
        files[layout.name] = ReadAll(dir + "/" + layout.name);
        if (files[layout.name].empty()) {
            std::fprintf(stderr, "zarn_fontsample: cannot read %s/%s\n", dir.c_str(), layout.name);
            return 1;
        }
    }

    // One line per (size, text): hzk and ASC of the same height side by side.
    const int margin = 4 * zoom;
    struct Line {
        const FontFileLayout* hzk;
        const FontFileLayout* asc;
        std::string gbk;
    };
    std::vector<Line> lines;
    int width = 0, height = margin;
    for (int size = 0; size < 3; ++size) {
        for (const std::string& text : texts) {
            // Relies on the order of kFontFiles: three hzk entries, then three ASC entries of the
            // same heights. Size 1 pairs hzk24 with ASC24; reordering the table would mix heights
            // within a line.
            Line line{&fontgen::kFontFiles[size], &fontgen::kFontFiles[size + 3],
                      gbk::FromUtf8Lossy(text)};
            int dots = 0;
            for (size_t i = 0; i < line.gbk.size(); ++i) {
                // A lead byte in last place has no partner and counts as a single byte. The
                // drawing loop repeats this test, and the two must agree or the measured width no
                // longer matches what is drawn.
                bool dbcs =
                    gbk::IsLeadByte(static_cast<uint8_t>(line.gbk[i])) && i + 1 < line.gbk.size();
                dots += dbcs ? line.hzk->width : line.asc->width;
                if (dbcs)
                    ++i;
            }
            // One Chinese and two Latin characters at 16 rows are 16 + 8 + 8 = 32 dots; with zoom
            // 2 and margin 8 that makes 32 × 2 + 16 = 80 pixels.
            width = std::max(width, dots * zoom + 2 * margin);
            height += line.hzk->height * zoom + margin;
            lines.push_back(std::move(line));
        }
    }

    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(0xC8, 0xDC, 0xB4));  // a backlit LCD's green
    QPainter painter(&image);
    const QColor ink(0x10, 0x20, 0x10);
    int y = margin;
    for (const Line& line : lines) {
        int x = margin;
        for (size_t i = 0; i < line.gbk.size(); ++i) {
            uint8_t first = static_cast<uint8_t>(line.gbk[i]);
            bool dbcs = gbk::IsLeadByte(first) && i + 1 < line.gbk.size();
            const FontFileLayout& layout = dbcs ? *line.hzk : *line.asc;
            size_t index = first;
            // The increment consumes the second byte, so the pair is drawn as one character. B0A1
            // gives 0x1001 after the subtraction, hence record 15 × 94 + 0 = 1410.
            if (dbcs)
                index = fontgen::GbRecordIndex(first, static_cast<uint8_t>(line.gbk[++i]));
            const std::vector<uint8_t>& file = files[layout.name];
            size_t offset = index * static_cast<size_t>(layout.recordSize);
            // An index past the end of the file draws nothing, yet x still advances and leaves a
            // blank cell. Code 8140, for example, folds to record 21121, while a full hzk file
            // holds 8178.
            if (offset + static_cast<size_t>(layout.recordSize) <= file.size()) {
                std::span<const uint8_t> record(file.data() + offset,
                                                static_cast<size_t>(layout.recordSize));
                for (int r = 0; r < layout.height; ++r) {
                    for (int c = 0; c < layout.width; ++c) {
                        if (fontgen::RecordDot(layout, record, c, r)) {
                            painter.fillRect(x + c * zoom, y + r * zoom, zoom, zoom, ink);
                        }
                    }
                }
            }
            x += layout.width * zoom;
        }
        y += line.hzk->height * zoom + margin;
    }
    // The painter has to finish with the image before it is saved.
    painter.end();
    if (!image.save(QString::fromStdString(out), "PNG")) {
        std::fprintf(stderr, "zarn_fontsample: cannot write %s\n", out.c_str());
        return 1;
    }
    return 0;
}
