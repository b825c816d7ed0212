// benchdialog.cpp - a dialog of many fields from a template, as a host builds a form: created,
// painted in full, tabbed through field by field with the Tab key and destroyed; against the
// same dialog of plain Edits. Half of the fields have their own arrows, the other half share the
// arrows of the field before them.
#include "bench.h"

#include <string>

namespace {

const short kFieldCx = 44; // dialog units
const short kFieldCy = 12;
const int kColumns = 10;
const WORD kDialogTop = 110; // dialog units: below the host's other windows, so that none is
                             // uncovered (and repainted) when the dialog goes
const int kFirstId = 1000;

void Align(std::vector<WORD>* pWords)
{
    if (pWords->size() % 2 != 0) {
        pWords->push_back(0);
    }
}

void PushText(std::vector<WORD>* pWords, const char* psz)
{
    for (; *psz != '\0'; ++psz) {
        pWords->push_back(static_cast<WORD>(static_cast<unsigned char>(*psz)));
    }
    pWords->push_back(0);
}

void PushDword(std::vector<WORD>* pWords, DWORD dw)
{
    pWords->push_back(LOWORD(dw));
    pWords->push_back(HIWORD(dw));
}

// A child dialog of cFields fields: spin buttons, every even one with arrows, or plain Edits.
std::vector<WORD> FieldsTemplate(int cFields, bool fSpin)
{
    std::vector<WORD> words;
    PushDword(&words, WS_CHILD | WS_VISIBLE | DS_CONTROL | DS_SETFONT);
    PushDword(&words, 0);
    words.push_back(static_cast<WORD>(cFields));
    words.push_back(0);
    words.push_back(kDialogTop);
    words.push_back(static_cast<WORD>(kColumns * (kFieldCx + 4)));
    words.push_back(static_cast<WORD>((cFields / kColumns + 1) * (kFieldCy + 2)));
    words.push_back(0); // no menu
    words.push_back(0); // the dialog class
    words.push_back(0); // no title
    words.push_back(8);
    PushText(&words, "MS Shell Dlg");
    for (int i = 0; i < cFields; ++i) {
        // Every item starts on a DWORD boundary: the template is made of WORDs from a DWORD start.
        Align(&words);
        const DWORD dwSpin = (i % 2 == 0) ? SPS_ARROWS : 0;
        PushDword(&words, WS_CHILD | WS_VISIBLE | WS_TABSTOP | (fSpin ? dwSpin : (WS_BORDER | ES_AUTOHSCROLL)));
        PushDword(&words, 0);
        words.push_back(static_cast<WORD>((i % kColumns) * (kFieldCx + 4)));
        words.push_back(static_cast<WORD>((i / kColumns) * (kFieldCy + 2)));
        words.push_back(kFieldCx);
        words.push_back(kFieldCy);
        words.push_back(static_cast<WORD>(kFirstId + i));
        PushText(&words, fSpin ? SPIN_CLASS : "Edit");
        words.push_back(0); // no text
        words.push_back(0); // no creation data
    }
    return words;
}

INT_PTR CALLBACK FieldsDialogProc(HWND, UINT message, WPARAM, LPARAM)
{
    return message == WM_INITDIALOG ? TRUE : FALSE;
}

// The user presses Tab in the field that has the focus, and the host's message loop runs it
// through the dialog manager, as a loop of a modeless dialog does.
void PressTab(HWND hwndDlg)
{
    const LPARAM lDown = 0x000F0001; // one press, the Tab key's scan code
    const LPARAM lUp = 0xC00F0001;   // released, and down before
    const HWND hwndFocus = GetFocus();
    PostMessageA(hwndFocus, WM_KEYDOWN, VK_TAB, lDown);
    PostMessageA(hwndFocus, WM_KEYUP, VK_TAB, lUp);
    MSG msg;
    while (PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE)) {
        if (!IsDialogMessageA(hwndDlg, &msg)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }
}

// Creates the dialog, gives every field a value (and the linked ones their arrows), paints it
// all, tabs from the first field to the last and destroys it; cOps times.
bool FieldsBatch(BenchHost* pHost, int cFields, bool fSpin, int cOps, BenchTimer* pTimer, std::string* pstrFault)
{
    // Allocated as DWORDs: a dialog template must be DWORD-aligned.
    const std::vector<WORD> words = FieldsTemplate(cFields, fSpin);
    std::vector<DWORD> aligned((words.size() + 1) / 2);
    CopyMemory(aligned.data(), words.data(), words.size() * sizeof(WORD));
    const LPCDLGTEMPLATEA pTemplate = reinterpret_cast<LPCDLGTEMPLATEA>(aligned.data());
    int cTabbed = 0;
    int cMade = 0;
    pTimer->Start();
    for (int op = 0; op < cOps; ++op) {
        const HWND hwndDlg = CreateDialogIndirectParamA(GetModuleHandleA(NULL), pTemplate, pHost->hwndHost,
                                                        FieldsDialogProc, 0);
        if (hwndDlg == NULL) {
            continue;
        }
        ++cMade;
        for (int i = 0; i < cFields; ++i) {
            const HWND hwndField = GetDlgItem(hwndDlg, kFirstId + i);
            if (!fSpin) {
                SetWindowTextA(hwndField, NumberText(i % 60).c_str());
                continue;
            }
            SendMessageA(hwndField, SPM_SETRANGE, 59, 0);
            SendMessageA(hwndField, SPM_SETVALUE, static_cast<WPARAM>(i % 60), 0);
            if (i % 2 == 1) {
                SendMessageA(hwndField, SPM_SETLINK, reinterpret_cast<WPARAM>(GetDlgItem(hwndDlg, kFirstId + i - 1)),
                             0);
            }
        }
        UpdateWindow(hwndDlg);
        SetFocus(GetDlgItem(hwndDlg, kFirstId));
        PumpBench();
        for (int i = 1; i < cFields; ++i) {
            PressTab(hwndDlg);
            const HWND hwndFocus = GetFocus();
            if (hwndFocus != NULL && (hwndFocus == GetDlgItem(hwndDlg, kFirstId + i) ||
                                      GetParent(hwndFocus) == GetDlgItem(hwndDlg, kFirstId + i))) {
                ++cTabbed;
            }
        }
        DestroyWindow(hwndDlg);
        SetFocus(pHost->hwndHost);
        PumpBench();
    }
    pTimer->Stop();
    if (cMade != cOps) {
        *pstrFault = "a dialog of " + std::to_string(cFields) + " fields could not be made";
        return false;
    }
    if (cTabbed != cOps * (cFields - 1)) {
        *pstrFault = "Tab reached " + std::to_string(cTabbed) + " fields of " + std::to_string(cOps * (cFields - 1));
        return false;
    }
    return true;
}

} // namespace

bool SpinDialog10(BenchHost* pHost, int cOps, BenchTimer* pTimer, std::string* pstrFault)
{
    return FieldsBatch(pHost, 10, true, cOps, pTimer, pstrFault);
}

bool SpinDialog100(BenchHost* pHost, int cOps, BenchTimer* pTimer, std::string* pstrFault)
{
    return FieldsBatch(pHost, 100, true, cOps, pTimer, pstrFault);
}

bool EditDialog10(BenchHost* pHost, int cOps, BenchTimer* pTimer, std::string* pstrFault)
{
    return FieldsBatch(pHost, 10, false, cOps, pTimer, pstrFault);
}

bool EditDialog100(BenchHost* pHost, int cOps, BenchTimer* pTimer, std::string* pstrFault)
{
    return FieldsBatch(pHost, 100, false, cOps, pTimer, pstrFault);
}
