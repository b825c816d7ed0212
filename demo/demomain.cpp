// demomain.cpp - the demo host: loads VELMORAK.DLL, shows the demo dialog and pumps its
// messages. With --script [folder] it also drives the dialog itself and reports the outcome.
#include "demo.h"
#include "demolook.h"
#include "demoscript.h"

#include <string>

namespace {

const char kScriptSwitch[] = "--script";
const char kHighContrastSwitch[] = "--high-contrast";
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

// The command line: "--script" and an optional folder, quoted or not, after "--high-contrast"
// when the demo is to be shown in the high-contrast black scheme.
struct DEMOARGS {
    BOOL fScript;
    BOOL fHighContrast; // the high-contrast black scheme, for the demo's own session
    std::string folder;
};

BOOL TakeSwitch(std::string* pArgs, const char* pszSwitch)
{
    const size_t iFirst = pArgs->find_first_not_of(" \t");
    const std::string rest = iFirst == std::string::npos ? std::string() : pArgs->substr(iFirst);
    const size_t cch = lstrlenA(pszSwitch);
    if (rest.compare(0, cch, pszSwitch) != 0 || (rest.size() > cch && rest[cch] != ' ' && rest[cch] != '\t')) {
        return FALSE;
    }
    *pArgs = rest.substr(cch);
    return TRUE;
}

DEMOARGS ParseArgs(LPCSTR pszCmdLine)
{
    DEMOARGS args = {FALSE, FALSE, std::string()};
    std::string rest = pszCmdLine;
    args.fHighContrast = TakeSwitch(&rest, kHighContrastSwitch);
    if (!TakeSwitch(&rest, kScriptSwitch)) {
        return args;
    }
    args.fScript = TRUE;
    const size_t iFirst = rest.find_first_not_of(" \t\"");
    const size_t iLast = rest.find_last_not_of(" \t\"");
    args.folder = iFirst == std::string::npos ? std::string() : rest.substr(iFirst, iLast - iFirst + 1);
    return args;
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

int RunScripted(HWND hwndDlg, const DEMOARGS& args)
{
    // The picture is named after the look it shows.
    const char* pszPicture = args.fHighContrast ? "demo-screenshot-highcontrast.png"
                             : DemoIsThemed()   ? "demo-screenshot.png"
                                                : "demo-screenshot-classic.png";
    DEMOSCRIPT script = {hwndDlg, args.folder, std::string(), std::string(), std::string(), FALSE, pszPicture};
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
    const DEMOARGS args = ParseArgs(pszCmdLine);
    // Loading the DLL registers the control's class, which the dialog template names.
    const HMODULE hmodSpin = LoadLibraryA("VELMORAK.DLL");
    if (hmodSpin == NULL) {
        Report(STD_ERROR_HANDLE, "demo: VELMORAK.DLL could not be loaded\n");
        if (!args.fScript) {
            MessageBoxA(NULL, "VELMORAK.DLL could not be loaded: it belongs beside the demo.", kCaption,
                        MB_ICONERROR | MB_OK);
        }
        return kExitNoDll;
    }
    DEMOLOOK look;
    if (!BeginDemoLook(args.fHighContrast, &look)) {
        Report(STD_ERROR_HANDLE, "demo: the high-contrast scheme could not be set\n");
        FreeLibrary(hmodSpin);
        return kExitFailed;
    }
    const HWND hwndDlg = CreateDemoDialog(hInstance);
    int exitCode = kExitFailed;
    if (hwndDlg == NULL) {
        Report(STD_ERROR_HANDLE, "demo: the dialog could not be created\n");
    } else if (args.fScript) {
        exitCode = RunScripted(hwndDlg, args);
    } else {
        PumpDialog(hwndDlg);
        exitCode = kExitPassed;
    }
    EndDemoLook(&look);
    FreeLibrary(hmodSpin);
    return exitCode;
}
