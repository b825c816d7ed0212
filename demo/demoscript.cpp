// demoscript.cpp - the scripted use of the demo dialog. The input is real (SendInput), so it
// goes through the dialog manager, the edit's filter and the arrows' capture as a user's would;
// it comes from a thread of its own because a held arrow keeps the dialog's thread stepping
// until the button-up arrives in its queue.
#include "demoscript.h"

#include "demo.h"
#include "demoaccess.h"
#include "demoids.h"

#include <cstdio>
#include <vector>

namespace {

const DWORD kSettleMs = 80;     // for the dialog's thread to handle one piece of input
const DWORD kHoldMs = 700;      // an arrow held this long repeats (the delay is 250 ms)
const DWORD kAfterHoldMs = 400; // the release, and the repaint of every step's text
const DWORD kFocusWaitMs = 3000;
const char kLogName[] = "demo-log.txt";
const char kAccessName[] = "demo-accessibility.txt";

struct EXPECTEDTEXT {
    int id;
    const char* pszText;
    const char* pszWhy;
};

// What the steps below leave in the fields.
const EXPECTEDTEXT kExpected[] = {
    {IDC_HOURS, "3", "3 typed over 10, taken in when Tab left the field"},
    {IDC_MINUTES, "06", "stepped from 05 by the shared AM/PM arrows"},
    {IDC_SECONDS, "07", "stepped by the shared arrows, then 7 typed and filled to two places"},
    {IDC_AMPM, "PM", "its own up arrow, once the focus was its own"},
    {IDC_MONTH, "March", "march typed, taken in as the list holds it"},
    {IDC_BLOCK, "32", "16 doubled twice by the dialog on SPN_UP, halved on SPN_DOWN"},
    {IDC_GREEKMONTH, "Απρίλιος", "μάρτιος pasted, taken in as the list holds it, then stepped up by the key"},
};
const int kCounterAfterHold = 4; // one click, the press of the hold and at least one repeat

void Settle(DWORD ms = kSettleMs)
{
    Sleep(ms);
}

void Key(WORD vk, BOOL fDown)
{
    INPUT in = {};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = vk;
    in.ki.wScan = static_cast<WORD>(MapVirtualKeyA(vk, MAPVK_VK_TO_VSC));
    in.ki.dwFlags = fDown ? 0 : KEYEVENTF_KEYUP;
    SendInput(1, &in, sizeof(in));
    Settle();
}

void PressKey(WORD vk)
{
    Key(vk, TRUE);
    Key(vk, FALSE);
}

void PressWithShift(WORD vk)
{
    Key(VK_SHIFT, TRUE);
    PressKey(vk);
    Key(VK_SHIFT, FALSE);
}

// Text outside the keyboard's own code page comes through the clipboard: Wine gives an ANSI
// window its typed characters in that code page, which has no Greek.
void PasteText(const wchar_t* pwszText)
{
    const SIZE_T cb = (static_cast<SIZE_T>(lstrlenW(pwszText)) + 1) * sizeof(wchar_t);
    const HGLOBAL hText = GlobalAlloc(GMEM_MOVEABLE, cb);
    if (hText == NULL) {
        return;
    }
    CopyMemory(GlobalLock(hText), pwszText, cb);
    GlobalUnlock(hText);
    if (!OpenClipboard(NULL)) {
        GlobalFree(hText);
        return;
    }
    EmptyClipboard();
    if (SetClipboardData(CF_UNICODETEXT, hText) == NULL) {
        GlobalFree(hText);
    }
    CloseClipboard();
    Key(VK_CONTROL, TRUE);
    PressKey('V');
    Key(VK_CONTROL, FALSE);
}

void TypeText(const char* pszText)
{
    for (const char* pch = pszText; *pch != '\0'; ++pch) {
        const SHORT vkShift = VkKeyScanA(*pch);
        const WORD vk = LOBYTE(vkShift);
        if (HIBYTE(vkShift) & 1) {
            PressWithShift(vk);
        } else {
            PressKey(vk);
        }
    }
}

void SelectAllText()
{
    PressKey(VK_HOME);
    PressWithShift(VK_END);
}

void MouseButton(BOOL fDown)
{
    INPUT in = {};
    in.type = INPUT_MOUSE;
    in.mi.dwFlags = fDown ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP;
    SendInput(1, &in, sizeof(in));
}

void MoveTo(HWND hwnd, int x, int y)
{
    POINT pt = {x, y};
    ClientToScreen(hwnd, &pt);
    SetCursorPos(pt.x, pt.y);
    Settle();
}

// The arrows fill the right edge of a control, as wide as a vertical scroll bar; the upper
// half steps up.
POINT ArrowPoint(HWND hwndCtl, BOOL fUp)
{
    RECT rc;
    GetClientRect(hwndCtl, &rc);
    const POINT pt = {rc.right - GetSystemMetrics(SM_CXVSCROLL) / 2, fUp ? rc.bottom / 4 : rc.bottom * 3 / 4};
    return pt;
}

void ClickField(HWND hwndDlg, int id)
{
    const HWND hwndCtl = GetDlgItem(hwndDlg, id);
    RECT rc;
    GetClientRect(hwndCtl, &rc);
    MoveTo(hwndCtl, 6, rc.bottom / 2);
    MouseButton(TRUE);
    MouseButton(FALSE);
    Settle();
}

void PressArrow(HWND hwndDlg, int id, BOOL fUp, DWORD msHeld, DWORD msAfter)
{
    const HWND hwndCtl = GetDlgItem(hwndDlg, id);
    const POINT pt = ArrowPoint(hwndCtl, fUp);
    MoveTo(hwndCtl, pt.x, pt.y);
    MouseButton(TRUE);
    Settle(msHeld);
    MouseButton(FALSE);
    Settle(msAfter);
}

void ClickArrow(HWND hwndDlg, int id, BOOL fUp)
{
    PressArrow(hwndDlg, id, fUp, kSettleMs, kSettleMs);
}

void HoldArrow(HWND hwndDlg, int id, BOOL fUp)
{
    PressArrow(hwndDlg, id, fUp, kHoldMs, kAfterHoldMs);
}

void ClickButton(HWND hwndDlg, int id)
{
    const HWND hwndButton = GetDlgItem(hwndDlg, id);
    RECT rc;
    GetClientRect(hwndButton, &rc);
    MoveTo(hwndButton, rc.right / 2, rc.bottom / 2);
    MouseButton(TRUE);
    MouseButton(FALSE);
    Settle();
}

// The focus lies in the control's edit, a child of the control.
BOOL WaitForFocusIn(HWND hwndDlg, int id)
{
    const DWORD idThread = GetWindowThreadProcessId(hwndDlg, NULL);
    const HWND hwndCtl = GetDlgItem(hwndDlg, id);
    const DWORD start = GetTickCount();
    do {
        GUITHREADINFO info = {};
        info.cbSize = sizeof(info);
        if (GetGUIThreadInfo(idThread, &info) && info.hwndFocus != NULL && GetParent(info.hwndFocus) == hwndCtl) {
            return TRUE;
        }
        Settle();
    } while (GetTickCount() - start < kFocusWaitMs);
    return FALSE;
}

// Keys go to the foreground window: another program's window may have come forward.
BOOL EnsureForeground(HWND hwndDlg)
{
    const DWORD start = GetTickCount();
    while (GetForegroundWindow() != hwndDlg) {
        if (GetTickCount() - start > kFocusWaitMs) {
            return FALSE;
        }
        SetForegroundWindow(hwndDlg);
        Settle();
    }
    return TRUE;
}

// A user's few minutes with the dialog, in a few seconds.
void UseTheDialog(HWND hwndDlg, std::vector<std::string>* pNotes)
{
    if (!EnsureForeground(hwndDlg)) {
        pNotes->push_back("the dialog did not come to the foreground");
    }
    // The time entry: type the hours, then Tab along the linked fields, whose arrows are the
    // AM/PM field's.
    ClickField(hwndDlg, IDC_HOURS);
    if (!WaitForFocusIn(hwndDlg, IDC_HOURS)) {
        pNotes->push_back("a click did not put the focus into the hours");
    }
    SelectAllText();
    TypeText("3");
    PressKey(VK_TAB);
    if (!WaitForFocusIn(hwndDlg, IDC_MINUTES)) {
        pNotes->push_back("Tab from the hours did not reach the minutes");
    }
    ClickArrow(hwndDlg, IDC_AMPM, TRUE);
    PressKey(VK_TAB);
    if (!WaitForFocusIn(hwndDlg, IDC_SECONDS)) {
        pNotes->push_back("Tab from the minutes did not reach the seconds");
    }
    ClickArrow(hwndDlg, IDC_AMPM, TRUE);
    SelectAllText();
    TypeText("7");
    PressKey(VK_TAB);
    WaitForFocusIn(hwndDlg, IDC_AMPM);
    ClickArrow(hwndDlg, IDC_AMPM, TRUE);

    // The month takes a typed name.
    EnsureForeground(hwndDlg);
    ClickField(hwndDlg, IDC_MONTH);
    if (!WaitForFocusIn(hwndDlg, IDC_MONTH)) {
        pNotes->push_back("a click did not put the focus into the month");
    }
    SelectAllText();
    TypeText("march");
    PressKey(VK_TAB);
    WaitForFocusIn(hwndDlg, IDC_COUNTER);

    // The Greek month takes a name in small letters, and steps on from it.
    EnsureForeground(hwndDlg);
    ClickField(hwndDlg, IDC_GREEKMONTH);
    if (!WaitForFocusIn(hwndDlg, IDC_GREEKMONTH)) {
        pNotes->push_back("a click did not put the focus into the Greek month");
    }
    SelectAllText();
    PasteText(L"μάρτιος");
    PressKey(VK_TAB);
    ClickField(hwndDlg, IDC_GREEKMONTH);
    WaitForFocusIn(hwndDlg, IDC_GREEKMONTH);
    PressKey(VK_UP);
    PressKey(VK_TAB);

    // The counter: a click, then a hold that repeats and accelerates.
    ClickArrow(hwndDlg, IDC_COUNTER, TRUE);
    HoldArrow(hwndDlg, IDC_COUNTER, TRUE);

    // The block size is stepped by the dialog: twice up by the arrows, once down by the key.
    EnsureForeground(hwndDlg);
    ClickArrow(hwndDlg, IDC_BLOCK, TRUE);
    ClickArrow(hwndDlg, IDC_BLOCK, TRUE);
    PressKey(VK_DOWN);

    ClickButton(hwndDlg, IDC_READ);
}

BOOL CheckFields(HWND hwndDlg, std::vector<std::string>* pNotes)
{
    BOOL fPassed = TRUE;
    char sz[256];
    for (const EXPECTEDTEXT& expected : kExpected) {
        DEMOFIELD field;
        ReadDemoField(hwndDlg, expected.id, &field);
        const BOOL fSame = field.fTaken && lstrcmpA(field.szText, expected.pszText) == 0;
        std::snprintf(sz, sizeof(sz), "%s field %d: \"%s\", expected \"%s\" (%s)", fSame ? "ok    " : "FAILED",
                      expected.id, field.szText, expected.pszText, expected.pszWhy);
        pNotes->push_back(sz);
        fPassed = fPassed && fSame;
    }
    DEMOFIELD counter;
    ReadDemoField(hwndDlg, IDC_COUNTER, &counter);
    const BOOL fRepeated = counter.fTaken && counter.nValue >= kCounterAfterHold;
    std::snprintf(sz, sizeof(sz), "%s field %d: %d, expected %d or more (a click, then a hold that repeats)",
                  fRepeated ? "ok    " : "FAILED", IDC_COUNTER, counter.nValue, kCounterAfterHold);
    pNotes->push_back(sz);
    return fPassed && fRepeated;
}

std::string FullPath(const std::string& folder, const char* pszName)
{
    const std::string path = folder.empty() ? std::string(pszName) : folder + "\\" + pszName;
    char szFull[MAX_PATH];
    const DWORD cch = GetFullPathNameA(path.c_str(), sizeof(szFull), szFull, NULL);
    return cch > 0 && cch < sizeof(szFull) ? std::string(szFull) : path;
}

BOOL WriteLog(HWND hwndDlg, const std::string& path, const std::vector<std::string>& notes)
{
    std::string text = "Notifications received by the demo dialog (code, control id):\r\n";
    const HWND hwndLog = GetDlgItem(hwndDlg, IDC_LOG);
    const LRESULT cLines = SendMessageA(hwndLog, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < cLines; ++i) {
        std::vector<char> line(static_cast<size_t>(SendMessageA(hwndLog, LB_GETTEXTLEN, i, 0)) + 1);
        SendMessageA(hwndLog, LB_GETTEXT, i, reinterpret_cast<LPARAM>(line.data()));
        text += std::string("  ") + line.data() + "\r\n";
    }
    char szValues[512] = "";
    GetDlgItemTextA(hwndDlg, IDC_VALUES, szValues, sizeof(szValues));
    text += "\r\nRead values:\r\n" + std::string(szValues) + "\r\n\r\nScripted use:\r\n";
    for (const std::string& note : notes) {
        text += "  " + note + "\r\n";
    }
    return WriteWholeFile(path.c_str(), text.data(), static_cast<DWORD>(text.size()));
}

} // namespace

DWORD WINAPI RunDemoScript(LPVOID pvScript)
{
    DEMOSCRIPT* pScript = static_cast<DEMOSCRIPT*>(pvScript);
    const HWND hwndDlg = pScript->hwndDlg;
    std::vector<std::string> notes;
    Settle(kAfterHoldMs);
    UseTheDialog(hwndDlg, &notes);
    pScript->fPassed = CheckFields(hwndDlg, &notes);

    // Everything repainted before the picture is taken.
    RedrawWindow(hwndDlg, NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    Settle(kAfterHoldMs);
    pScript->screenshot = FullPath(pScript->folder, pScript->screenshotName.c_str());
    pScript->logFile = FullPath(pScript->folder, kLogName);
    if (!WriteWindowPng(hwndDlg, pScript->screenshot.c_str())) {
        notes.push_back("FAILED to write " + pScript->screenshot);
        pScript->fPassed = FALSE;
    }
    if (!WriteLog(hwndDlg, pScript->logFile, notes)) {
        pScript->fPassed = FALSE;
    }
    pScript->accessFile = FullPath(pScript->folder, kAccessName);
    if (!WriteAccessibilityReport(hwndDlg, pScript->accessFile)) {
        pScript->fPassed = FALSE;
    }
    PostMessageA(hwndDlg, WM_COMMAND, IDCANCEL, 0);
    return 0;
}
