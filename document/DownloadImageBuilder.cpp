/*
 * Holds one global builder pointer without owning it; null until a builder is set.
 */
#include "document/DownloadImageBuilder.h"

namespace {
IDownloadImageBuilder* g_pImageBuilder = nullptr;
}  // namespace

void SetDownloadImageBuilder(IDownloadImageBuilder* pBuilder) {
    g_pImageBuilder = pBuilder;
}

IDownloadImageBuilder* GetDownloadImageBuilder() {
    return g_pImageBuilder;
}
