/*
 * Holds one global interface pointer; setting it swaps the pointer and deletes nothing.
 */
#include "items/PoolPictures.h"

namespace {

IPoolPictures* g_pPictures = nullptr;

}  // namespace

IPoolPictures* SetPoolPictures(IPoolPictures* pPictures) {
    IPoolPictures* previous = g_pPictures;
    g_pPictures = pPictures;
    return previous;
}

IPoolPictures* GetPoolPictures() {
    return g_pPictures;
}
