#pragma once

// Names every stored picture class so that static linking keeps its registration; call once
// before reading a page file.
void RegisterPictureClasses();
