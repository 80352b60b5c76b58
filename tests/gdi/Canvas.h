#pragma once
// A white image with a device context over it, and a text picture of its pixels for
// comparisons: one string per row, '#' where the pixel has the asked colour, '.' elsewhere.

#include <QImage>
#include <string>
#include <vector>

#include "platform/core/Colour.h"
#include "platform/gdi/DC.h"

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

struct Canvas {
    explicit Canvas(int w = 24, int h = 16) : image(w, h, QImage::Format_RGB32), dc(&image) {
        image.fill(0xFFFFFFFFu);
    }

    // Rows of the whole image.
    std::vector<std::string> Art(COLORREF c) const {
        return Art(c, 0, 0, image.width(), image.height());
    }
    std::vector<std::string> Art(COLORREF c, int x0, int y0, int w, int h) const {
        std::vector<std::string> rows;
        for (int y = y0; y < y0 + h; ++y) {
            std::string row;
            for (int x = x0; x < x0 + w; ++x) {
                row += dc.GetPixel(x, y) == c ? '#' : '.';
            }
            rows.push_back(row);
        }
        return rows;
    }
    // Pixels of colour c.
    int Count(COLORREF c) const {
        int n = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                n += dc.GetPixel(x, y) == c ? 1 : 0;
            }
        }
        return n;
    }
    // Bounding box (l, t, r, b; right and bottom outside) of the pixels of colour c.
    CRect Box(COLORREF c) const {
        CRect box(image.width(), image.height(), -1, -1);
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (dc.GetPixel(x, y) == c) {
                    box.left = std::min<int>(box.left, x);
                    box.top = std::min<int>(box.top, y);
                    box.right = std::max<int>(box.right, x + 1);
                    box.bottom = std::max<int>(box.bottom, y + 1);
                }
            }
        }
        return box;
    }

    QImage image;
    CDC dc;
};
