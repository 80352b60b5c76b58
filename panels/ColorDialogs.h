#pragma once
// The modal colour pickers, reached through one replaceable interface like the prompt and the
// file chooser: the windows install dialogs that show them, tests install a script. Without
// one every picker is cancelled.

class CChangeClrDlg;
class CColorSelectDlg;

class IColorDialogs {
public:
    virtual ~IColorDialogs() = default;
    // Shows the picker modally over its model; IDOK or IDCANCEL.
    virtual int RunChangeClr(CChangeClrDlg& dlg) = 0;
    virtual int RunColorSelect(CColorSelectDlg& dlg) = 0;
};

// Installs the dialogs (null: none) and returns the previous ones.
IColorDialogs* SetColorDialogs(IColorDialogs* pDialogs);
IColorDialogs* GetColorDialogs();
