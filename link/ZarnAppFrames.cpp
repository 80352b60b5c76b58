#include "app/ZarnApp.h"
#include "link/CmdFrame.h"

void CZarnApp::AppendEscZFrame(CByteArray* pImage) {
    // Always the checksum form: 1B 7A 01 m, then 0x96 + m high byte first.
    CmdFrame(CMD_SHOW_MODE, CmdFrame::Form::Checksum, {LOBYTE(m_iShowMode)}).PutAt(pImage);
}
