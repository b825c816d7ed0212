// demomain.cpp - the demo host: loads VELMORAK.DLL, shows the demo dialog and pumps its
// messages. With --script [folder] it also drives the dialog itself and reports the outcome.
#include "demo.h"
#include "demoscript.h"

#include <string>

namespace {

const char kScriptSwitch[] = "--script";
const char kCaption[] = "Spin button demo";
const int kExitPassed = 0;
const int kExitFailed = 1;
const int kExitNoDll = 2;

// Without a console the report still reaches a terminal that started the program under Wine.
void Report(DWORD idStd, const std::string& text)
{
    const HANDLE hOut = GetStdHandle(idStd);
    if (hOut != NULL && hOut != INVALID_HANDLE_VALUE) {
        DWORD cbWritten = 0;
        WriteFile(hOut, text.data(), static_cast<DWORD>(text.size()), &cbWritten, NULL);
    }
}

// "--script" and an optional folder, quoted or not.
BOOL ParseScriptSwitch(LPCSTR pszCmdLine, std::string* pFolder)
{
    std::string args = pszCmdLine;
    const size_t cchSwitch = sizeof(kScriptSwitch) - 1;
    if (args.compare(0, cchSwitch, kScriptSwitch) != 0) {
        return FALSE;
    }
    std::string folder = args.substr(cchSwitch);
    const size_t iFirst = folder.find_first_not_of(" \t\"");
    const size_t iLast = folder.find_last_not_of(" \t\"");
    *pFolder = iFirst == std::string::npos ? std::string() : folder.substr(iFirst, iLast - iFirst + 1);
    return TRUE;
}

void PumpDialog(HWND hwndDlg)
{
    MSG msg;
    while (IsWindow(hwndDlg) && GetMessageA(&msg, NULL, 0, 0) > 0) {
        if (!IsDialogMessageA(hwndDlg, &msg)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }
}

int RunScripted(HWND hwndDlg, const std::string& folder)
{
    DEMOSCRIPT script = {hwndDlg, folder, std::string(), std::string(), std::string(), FALSE};
    SetForegroundWindow(hwndDlg);
    const HANDLE hThread = CreateThread(NULL, 0, RunDemoScript, &script, 0, NULL);
    if (hThread == NULL) {
        DestroyWindow(hwndDlg);
        Report(STD_ERROR_HANDLE, "demo: no thread for the scripted use\n");
        return kExitFailed;
    }
    PumpDialog(hwndDlg);
    WaitForSingleObject(hThread, INFINITE);
    CloseHandle(hThread);
    Report(STD_OUTPUT_HANDLE, "demo: screenshot " + script.screenshot + "\ndemo: notification log " +
                                  script.logFile + "\ndemo: what a screen reader reads " + script.accessFile + "\n");
    if (!script.fPassed) {
        Report(STD_ERROR_HANDLE, "demo: the scripted use did not give the expected values (see the log)\n");
        return kExitFailed;
    }
    Report(STD_OUTPUT_HANDLE, "demo: the scripted use gave the expected values\n");
    return kExitPassed;
}

} // namespace

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE, LPSTR pszCmdLine, int)
{
    std::string folder;
    const BOOL fScript = ParseScriptSwitch(pszCmdLine, &folder);
    // Loading the DLL registers the control's class, which the dialog template names.
    const HMODULE hmodSpin = LoadLibraryA("VELMORAK.DLL");
    if (hmodSpin == NULL) {
        Report(STD_ERROR_HANDLE, "demo: VELMORAK.DLL could not be loaded\n");
        if (!fScript) {
            MessageBoxA(NULL, "VELMORAK.DLL could not be loaded: it belongs beside the demo.", kCaption,
                        MB_ICONERROR | MB_OK);
        }
        return kExitNoDll;
    }
    const HWND hwndDlg = CreateDemoDialog(hInstance);
    int exitCode = kExitFailed;
    if (hwndDlg == NULL) {
        Report(STD_ERROR_HANDLE, "demo: the dialog could not be created\n");
    } else if (fScript) {
        exitCode = RunScripted(hwndDlg, folder);
    } else {
        PumpDialog(hwndDlg);
        exitCode = kExitPassed;
    }
    FreeLibrary(hmodSpin);
    return exitCode;
}
