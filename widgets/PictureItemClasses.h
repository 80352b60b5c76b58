#pragma once

// Names every stored picture item class so that static linking keeps its registration; call
// once before reading a page file (with RegisterItemClasses and RegisterPictureClasses).
void RegisterPictureItemClasses();
