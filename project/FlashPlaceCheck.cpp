/*
 * Answers each overlap question with a model built for that call, so no result carries over from
 * an earlier check.
 */
#include "project/FlashPlaceCheck.h"

#include "project/PageManageModel.h"
#include "project/PartBmpManageModel.h"

BOOL CFlashPlaceCheck::PageAreaOverlaps() {
    CPageManageModel model;
    model.m_rcMap = CRect(0, 0, CPageManageModel::kMapPixels, CPageManageModel::kMapPixels);
    return model.AreaOverlaps();
}

int CFlashPlaceCheck::PartBmpOverlapBlock() {
    CPartBmpManageModel model;
    // The model is initialised before it is asked for an overlap.
    model.OnInitDialog();
    return model.OverlapBlock();
}
