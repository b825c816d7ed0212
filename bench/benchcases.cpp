// benchcases.cpp - the timed operations, the floors' and ours, and the rows of the report. Every
// batch checks afterwards that its work was really done: the value and the text reached, the
// notifications counted, the paints made, the windows made and destroyed, the capture given back.
#include "bench.h"

#include <cstdio>
#include <cstring>

#include "valuelogic.h"

namespace {

// Child windows carry their id in the menu argument of CreateWindowExA, which is why
// CreateAndDestroy casts this number to HMENU.
const int kProbeId = 200;
const DWORD kFloorEditStyle = WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_AUTOHSCROLL;
const SIZE kFloorEditSize = {101, 20};
const DWORD kSpinStyle = WS_CHILD | WS_VISIBLE;
const SIZE kSpinSize = {120, 22};
// Client coordinates in the arrows' window. The point has to fall on the upper button, or
// SpinRepeat's press gives no SPN_UP and the batch stops there.
const WORD kUpperButtonX = 4;
const WORD kUpperButtonY = 3;
const UINT_PTR kArrowRepeatTimer = 0xFF01;
const long kPaintsPerFullPaint = 2; // the control's own and its arrows'

// The value cSteps above n in the range 0 to BENCH_VALUE_MAX, starting again at 0: one step from
// BENCH_VALUE_MAX gives 0, 40 steps give 39. The sum is made in 64 bits, so it can't overflow INT.
// Neither argument may be negative, since % would then give a negative result.
INT WrapUp(INT n, INT cSteps)
{
    return static_cast<INT>((static_cast<LONGLONG>(n) + cSteps) % (BENCH_VALUE_MAX + 1));
}

// Returns false in every case, so that a check can end with "return Fail(...)" or "condition ||
// Fail(...)".
bool Fail(std::string* pstrFault, const std::string& strWhat)
{
    *pstrFault = strWhat;
    return false;
}

// pszFormat must hold exactly two %ld, filled in the order of the arguments. Several callers pass
// a count of failures and the total instead of expected and actual. Text beyond 199 characters is
// cut off.
bool Fault(std::string* pstrFault, const char* pszFormat, long nExpected, long nActual)
{
    char sz[200];
    std::snprintf(sz, sizeof(sz), pszFormat, nExpected, nActual);
    *pstrFault = sz;
    return false;
}

// The control shows n, its value is n and the parent heard cChanges SPN_CHANGE since cBefore.
bool CheckShown(const BenchHost* pHost, INT n, LONG cBefore, LONG cChanges, std::string* pstrFault)
{
    // Text and value are checked separately, because the edit can hold a number the control has
    // not taken in yet, as SpinGet arranges on purpose.
    if (WindowText(pHost->hwndSpinEdit) != NumberText(n)) {
        return Fail(pstrFault, "the edit shows " + WindowText(pHost->hwndSpinEdit) + ", not " + NumberText(n));
    }
    if (SpinValue(pHost->hwndSpin) != n) {
        return Fault(pstrFault, "the value is not %ld but %ld", n, SpinValue(pHost->hwndSpin));
    }
    // NotificationCount is a running total, so the caller must take cBefore ahead of the work it
    // wants counted.
    const LONG cHeard = NotificationCount(SPN_CHANGE) - cBefore;
    if (cHeard != cChanges) {
        return Fault(pstrFault, "%ld SPN_CHANGE expected, %ld heard", cChanges, cHeard);
    }
    return true;
}

// With no rectangle and no erasing asked for, GetUpdateRect only reports whether an update region
// is left. It speaks for this one window, so children need their own call.
bool NothingToUpdate(HWND hwnd)
{
    return !GetUpdateRect(hwnd, NULL, FALSE);
}

// Fits CreateAndDestroy's pfnWhole for a plain Edit, which has no parts to look for; that the
// window exists was tested before the call.
bool IsAnyWindow(HWND, DWORD)
{
    return true;
}

// The control has its edit, and its arrows when the style asks for them.
bool IsWholeSpin(HWND hwnd, DWORD dwStyle)
{
    // Comparing the two truth values works both ways: missing arrows fail a control with
    // SPS_ARROWS, and an arrows window fails a control without it.
    return FindWindowExA(hwnd, NULL, "Edit", NULL) != NULL &&
           (FindWindowExA(hwnd, NULL, SPIN_ARROWS_CLASS, NULL) != NULL) == ((dwStyle & SPS_ARROWS) != 0);
}

// Creates and destroys cOps children of the host, each checked with pfnWhole before it goes;
// none of them may be left.
bool CreateAndDestroy(BenchHost* pHost, const char* pszClass, DWORD dwStyle, SIZE size,
                      bool (*pfnWhole)(HWND hwnd, DWORD dwStyle), int cOps, BenchTimer* pTimer, std::string* pstrFault)
{
    const INT cWindowsBefore = CountDescendants(pHost->hwndHost);
    int cWhole = 0;
    pTimer->Start();
    for (int i = 0; i < cOps; ++i) {
        const HWND hwnd = CreateWindowExA(0, pszClass, "", dwStyle, 10, 100, size.cx, size.cy, pHost->hwndHost,
                                          reinterpret_cast<HMENU>(static_cast<INT_PTR>(kProbeId)),
                                          GetModuleHandleA(NULL), NULL);
        // A failed creation isn't reported here; it leaves cWhole below cOps, which fails the
        // batch after the timer has stopped.
        if (hwnd == NULL) {
            continue;
        }
        // The parts can be looked for only while the window lives, so this check falls within the
        // timed span.
        if (pfnWhole(hwnd, dwStyle)) {
            ++cWhole;
        }
        // Destroying the window takes its child windows with it; the count of descendants below
        // would show one left behind.
        DestroyWindow(hwnd);
    }
    pTimer->Stop();
    if (cWhole != cOps) {
        return Fault(pstrFault, "%ld whole windows asked for, %ld made", cOps, cWhole);
    }
    const INT cLeft = CountDescendants(pHost->hwndHost) - cWindowsBefore;
    return cLeft == 0 || Fault(pstrFault, "%ld windows expected left, %ld left", 0, cLeft);
}

// nFloorNext lives in the host and goes on from batch to batch. After the loop it is the number
// the edit shows, and FloorRead compares its reads with it.
bool FloorStep(BenchHost* pHost, int cOps, BenchTimer* pTimer, std::string* pstrFault)
{
    char sz[SPIN_NUMBER_CHARS];
    pTimer->Start();
    for (int i = 0; i < cOps; ++i) {
        pHost->nFloorNext = WrapUp(pHost->nFloorNext, 1);
        SpinFormatNumber(pHost->nFloorNext, false, 0, sz);
        SetWindowTextA(pHost->hwndFloorEdit, sz);
        // Sends WM_PAINT at once instead of leaving it to the message loop, so that each text is
        // painted within the timed span.
        UpdateWindow(pHost->hwndFloorEdit);
    }
    pTimer->Stop();
    if (WindowText(pHost->hwndFloorEdit) != NumberText(pHost->nFloorNext)) {
        return Fail(pstrFault, "the floor's edit shows " + WindowText(pHost->hwndFloorEdit));
    }
    return NothingToUpdate(pHost->hwndFloorEdit) || Fail(pstrFault, "the floor's edit is left unpainted");
}

// Changes nothing: the edit must already show nFloorNext when the batch starts, or every read
// counts as wrong.
bool FloorRead(BenchHost* pHost, int cOps, BenchTimer* pTimer, std::string* pstrFault)
{
    char sz[SPIN_TEXT_CHARS];
    int cWrong = 0;
    pTimer->Start();
    for (int i = 0; i < cOps; ++i) {
        GetWindowTextA(pHost->hwndFloorEdit, sz, sizeof(sz));
        INT n = 0;
        // The order matters: n is compared only after the text has proved to be a number.
        if (!SpinIsValidNumber(sz, &n) || n != pHost->nFloorNext) {
            ++cWrong;
        }
    }
    pTimer->Stop();
    return cWrong == 0 || Fault(pstrFault, "the floor read %ld wrong numbers of %ld", cWrong, cOps);
}

bool FloorCreate(BenchHost* pHost, int cOps, BenchTimer* pTimer, std::string* pstrFault)
{
    return CreateAndDestroy(pHost, "Edit", kFloorEditStyle, kFloorEditSize, IsAnyWindow, cOps, pTimer, pstrFault);
}

bool FloorPaint(BenchHost* pHost, int cOps, BenchTimer* pTimer, std::string* pstrFault)
{
    pTimer->Start();
    for (int i = 0; i < cOps; ++i) {
        // Without RDW_UPDATENOW the invalidations would merge into one later WM_PAINT, and the
        // loop would time hardly any painting.
        RedrawWindow(pHost->hwndFloorEdit, NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }
    pTimer->Stop();
    return NothingToUpdate(pHost->hwndFloorEdit) || Fail(pstrFault, "the floor's edit is left unpainted");
}

// Starts from whatever value the batch before left and expects one SPN_CHANGE for each step, also
// across the wrap: 40 steps from BENCH_VALUE_MAX must end at 39.
bool SpinStep(BenchHost* pHost, int cOps, BenchTimer* pTimer, std::string* pstrFault)
{
    const INT nFrom = SpinValue(pHost->hwndSpin);
    const LONG cChanges = NotificationCount(SPN_CHANGE);
    int cRefused = 0;
    pTimer->Start();
    for (int i = 0; i < cOps; ++i) {
        if (SendMessageA(pHost->hwndSpin, SPM_STEPUP, 1, 0) != TRUE) {
            ++cRefused;
        }
    }
    pTimer->Stop();
    if (cRefused != 0) {
        return Fault(pstrFault, "%ld steps refused of %ld", cRefused, cOps);
    }
    return CheckShown(pHost, WrapUp(nFrom, cOps), cChanges, cOps, pstrFault);
}

bool SpinSet(BenchHost* pHost, int cOps, BenchTimer* pTimer, std::string* pstrFault)
{
    INT n = SpinValue(pHost->hwndSpin);
    const LONG cChanges = NotificationCount(SPN_CHANGE);
    int cRefused = 0;
    pTimer->Start();
    for (int i = 0; i < cOps; ++i) {
        // Moving on by 7 gives each message a new value, which the check after the loop needs: it
        // expects one SPN_CHANGE for each message.
        n = WrapUp(n, 7);
        if (SendMessageA(pHost->hwndSpin, SPM_SETVALUE, static_cast<WPARAM>(n), 0) != TRUE) {
            ++cRefused;
        }
    }
    pTimer->Stop();
    if (cRefused != 0) {
        return Fault(pstrFault, "%ld values refused of %ld", cRefused, cOps);
    }
    return CheckShown(pHost, n, cChanges, cOps, pstrFault);
}

// The user has typed a number other than the value: every read takes it in.
bool SpinGet(BenchHost* pHost, int cOps, BenchTimer* pTimer, std::string* pstrFault)
{
    const INT nTyped = WrapUp(SpinValue(pHost->hwndSpin), 500);
    // Written straight into the child edit, not through a message to the control, to stand for
    // typing.
    SetWindowTextA(pHost->hwndSpinEdit, NumberText(nTyped).c_str());
    // Counted only after the text is in place, so that a notification caused by placing it isn't
    // blamed on the reads, which must cause none.
    const LONG cChanges = NotificationCount(SPN_CHANGE);
    int cWrong = 0;
    pTimer->Start();
    for (int i = 0; i < cOps; ++i) {
        // No expected number is negative, so a call that returns TRUE without filling n still
        // counts as wrong.
        INT n = -1;
        if (SendMessageA(pHost->hwndSpin, SPM_GETVALUE, reinterpret_cast<WPARAM>(&n), 0) != TRUE || n != nTyped) {
            ++cWrong;
        }
    }
    pTimer->Stop();
    if (cWrong != 0) {
        return Fault(pstrFault, "%ld reads wrong of %ld", cWrong, cOps);
    }
    return CheckShown(pHost, nTyped, cChanges, 0, pstrFault);
}

bool SpinCreate(BenchHost* pHost, int cOps, BenchTimer* pTimer, std::string* pstrFault)
{
    return CreateAndDestroy(pHost, SPIN_CLASS, kSpinStyle, kSpinSize, IsWholeSpin, cOps, pTimer, pstrFault);
}

bool SpinCreateArrows(BenchHost* pHost, int cOps, BenchTimer* pTimer, std::string* pstrFault)
{
    // The added style also reaches IsWholeSpin, which then demands the arrows' window as well as
    // the edit.
    return CreateAndDestroy(pHost, SPIN_CLASS, kSpinStyle | SPS_ARROWS, kSpinSize, IsWholeSpin, cOps, pTimer,
                            pstrFault);
}

// The frame, the edit and both arrow buttons, all painted before the call returns.
bool SpinPaint(BenchHost* pHost, int cOps, BenchTimer* pTimer, std::string* pstrFault)
{
    pTimer->Start();
    for (int i = 0; i < cOps; ++i) {
        RedrawWindow(pHost->hwndSpin, NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    }
    pTimer->Stop();
    // Counts the calls rather than trusting the loop: 40 full paints must give 80 BeginPaint
    // calls, two for each.
    const long cPaints = pTimer->Calls("BeginPaint");
    if (cPaints != kPaintsPerFullPaint * cOps) {
        return Fault(pstrFault, "%ld paints of the control and its arrows expected, %ld made",
                     kPaintsPerFullPaint * cOps, cPaints);
    }
    if (!NothingToUpdate(pHost->hwndSpin) || !NothingToUpdate(pHost->hwndSpinEdit) ||
        !NothingToUpdate(pHost->hwndSpinArrows)) {
        return Fail(pstrFault, "the control is left partly unpainted");
    }
    return true;
}

// The upper arrow is pressed (one step), then its repeat runs until the host, having heard
// cOps more SPN_UP, queues the button-up; only the repeat is timed.
bool SpinRepeat(BenchHost* pHost, int cOps, BenchTimer* pTimer, std::string* pstrFault)
{
    // The value and the counts are taken before the press, because the press itself already makes
    // one step.
    const INT nFrom = SpinValue(pHost->hwndSpin);
    const LONG cChanges = NotificationCount(SPN_CHANGE);
    const LONG cUps = NotificationCount(SPN_UP);
    const LONG cReleases = NotificationCount(SPN_RELEASE);
    SendMessageA(pHost->hwndSpinArrows, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(kUpperButtonX, kUpperButtonY));
    if (NotificationCount(SPN_UP) != cUps + 1) {
        // Let go, so that no repeat starts behind the batch's back.
        SendMessageA(pHost->hwndSpinArrows, WM_LBUTTONUP, 0, MAKELPARAM(kUpperButtonX, kUpperButtonY));
        return Fault(pstrFault, "the press gave %ld SPN_UP, not %ld", NotificationCount(SPN_UP) - cUps, 1);
    }
    // The limit is a running total, not a number of repeats: with 10 SPN_UP heard before the press
    // and 200 operations it is 211. It must be set before WM_TIMER is sent, since that call
    // returns only when the repeat has ended.
    ArmArrowRelease(pHost->hwndSpinArrows, cUps + 1 + cOps);
    pTimer->Start();
    SendMessageA(pHost->hwndSpinArrows, WM_TIMER, kArrowRepeatTimer, 0);
    pTimer->Stop();
    // Disarmed, so that SPN_UP from later batches queue no button-up.
    ArmArrowRelease(NULL, 0);
    // A button-up still in the queue is handled here, before the release and the capture are
    // checked.
    PumpBench();
    const LONG cRepeated = NotificationCount(SPN_UP) - cUps - 1;
    if (cRepeated != cOps) {
        return Fault(pstrFault, "%ld repeated steps expected, %ld made", cOps, cRepeated);
    }
    if (NotificationCount(SPN_RELEASE) != cReleases + 1) {
        return Fault(pstrFault, "%ld SPN_RELEASE expected, %ld heard", 1, NotificationCount(SPN_RELEASE) - cReleases);
    }
    if (GetCapture() != NULL) {
        return Fail(pstrFault, "the arrows keep the capture after the release");
    }
    // The press counts too: 200 repeats mean 201 steps and 201 SPN_CHANGE.
    return CheckShown(pHost, WrapUp(nFrom, cOps + 1), cChanges, cOps + 1, pstrFault);
}

} // namespace

// Built at the first call and then kept, so an index from FloorOf or LimitOf stays good. The rows
// find entries by the key in front, which must therefore be unique. "text" and "focus" run the
// same function and differ in where the focus is.
const std::vector<BenchFloor>& BenchFloors()
{
    static const std::vector<BenchFloor> s_floors = {
        {"text", "SetWindowTextA of a short number into a visible multi-line Edit + UpdateWindow",
         {"floor: SetWindowTextA + UpdateWindow", FloorStep, BF_HOST, 40, 4}},
        {"focus", "the same into that Edit while it has the focus (and so a caret)",
         {"floor: the same into a focused Edit", FloorStep, BF_FLOOR_EDIT, 40, 4}},
        {"read", "GetWindowTextA of that Edit + parsing the number",
         {"floor: GetWindowTextA + parse", FloorRead, BF_HOST, 4000, 100}},
        {"edit", "creating and destroying a visible multi-line Edit of the control's size",
         {"floor: create + destroy an Edit", FloorCreate, BF_HOST, 20, 3}},
        {"paint", "a full paint of that Edit (RedrawWindow, invalidate, erase, update now)",
         {"floor: full paint of an Edit", FloorPaint, BF_HOST, 40, 4}},
        {"ed10", "a dialog of 10 plain Edits: created, given numbers, painted, tabbed through, destroyed",
         {"floor: dialog of 10 Edits", EditDialog10, BF_HOST, 4, 1}},
        {"ed100", "the same with 100 Edits",
         {"floor: dialog of 100 Edits", EditDialog100, BF_HOST, 2, 1}},
        {"Lpnt", "limit: the three windows painted in full: the frame in one call, the Edit's text, "
                 "one BitBlt of a ready-made picture of both buttons",
         {"limit: full paint", LimitPaint, BF_HOST, 40, 4}, true},
        {"Lnew", "limit: creating and destroying the control's window and its Edit",
         {"limit: create + destroy", LimitCreate, BF_HOST, 20, 3}, true},
        {"Lnewa", "limit: the same with the arrows' window, and loading and deleting the four bitmaps",
         {"limit: create + destroy with arrows", LimitCreateArrows, BF_HOST, 20, 3}, true},
        {"Lread", "limit: a message that a window answers with the text from its Edit's own procedure "
                  "+ parsing the number",
         {"limit: read", LimitRead, BF_HOST, 4000, 100}, true},
    };
    return s_floors;
}

// Each row names its floor, and its limit if it has one, by a key of BenchFloors; a misspelt key
// is not caught here but gives an index past the end. The auto-repeat runs with the focus in the
// control's edit, so its floor is the focused one.
const std::vector<BenchRow>& BenchRows()
{
    static const std::vector<BenchRow> s_rows = {
        {{"step (SPM_STEPUP)", SpinStep, BF_HOST, 40, 4}, "text", 1.05},
        {{"set value (SPM_SETVALUE)", SpinSet, BF_HOST, 40, 4}, "text", 1.05},
        {{"get value of typed number (SPM_GETVALUE)", SpinGet, BF_HOST, 4000, 100}, "read", 0.0, "Lread", 1.20},
        {{"create + destroy", SpinCreate, BF_HOST, 20, 3}, "edit", 0.0, "Lnew", 1.10},
        {{"create + destroy, SPS_ARROWS", SpinCreateArrows, BF_HOST, 20, 3}, "edit", 0.0, "Lnewa", 1.10},
        {{"full paint with arrows", SpinPaint, BF_HOST, 40, 4}, "paint", 0.0, "Lpnt", 1.10},
        {{"auto-repeat step (the edit has the focus)", SpinRepeat, BF_SPIN_EDIT, 200, 10}, "focus", 0.0},
        {{"dialog of 10 fields", SpinDialog10, BF_HOST, 4, 1}, "ed10", 0.0, NULL, 0.0, 10},
        {{"dialog of 100 fields", SpinDialog100, BF_HOST, 2, 1}, "ed100", 0.0, NULL, 0.0, 100},
    };
    return s_rows;
}

namespace {

// Returns floors.size() for a NULL or unknown key, which is no valid index.
size_t FloorByKey(const char* pszKey)
{
    const std::vector<BenchFloor>& floors = BenchFloors();
    size_t f = 0;
    // NULL is tested before strcmp may see the key. The match is exact, so "Lnew" does not find
    // "Lnewa".
    while (f < floors.size() && (pszKey == NULL || std::strcmp(floors[f].pszKey, pszKey) != 0)) {
        ++f;
    }
    return f;
}

} // namespace

// An index into BenchFloors(): 0 for a row whose floor is "text".
size_t FloorOf(const BenchRow& row)
{
    return FloorByKey(row.pszFloor);
}

// A row without a limit gets the size of the list, so compare with BenchFloors().size() before
// using the result: "Lread" gives 10, no limit gives 11.
size_t LimitOf(const BenchRow& row)
{
    return row.pszLimit != NULL ? FloorByKey(row.pszLimit) : BenchFloors().size();
}
