// dialog.cpp - modeless dialogs of class "#32770" from templates built in memory, their
// commands recorded like the host window's.
#include "spintest.h"

namespace {

// Template strings are zero-terminated UTF-16 even for the ANSI creation call. Going through
// unsigned char keeps a high byte positive: 0xE9 becomes 0x00E9, where a signed char would give
// 0xFFE9.
void PutString(std::vector<WORD>& t, const std::string& s)
{
    for (char ch : s) {
        t.push_back(static_cast<WORD>(static_cast<unsigned char>(ch)));
    }
    t.push_back(0);
}

void PutDword(std::vector<WORD>& t, DWORD dw)
{
    t.push_back(LOWORD(dw));
    t.push_back(HIWORD(dw));
}

// An item must start on a DWORD boundary. The size is counted in words from the start of the
// template, so an odd count takes one word of padding: 33 becomes 34, 42 stays.
void AlignDword(std::vector<WORD>& t)
{
    if (t.size() % 2 != 0) {
        t.push_back(0);
    }
}

INT_PTR CALLBACK TestDialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The recorder arrives here as the last argument of CreateDialogIndirectParamA. Messages that
    // come before this one find a null DWLP_USER and get the default handling.
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrA(hwnd, DWLP_USER, lParam);
        return FALSE;
    }
    Recorder* rec = reinterpret_cast<Recorder*>(GetWindowLongPtrA(hwnd, DWLP_USER));
    if (rec == NULL) {
        return FALSE;
    }
    switch (message) {
    case WM_COMMAND:
        rec->OnCommand(hwnd, wParam, lParam);
        return TRUE;
    case WM_CTLCOLOREDIT:
        return reinterpret_cast<INT_PTR>(rec->hbrCtlColor);
    default:
        return FALSE;
    }
}

} // namespace

std::vector<WORD> BuildDialogTemplate(const std::vector<DialogItem>& items, bool fSetFont)
{
    std::vector<WORD> t;
    // DS_SETFONT and the point size and face name after the title go together: the system reads
    // those fields exactly when the bit is set, and would otherwise take them for the first item.
    const DWORD style = WS_POPUP | WS_VISIBLE | WS_CAPTION | (fSetFont ? DS_SETFONT : 0);
    PutDword(t, style);
    PutDword(t, 0);
    t.push_back(static_cast<WORD>(items.size()));
    const short rect[4] = {0, 0, 240, 120};
    for (short v : rect) {
        t.push_back(static_cast<WORD>(v));
    }
    t.push_back(0); // no menu
    t.push_back(0); // the standard dialog class
    PutString(t, "Spin test dialog");
    if (fSetFont) {
        t.push_back(8);
        PutString(t, "MS Shell Dlg");
    }
    for (const DialogItem& item : items) {
        AlignDword(t);
        PutDword(t, item.style | WS_CHILD | WS_VISIBLE);
        PutDword(t, 0);
        const short r[4] = {item.x, item.y, item.cx, item.cy};
        for (short v : r) {
            t.push_back(static_cast<WORD>(v));
        }
        t.push_back(static_cast<WORD>(item.id));
        PutString(t, item.className);
        PutString(t, item.text);
        t.push_back(0); // no creation data
    }
    return t;
}

Dialog::Dialog(const std::vector<DialogItem>& items, bool fSetFont)
{
    const std::vector<WORD> t = BuildDialogTemplate(items, fSetFont);
    m_hwnd = CreateDialogIndirectParamA(GetModuleHandleA(NULL), reinterpret_cast<LPCDLGTEMPLATEA>(t.data()), NULL,
                                        TestDialogProc, reinterpret_cast<LPARAM>(&rec));
    Pump();
}

Dialog::~Dialog()
{
    Destroy();
}

void Dialog::Destroy()
{
    if (m_hwnd != NULL && IsWindow(m_hwnd)) {
        // The recorder is detached first, so that messages sent during destruction no longer reach
        // it.
        SetWindowLongPtrA(m_hwnd, DWLP_USER, 0);
        DestroyWindow(m_hwnd);
        Pump();
    }
    m_hwnd = NULL;
}
