#include "app/ZarnApp.h"

// The program's one application object.
CZarnApp theApp;
