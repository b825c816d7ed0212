// demo.h - the demo dialog as its programs use it: the demo itself and its test create it,
// read its fields and take its picture.
#ifndef DEMO_H
#define DEMO_H

#include <windows.h>

#include <string>

// The modeless demo dialog from the template IDD_DEMO in hInstance's resources. The DLL must
// be loaded first. The dialog destroys itself on Close; NULL when it cannot be created.
HWND CreateDemoDialog(HINSTANCE hInstance);

// One field read with SPM_GETVALUE, as the Read values button reads it.
struct DEMOFIELD {
    BOOL fTaken;      // the text was a list string or an in-range number
    int  nValue;      // the typed number, else the value (the item index in list mode)
    char szText[64];  // the edit's text after the reading
};

BOOL ReadDemoField(HWND hwndDlg, int id, DEMOFIELD* pField);

// What the Read values button shows: every field as read.
std::string DescribeDemoValues(HWND hwndDlg);

// The doubling and halving of the host-stepped field, within nMin..nMax.
int DoubleOrHalve(int nValue, BOOL fUp, int nMin, int nMax);

// Writes a file whole, replacing one of the same name.
BOOL WriteWholeFile(LPCSTR pszPath, const void* pvData, DWORD cbData);

// Copies the window's client area as it is on the screen into a PNG file.
BOOL WriteWindowPng(HWND hwnd, LPCSTR pszPath);

#endif // DEMO_H
