/*
 * Maps a device type to one of three transports, which are built on this object and share its
 * state. The wait clock and the USB library can each be replaced from outside; otherwise the real
 * ones serve.
 */
#include "canlib/AdapterDevice.h"

#include <cstdlib>

#include "canlib/Brelk.h"
#include "platform/comm/LibUsbDeviceLibrary.h"
#include "platform/comm/SteadyWait.h"

CAdapterDevice::CAdapterDevice()
    : m_serial(*this), m_usb(*this), m_udp(*this), m_pWait(&SteadyWait::System()) {}

CAdapterDevice::~CAdapterDevice() {
    // Closes here because the body runs before m_pOwnUsbLibrary, declared last, is destroyed.
    CloseAll();
}

CAdapterTransport* CAdapterDevice::TransportOf(std::uint32_t nDeviceType) {
    switch (nDeviceType) {
        case BRELK_DEVICE_SERIAL:
            return &m_serial;
        case BRELK_DEVICE_USB:
        case BRELK_DEVICE_USB_CHANNEL:
            return &m_usb;
        case BRELK_DEVICE_UDP:
            return &m_udp;
        default:
            return nullptr;
    }
}

void CAdapterDevice::CloseAll() {
    m_serial.Close();
    m_usb.Close();
    m_udp.Close();
    m_bOpen = false;
}

void CAdapterDevice::SetWait(SteadyWait* pWait) {
    m_pWait = pWait ? pWait : &SteadyWait::System();
}

UsbDeviceLibrary& CAdapterDevice::UsbLibrary() {
    if (m_pUsbLibrary) {
        return *m_pUsbLibrary;
    }
    // BRELK_USB_IDS is read only when the own library is made, so later changes to it have no
    // effect.
    if (!m_pOwnUsbLibrary) {
        const char* pszIds = std::getenv("BRELK_USB_IDS");
        m_pOwnUsbLibrary = std::make_unique<LibUsbDeviceLibrary>(
            LibUsbDeviceLibrary::ParseIds(pszIds ? pszIds : ""));
    }
    return *m_pOwnUsbLibrary;
}

void CAdapterDevice::SetUsbLibrary(UsbDeviceLibrary* pLibrary) {
    m_pUsbLibrary = pLibrary;
}
