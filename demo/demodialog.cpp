// demodialog.cpp - the demo dialog's procedure: it sets every spin control up, logs the
// notifications it receives, takes typed text in when a field loses the focus, steps the
// notification-only field by a rule of its own and reads every field on request.
#include "demo.h"

#include "demoids.h"
#include "demolog.h"
#include "velmorak.h"

#include <cstdio>
#include <new>

namespace {

struct DEMODATA {
    DEMOLOG log;
    BOOL    fLogging; // off while the dialog sets its fields up
};

// A field in range mode: its bounds, its first value and its text limit (with SPS_ZEROPAD
// also the width to which it is filled).
struct DEMORANGE {
    int  id;
    int  nMin;
    int  nMax;
    int  nValue;
    WORD cchLimit;
};

const DEMORANGE kRanges[] = {
    {IDC_HOURS, 1, 12, 10, 2},
    {IDC_MINUTES, 0, 59, 5, 2},
    {IDC_SECONDS, 0, 59, 30, 2},
    {IDC_COUNTER, 0, 1000000, 0, 7},
    {IDC_BLOCK, 1, 1048576, 16, 7},
    {IDC_PERCENT, 0, 100, 50, 3},
    {IDC_OFFSET, -10, 10, 0, 3},
    {IDC_DISABLED, 0, 99, 42, 2},
};

const char* const kAmPm[] = {"AM", "PM"};
const char* const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                               "July",    "August",   "September", "October", "November", "December"};
// UTF-8, which the demo's manifest makes its code page.
const char* const kGreekMonths[] = {"Ιανουάριος", "Φεβρουάριος", "Μάρτιος",   "Απρίλιος",  "Μάιος",     "Ιούνιος",
                                    "Ιούλιος",    "Αύγουστος",   "Σεπτέμβριος", "Οκτώβριος", "Νοέμβριος", "Δεκέμβριος"};

// The three time fields have no arrows of their own: they share those of the AM/PM field.
const int kTimeFields[] = {IDC_HOURS, IDC_MINUTES, IDC_SECONDS};

const int kLogTabStop = 100; // dialog units: where the control id starts in a log line

DEMODATA* DemoDataFromWindow(HWND hwnd)
{
    return reinterpret_cast<DEMODATA*>(GetWindowLongPtrA(hwnd, DWLP_USER));
}

BOOL IsSpinField(int id)
{
    return id >= IDC_FIRSTSPIN && id <= IDC_LASTSPIN;
}

void SetUpFields(HWND hwnd)
{
    for (const DEMORANGE& range : kRanges) {
        const HWND hwndCtl = GetDlgItem(hwnd, range.id);
        SpinButton_SetLimit(hwndCtl, range.cchLimit);
        SpinButton_SetRange(hwndCtl, range.nMax, range.nMin);
        SpinButton_SetValue(hwndCtl, range.nValue);
        // A typed number out of range falls back to the last number taken in from the edit,
        // which is none yet: taking the first value in makes it the one to fall back to.
        SpinButton_TakeIn(hwndCtl, SPGV_KEEP);
    }
    SpinButton_SetList(GetDlgItem(hwnd, IDC_AMPM), kAmPm, 2);
    SpinButton_SetList(GetDlgItem(hwnd, IDC_MONTH), kMonths, 12);
    SpinButton_SetList(GetDlgItem(hwnd, IDC_GREEKMONTH), kGreekMonths, 12);
    for (int id : kTimeFields) {
        SpinButton_SetLink(GetDlgItem(hwnd, id), GetDlgItem(hwnd, IDC_AMPM));
    }
    // The block size is stepped by this dialog, not by the control.
    SpinButton_SetNotifyOnly(GetDlgItem(hwnd, IDC_BLOCK));
}

// The host's own rule for the notification-only field: doubling up, halving down.
void StepBlockSize(HWND hwndCtl, BOOL fUp)
{
    int nValue = 0;
    int nMax = 0;
    int nMin = 0;
    SpinButton_GetValue(hwndCtl, &nValue);
    SpinButton_GetRange(hwndCtl, &nMax, &nMin);
    SpinButton_SetValue(hwndCtl, DoubleOrHalve(nValue, fUp, nMin, nMax));
}

void LogNotification(HWND hwnd, DEMODATA* pDemo, UINT code, int id)
{
    if (!pDemo->fLogging) {
        return;
    }
    const size_t iFirst = AddLogEntry(&pDemo->log, code, id);
    ShowLogLines(GetDlgItem(hwnd, IDC_LOG), &pDemo->log, iFirst);
}

void OnSpinNotification(HWND hwnd, DEMODATA* pDemo, int id, UINT code, HWND hwndCtl)
{
    LogNotification(hwnd, pDemo, code, id);
    switch (code) {
    case SPN_KILLFOCUS:
        // Typed text becomes the value only when the host asks for it: here, as the user
        // leaves the field. Text that is no value gives way to the value's own text.
        SpinButton_TakeIn(hwndCtl, SPGV_RESTORE);
        break;
    case SPN_UP:
    case SPN_DOWN:
        if (id == IDC_BLOCK) {
            StepBlockSize(hwndCtl, code == SPN_UP);
        }
        // A step takes the text in before it moves, so the number to fall back to would be
        // the one before the step: the value stepped to becomes it instead.
        SpinButton_TakeIn(hwndCtl, SPGV_KEEP);
        break;
    default:
        break;
    }
}

BOOL OnInitDemo(HWND hwnd)
{
    DEMODATA* pDemo = new (std::nothrow) DEMODATA();
    if (pDemo == NULL) {
        DestroyWindow(hwnd);
        return FALSE;
    }
    SetWindowLongPtrA(hwnd, DWLP_USER, reinterpret_cast<LONG_PTR>(pDemo));
    const INT tabStops[] = {kLogTabStop};
    SendDlgItemMessageA(hwnd, IDC_LOG, LB_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(tabStops));
    SetUpFields(hwnd);
    pDemo->fLogging = TRUE;
    return TRUE; // the focus goes to the first field
}

BOOL OnDemoCommand(HWND hwnd, DEMODATA* pDemo, int id, UINT code, HWND hwndCtl)
{
    if (IsSpinField(id)) {
        OnSpinNotification(hwnd, pDemo, id, code, hwndCtl);
        return TRUE;
    }
    switch (id) {
    case IDC_READ: // also Enter in any field: the default button
        SetDlgItemTextA(hwnd, IDC_VALUES, DescribeDemoValues(hwnd).c_str());
        return TRUE;
    case IDC_CLEARLOG:
        ClearLog(&pDemo->log);
        ShowLogLines(GetDlgItem(hwnd, IDC_LOG), &pDemo->log, 0);
        return TRUE;
    case IDCANCEL:
        DestroyWindow(hwnd);
        return TRUE;
    default:
        return FALSE;
    }
}

// The children are destroyed after the dialog and may still report (a focus loss): from here
// on they find no dialog data.
BOOL OnDestroyDemo(HWND hwnd, DEMODATA* pDemo)
{
    SetWindowLongPtrA(hwnd, DWLP_USER, 0);
    delete pDemo;
    return TRUE;
}

INT_PTR CALLBACK DemoDialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        return OnInitDemo(hwnd);
    }
    DEMODATA* pDemo = DemoDataFromWindow(hwnd);
    if (pDemo == NULL) {
        return FALSE;
    }
    switch (message) {
    case WM_COMMAND:
        return OnDemoCommand(hwnd, pDemo, LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam));
    case WM_DESTROY:
        return OnDestroyDemo(hwnd, pDemo);
    default:
        return FALSE;
    }
}

// How the Read values button shows a field that was taken in.
enum FIELDFORM { FORM_NUMBER, FORM_TWO_DIGITS, FORM_PERCENT, FORM_TEXT, FORM_ITEM };

std::string DescribeField(HWND hwndDlg, int id, FIELDFORM form)
{
    DEMOFIELD field;
    char sz[96];
    if (!ReadDemoField(hwndDlg, id, &field)) {
        std::snprintf(sz, sizeof(sz), "'%s'?", field.szText);
        return sz;
    }
    switch (form) {
    case FORM_TWO_DIGITS:
        std::snprintf(sz, sizeof(sz), "%02d", field.nValue);
        break;
    case FORM_PERCENT:
        std::snprintf(sz, sizeof(sz), "%d%%", field.nValue);
        break;
    case FORM_TEXT:
        std::snprintf(sz, sizeof(sz), "%s", field.szText);
        break;
    case FORM_ITEM:
        std::snprintf(sz, sizeof(sz), "%s (item %d)", field.szText, field.nValue);
        break;
    default:
        std::snprintf(sz, sizeof(sz), "%d", field.nValue);
        break;
    }
    return sz;
}

} // namespace

HWND CreateDemoDialog(HINSTANCE hInstance)
{
    return CreateDialogParamA(hInstance, MAKEINTRESOURCEA(IDD_DEMO), NULL, DemoDialogProc, 0);
}

BOOL ReadDemoField(HWND hwndDlg, int id, DEMOFIELD* pField)
{
    const HWND hwndCtl = GetDlgItem(hwndDlg, id);
    pField->nValue = 0;
    pField->szText[0] = '\0';
    pField->fTaken = SpinButton_GetValue(hwndCtl, &pField->nValue);
    SpinButton_GetText(hwndCtl, pField->szText, sizeof(pField->szText));
    return pField->fTaken;
}

int DoubleOrHalve(int nValue, BOOL fUp, int nMin, int nMax)
{
    int nNew = nValue / 2;
    if (fUp) {
        nNew = nValue > nMax / 2 ? nMax : nValue * 2;
    }
    if (nNew < nMin) {
        return nMin;
    }
    return nNew > nMax ? nMax : nNew;
}

// Every field as read, "'text'?" for one whose text could not be taken in.
std::string DescribeDemoValues(HWND hwndDlg)
{
    std::string text = "Time " + DescribeField(hwndDlg, IDC_HOURS, FORM_NUMBER) + ":" +
                       DescribeField(hwndDlg, IDC_MINUTES, FORM_TWO_DIGITS) + ":" +
                       DescribeField(hwndDlg, IDC_SECONDS, FORM_TWO_DIGITS) + " " +
                       DescribeField(hwndDlg, IDC_AMPM, FORM_TEXT);
    text += "    Month " + DescribeField(hwndDlg, IDC_MONTH, FORM_ITEM);
    text += "\nCounter " + DescribeField(hwndDlg, IDC_COUNTER, FORM_NUMBER);
    text += "    Block size " + DescribeField(hwndDlg, IDC_BLOCK, FORM_NUMBER);
    text += "\nPercent " + DescribeField(hwndDlg, IDC_PERCENT, FORM_PERCENT);
    text += "    Offset " + DescribeField(hwndDlg, IDC_OFFSET, FORM_NUMBER);
    text += "    Disabled " + DescribeField(hwndDlg, IDC_DISABLED, FORM_NUMBER);
    return text;
}
