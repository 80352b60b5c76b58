#pragma once
// One reset of the application object for the tests. Every test executable that links the
// application library runs ResetApplication before and after each test (a test event listener
// in AppReset.cpp, linked in by zarn_add_test), so that a test starts from the application object
// the program starts with, whatever ran before it. A fixture's SetUp sets what it needs on top.

// Deletes every object of the picture pool (an object standing in several entries once) and
// empties the pool. The pool is emptied first: a destructor sees no entry of what goes.
void FreePicturePool();

// Deletes the pool's objects, then puts every member of theApp back to its constructed value
// (the pool and the lists empty, the serial control new, no USB pipe) and clears the popup-menu
// targets. Open pages, the main frame and other objects the members point to are not owned by
// the application object: they are forgotten, not destroyed.
void ResetApplication();
