#include "app/ZarnApp.h"

CZarnApp::CZarnApp() = default;

CZarnApp theApp;
