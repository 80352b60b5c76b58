#!/bin/sh
# The library's dynamic symbol table must hold the VCI_ exports and nothing else defined by us.
set -eu
lib="$1"
expected="VCI_ClearBuffer
VCI_CloseDevice
VCI_FindQvUsbDevice
VCI_GetReceiveNum
VCI_GetReference
VCI_InitCAN
VCI_OpenDevice
VCI_ReadBoardInfo
VCI_ReadCANStatus
VCI_ReadErrInfo
VCI_Receive
VCI_ResetCAN
VCI_ResumeConfig
VCI_SetReference
VCI_StartCAN
VCI_Transmit
VCI_WriteBoardInfo"
actual=$(nm -D --defined-only "$lib" | awk '{ print $NF }' | sed 's/@.*//' | LC_ALL=C sort)
if [ "$actual" != "$expected" ]; then
  echo "exported symbols differ from the interface:"
  printf '%s\n' "$expected" > "${TMPDIR:-/tmp}/brelk-expected.$$"
  printf '%s\n' "$actual" | diff "${TMPDIR:-/tmp}/brelk-expected.$$" - || true
  rm -f "${TMPDIR:-/tmp}/brelk-expected.$$"
  exit 1
fi
echo "exports: $(printf '%s\n' "$actual" | wc -l) VCI_ functions, nothing else"
