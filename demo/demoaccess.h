// demoaccess.h - what a screen reader reads of the demo dialog's fields, read back through the
// system's accessibility API and written beside the screenshot.
#ifndef DEMOACCESS_H
#define DEMOACCESS_H

#include <windows.h>

#include <string>

// Called on a thread other than the dialog's, while the dialog's thread takes messages.
BOOL WriteAccessibilityReport(HWND hwndDlg, const std::string& path);

#endif // DEMOACCESS_H
