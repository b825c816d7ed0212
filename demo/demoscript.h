// demoscript.h - the demo's scripted use, for machines where nobody watches: real input into
// the dialog from a second thread, then a screenshot, the notification log and a verdict.
#ifndef DEMOSCRIPT_H
#define DEMOSCRIPT_H

#include <windows.h>

#include <string>

struct DEMOSCRIPT {
    HWND        hwndDlg;
    std::string folder;      // where the screenshot and the log go ("" for the current folder)
    std::string screenshot;  // the full paths written, once done
    std::string logFile;
    std::string accessFile;  // what a screen reader reads of each field
    BOOL        fPassed;     // every field holds what the scripted use should have produced
    std::string screenshotName; // the picture's file name, after the look it shows
};

// Runs on its own thread while the dialog's thread pumps messages; closes the dialog at the end.
DWORD WINAPI RunDemoScript(LPVOID pvScript);

#endif // DEMOSCRIPT_H
