#pragma once

// The application object; filled in by the foundation work.
class CZarnApp {
public:
    CZarnApp();
};

extern CZarnApp theApp;
