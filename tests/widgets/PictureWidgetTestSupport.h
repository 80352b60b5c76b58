#pragma once
// The button, animation, camera window and animation widget on real pages: pictures written
// into the test's folder, items placed into the pages' current lists.

#include <QImage>
#include <algorithm>
#include <memory>
#include <string>

#include "document/ItemArray.h"
#include "platform/gdi/DC.h"
#include "tests/widgets/BitmapTestSupport.h"
#include "widgets/ItemButton.h"
#include "widgets/ItemCartoon.h"

namespace widgettest {

using bmptest::Bytes;
using bmptest::Rec;

// What BuildCommand writes at a non-zero allSizeIndex, with its result.
struct Written {
    Bytes bytes;
    int result = 0;
};

inline Written AtIndex(CItemBase& item, int nPicForm) {
    constexpr int kStart = 3;
    CByteArray out;
    out.SetSize(kStart);
    allSizeIndex = kStart;
    Written w;
    // Room for what either length promises (items without picture data answer 0 to the
    // extended one).
    out.SetSize(kStart + std::max(item.GetCommandLengthEx(nPicForm), item.GetCommandLength()));
    w.result = item.BuildCommand(nPicForm, &out);
    w.bytes.assign(out.vec().begin() + kStart, out.vec().begin() + allSizeIndex);
    allSizeIndex = 0;
    return w;
}

// What BuildCommandVector writes from position 5, with its result; allSizeIndex must stay.
inline Bytes FromPosition(CItemBase& item, int nPicForm, std::pair<int, int>* pResult) {
    CByteArray out;
    out.SetSize(5 + item.GetCommandLengthEx(nPicForm));
    allSizeIndex = 77;
    *pResult = item.BuildCommandVector(nPicForm, &out, 5);
    const bool bIndexKept = allSizeIndex == 77;
    allSizeIndex = 0;
    if (!bIndexKept)
        return Bytes{0xEE};
    return Bytes(out.vec().begin() + 5, out.vec().begin() + 5 + pResult->first);
}

inline QImage White(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// The item drawn alone on a white canvas.
inline QImage Drawn(CItemBase& item, int w = 120, int h = 100) {
    QImage image = White(w, h);
    CDC dc{&image};
    item.Draw(&dc, item.m_pDoc);
    return image;
}

class PictureWidgetTest : public bmptest::BitmapItemTest {
protected:
    // Moves the item into the page's current list (the page owns it from then on).
    template <typename T>
    T* Place(CZarnDoc* pPage, std::unique_ptr<T> pItem) {
        pItem->m_pDoc = pPage;
        T* pRaw = pItem.get();
        pPage->GetCurrentList().Add(std::move(pItem));
        return pRaw;
    }
    // A 24-bit BMP of one colour (0xRRGGBB).
    std::string ColourBmp(const std::string& name, int w, int h, unsigned rgb) {
        const std::string path = m_dir.file(name);
        const COLORREF clr = RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
        EXPECT_TRUE(WriteFileBytes(path, Bmp24(w, h, [clr](int, int) { return clr; }).Bytes()));
        return path;
    }
};

}  // namespace widgettest
