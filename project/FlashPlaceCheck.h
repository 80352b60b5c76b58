#pragma once
// The project dialog's flash checks without its window, for the commands that write the
// project to the display from elsewhere (the toolbar's "下载画面工程到显示屏"): the page area
// and the partial-bitmap area are worked out by the two tabs' models from the open pages and
// the picture pool, exactly as the dialog's tabs work them out. There is no order list and
// there are no buttons.

#include "link/ProjSettingDlg.h"

class CFlashPlaceCheck : public IProjSettingView {
public:
    BOOL PageAreaOverlaps() override;
    int PartBmpOverlapBlock() override;
    void GetOrderPageNames(CStringArray& /*arrNames*/) const override {}
    void EnableDownloadButtons(BOOL /*bEnable*/) override {}
    void RefreshControls() override {}
};
