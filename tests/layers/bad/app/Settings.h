#pragma once
// A fixture of the layer check: the app layer reaching up into the page document.
#include "app/Other.h"
#include "document/ZarnDoc.h"
