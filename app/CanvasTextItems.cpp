/*
 * Holds one unowned pointer; setting it hands back the previous one.
 */
#include "app/CanvasTextItems.h"

#include <utility>

namespace {

ICanvasTextItems* g_pText = nullptr;

}  // namespace

ICanvasTextItems* SetCanvasTextItems(ICanvasTextItems* pText) {
    return std::exchange(g_pText, pText);
}

ICanvasTextItems* GetCanvasTextItems() {
    return g_pText;
}
