#include "app/ZarnApp.h"
#include "canlib/Brelk.h"
#include "platform/core/Prompt.h"

int CZarnApp::FindCanDevice() {
    // Only the count: the library writes no adapter strings when given no record.
    if (VCI_FindQvUsbDevice(nullptr) <= 0) {
        AfxMessageBox(u8"没找到USB-CAN液晶屏设备");
        return 0;
    }
    return 1;
}
