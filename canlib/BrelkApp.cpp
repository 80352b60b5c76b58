/*
 * Defines the one application object and runs waits on its device's clock.
 */
#include "canlib/BrelkApp.h"

#include "platform/comm/SteadyWait.h"

CBrelkApp theBrelkApp;

void BusyWaitMilliseconds(unsigned n) {
    theBrelkApp.m_device.Wait().WaitMilliseconds(n);
}
