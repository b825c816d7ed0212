// randomops.cpp - the operations of the random host: each draws its parameters from the
// sequence's random source, writes itself to the journal, acts, and checks the promises that
// hold for that operation alone (refusals change nothing; buffers are never overrun).
#include "randomhost.h"

#include "accessread.h"
#include "keyinput.h"
#include "recordview.h"

#include <cstring>
#include <sstream>

namespace {

// A buffer is filled with this byte and gets this many extra bytes behind the size told to the
// control. Any of those extra bytes that changes shows a write past the end.
const size_t kGuardBytes = 16;
const unsigned char kGuardByte = 0xCD;
// Integers handed to the control come in pairs filled with this pattern: the first may be written,
// the second has to keep it.
const int32_t kGuardInt = 0x5A5A5A5A;

// Keeps a journal entry on one line and unambiguous: printable ASCII goes through as it is, while
// control bytes, bytes from 0x7F up, the quote and the backslash become \x and two hex digits.
std::string Quoted(const std::string& s)
{
    std::ostringstream os;
    os << '"';
    for (char ch : s) {
        const unsigned char u = static_cast<unsigned char>(ch);
        if (u < 0x20 || u >= 0x7F || ch == '"' || ch == '\\') {
            static const char kHex[] = "0123456789abcdef";
            // High half first, then low half: byte 0x0A comes out as \x0a. The cast to unsigned
            // char above matters, since a negative char shifted right would index outside kHex.
            os << "\\x" << kHex[u >> 4] << kHex[u & 15];
        } else {
            os << ch;
        }
    }
    os << '"';
    // The count is of the bytes themselves, before escaping, so a text of 50 line feeds reports 50
    // and not 200.
    if (s.size() > 40) {
        os << " (" << s.size() << " chars)";
    }
    return os.str();
}

// A list string of random bytes never ends inside a character of a code page of more than one
// byte: Wine's conversion of a text whose last character claims bytes beyond its NUL reads on
// past it and shows whatever follows. Bytes that form no character anywhere else stay: the edit
// shows them as the system converts them.
std::string UncutText(const std::string& s)
{
    CPINFO info;
    // UTF-8 is settled first, without asking for the code page's data. If GetCPInfo fails, the
    // code page counts as single-byte and info is not read.
    const bool fMultiByte = GetACP() == CP_UTF8 || (GetCPInfo(CP_ACP, &info) && info.MaxCharSize > 1);
    const size_t cchTail = 3; // the most bytes that a character's first byte claims after it
    // Only the last three bytes can begin a character that runs past the end, so a 12-byte text is
    // examined at 9, 10 and 11, and a text of three or fewer from its start. On a single-byte code
    // page the loop never runs.
    for (size_t i = s.size() > cchTail ? s.size() - cchTail : 0; fMultiByte && i < s.size(); ++i) {
        if (static_cast<unsigned char>(s[i]) >= 0x80) {
            // One high byte in the tail is enough to add three dots, which serve as the bytes it
            // may claim. The result can thus be three longer than the text drawn: 255 bytes may
            // become 258, which is why callers must measure the returned string.
            return s + std::string(cchTail, '.');
        }
    }
    return s;
}

std::string Hex(unsigned long long n)
{
    std::ostringstream os;
    os << "0x" << std::hex << n;
    return os.str();
}

// The fields a refused request must leave alone, with the edit's text.
struct ValueModel {
    RecordView v;
    std::string text;
};

// Snapshot taken before and after a request to prove that a refusal had no effect. The edit is
// read only when the view is present; otherwise the text stays empty.
ValueModel TakeModel(HWND hwnd)
{
    ValueModel m = {};
    m.v = ViewOf(hwnd);
    if (m.v.present) {
        m.text = TextOf(m.v.edit);
    }
    return m;
}

// Covers pressed arrows, the key timer and the remaining flag bits as well as the settings, so a
// refused request may not disturb a press or a timer under way either.
bool SameFlags(const RecordView& a, const RecordView& b)
{
    return a.list == b.list && a.rangeSet == b.rangeSet && a.notifyOnly == b.notifyOnly && a.keyTimer == b.keyTimer &&
           a.upPressed == b.upPressed && a.downPressed == b.downPressed && a.upShown == b.upShown &&
           a.downShown == b.downShown && a.overtype == b.overtype && a.dialogTab == b.dialogTab &&
           a.otherFlags == b.otherFlags;
}

// Two snapshots match when flags, both bounds, value, number of items and shown text all agree.
// The items themselves are not compared, only their count.
bool SameModel(const ValueModel& a, const ValueModel& b)
{
    return SameFlags(a.v, b.v) && a.v.lo == b.v.lo && a.v.hi == b.v.hi && a.v.value == b.v.value &&
           a.v.itemCount == b.v.itemCount && a.text == b.text;
}

} // namespace

// Draws one of 44 numbers; an operation's share is its number of case labels, so the two range
// messages together get 5 in 44. Each draw moves the one random source on, so adding, removing or
// reordering draws anywhere changes what a given seed does from there on.
void RandomHost::RunOperation()
{
    // At least one control must be alive when this is called, because the result is used without a
    // test for NULL.
    RandomControl* pc = AnyLive();
    // The reference stays good while reactions create or destroy controls: the list holds
    // pointers, so its growth does not move a control's entry, and dead entries stay listed.
    RandomControl& c = *pc;
    switch (m_rng->Below(44)) {
    case 0: case 1: case 2: OpSetRange(c, false); break;
    case 3: case 4: OpSetRange(c, true); break;
    case 5: case 6: OpSetList(c); break;
    case 7: case 8: case 9: OpSetValue(c); break;
    case 10: case 11: case 12: OpStep(c); break;
    case 13: case 14: case 15: OpGetValue(c); break;
    case 16: OpGetRange(c); break;
    case 17: OpSetLimit(c); break;
    case 18: case 19: OpPutText(c); break;
    case 20: case 21: OpTypeChars(c); break;
    case 22: case 23: case 24: OpKey(c); break;
    case 25: case 26: {
        // Not each control has arrows, so this draws a control of its own instead of using c. When
        // none has them, the operation passes without a journal line.
        RandomControl* pa = AnyLiveWithArrows();
        if (pa != NULL) {
            OpArrowClick(*pa, false, m_rng->Chance(15));
        }
        break;
    }
    case 27: {
        RandomControl* pa = AnyLiveWithArrows();
        if (pa != NULL) {
            OpArrowClick(*pa, true, false);
        }
        break;
    }
    case 28: OpEditClick(c); break;
    case 29: OpStyle(c); break;
    case 30: OpFont(c); break;
    case 31: case 32: OpLink(c); break;
    case 33: case 34: OpFocus(c); break;
    case 35: OpSize(c); break;
    case 36: OpPaint(c); break;
    case 37: OpForeignCommand(c); break;
    case 38: OpDestroy(c); break;
    case 40: OpWheel(c); break;
    case 41: OpThemeChange(c); break;
    case 42: OpColourChange(); break;
    case 43: OpPaste(c); break;
    default:
        // 39 is the one draw without a case of its own and lands here.
        Log("pump messages");
        Pump();
        break;
    }
}

// Sends either range message with bounds that may be upside down and judges the answer. Bounds in
// order must give TRUE; an upper bound below the lower must give FALSE and leave the snapshot
// unchanged. Equal bounds count as in order.
void RandomHost::OpSetRange(RandomControl& c, bool fUpdate)
{
    const int32_t nUpper = m_rng->Number();
    // In 30 percent of draws the lower bound lies 0 to 19 below the upper, which gives narrow
    // ranges: upper 10 and a draw of 7 make 3 to 10.
    const int32_t nLower = m_rng->Chance(70) ? m_rng->Number() : nUpper - static_cast<int32_t>(m_rng->Below(20));
    const UINT message = fUpdate ? SPM_SETRANGEUPDATE : SPM_SETRANGE;
    Log("#" + std::to_string(c.id) + (fUpdate ? " SPM_SETRANGEUPDATE " : " SPM_SETRANGE ") + std::to_string(nUpper) +
        ", " + std::to_string(nLower));
    // The snapshot has to be taken before the message goes out. Send returns only after
    // notifications and the host's reactions to them have run, so later nothing of the earlier
    // state can be recovered.
    const ValueModel before = TakeModel(c.hwnd);
    // The upper bits of a 64-bit host's parameters mean nothing; a 32-bit host has none.
    const LRESULT lr = Send(c.hwnd, message, static_cast<WPARAM>(static_cast<UINT>(nUpper)),
                            static_cast<LPARAM>(nLower));
    if (nUpper < nLower) {
        if (lr != FALSE) {
            Violation("#" + std::to_string(c.id) + ": a range upside down was accepted");
        } else if (IsWindow(c.hwnd) && !SameModel(before, TakeModel(c.hwnd))) {
            Violation("#" + std::to_string(c.id) + ": a refused range changed the control");
        }
    } else if (lr != TRUE && IsWindow(c.hwnd)) {
        // A reaction may destroy the control while the message is still being handled. The answer
        // then proves nothing, so TRUE is demanded only of a window that still exists.
        Violation("#" + std::to_string(c.id) + ": a range in order was refused");
    }
}

// Builds a list that is mostly short, sometimes empty, long or holding an overlong string, and
// works out beforehand whether the control has to refuse it. A refusal must leave the old contents
// as they were.
void RandomHost::OpSetList(RandomControl& c)
{
    // 5 percent of lists are empty. The others have 1 to 6 items, or 1 to 300 in one case of ten.
    const unsigned cItems = m_rng->Chance(5) ? 0 : 1 + m_rng->Below(m_rng->Chance(10) ? 300 : 6);
    std::vector<std::string> items;
    bool fTooLong = false;
    for (unsigned i = 0; i < cItems; ++i) {
        std::string s;
        if (m_rng->Chance(3)) {
            // Half of these long draws are capped at 255 bytes, the longest item a list must
            // accept, and half at a limit between 256 and 315.
            s = UncutText(m_rng->Text(m_rng->Chance(50) ? 255 : 256 + m_rng->Below(60)));
        } else if (m_rng->Chance(60)) {
            // The words include an empty one, two that differ only in case, numbers, and "ma",
            // which is the beginning of two others.
            static const char* const kWords[] = {"Jan", "FEB", "mar", "Mar", "", "AM", "PM", "12", "-5", "ma"};
            s = kWords[m_rng->Below(10)];
        } else {
            s = UncutText(m_rng->Text(12));
        }
        // Measured on the final string, after UncutText may have lengthened it, so the flag
        // matches what the control is given.
        fTooLong = fTooLong || s.size() > 255;
        items.push_back(s);
    }
    // Pointers are collected only once items is complete. A vector that grows moves its strings,
    // and pointers taken earlier could then dangle.
    std::vector<const char*> pointers;
    for (const std::string& s : items) {
        pointers.push_back(s.c_str());
    }
    const bool fNullArray = m_rng->Chance(5);
    // The count is the low word: whatever the high word holds is no part of it.
    const LPARAM lParam = static_cast<LPARAM>(cItems | (m_rng->Chance(20) ? 0x10000U * (1 + m_rng->Below(0x7FFF)) : 0));
    std::ostringstream os;
    os << "#" << c.id << " SPM_SETLIST " << (fNullArray ? "NULL" : "list") << ", " << Hex(static_cast<unsigned long long>(lParam)) << ":";
    for (size_t i = 0; i < items.size() && i < 8; ++i) {
        os << " " << Quoted(items[i]);
    }
    if (items.size() > 8) {
        os << " ...";
    }
    Log(os.str());
    const ValueModel before = TakeModel(c.hwnd);
    // An empty vector's data() may or may not be null, so an empty list is sent with a plain 0.
    const WPARAM wParam = fNullArray || pointers.empty() ? 0 : reinterpret_cast<WPARAM>(pointers.data());
    const LRESULT lr = Send(c.hwnd, SPM_SETLIST, wParam, lParam);
    // Any one of the three is reason enough: no array, a count of zero, or a single item above 255
    // bytes, whatever its place in the list.
    const bool fRefused = wParam == 0 || cItems == 0 || fTooLong;
    if (fRefused && lr != FALSE) {
        Violation("#" + std::to_string(c.id) + ": a list that must be refused was accepted");
    }
    // Tested for each answer of FALSE, expected or not: whoever says no must have changed nothing.
    if (lr == FALSE && IsWindow(c.hwnd) && !SameModel(before, TakeModel(c.hwnd))) {
        Violation("#" + std::to_string(c.id) + ": a refused list changed the control");
    }
    if (!fRefused && lr != TRUE && IsWindow(c.hwnd)) {
        Violation("#" + std::to_string(c.id) + ": a list of short strings was refused");
    }
}

// Sends a value that may lie inside or outside the bounds and derives the right answer from the
// snapshot taken just before: TRUE inside, and FALSE with nothing changed outside or when no range
// is set.
void RandomHost::OpSetValue(RandomControl& c)
{
    const RecordView v = ViewOf(c.hwnd);
    int32_t n = m_rng->Number();
    if (v.present && m_rng->Chance(40)) {
        // Adds 0, 1 or 2 to the low bound. With a range of 5 to 6, a draw of 2 gives 7, just
        // outside.
        n = v.lo + static_cast<int32_t>(m_rng->Below(3)); // near the low bound, inside or not
    }
    Log("#" + std::to_string(c.id) + " SPM_SETVALUE " + std::to_string(n));
    const ValueModel before = TakeModel(c.hwnd);
    const bool fInside = before.v.rangeSet && n >= before.v.lo && n <= before.v.hi;
    // Going through UINT keeps the upper half of a 64-bit WPARAM zero: -1 travels as 0xFFFFFFFF
    // instead of being sign-extended.
    const LRESULT lr = Send(c.hwnd, SPM_SETVALUE, static_cast<WPARAM>(static_cast<UINT>(n)), 0);
    if (!fInside) {
        if (lr != FALSE) {
            Violation("#" + std::to_string(c.id) + ": a value outside the bounds or before a range was accepted");
        } else if (IsWindow(c.hwnd) && !SameModel(before, TakeModel(c.hwnd))) {
            Violation("#" + std::to_string(c.id) + ": a refused value changed the control");
        }
    } else if (lr != TRUE && IsWindow(c.hwnd)) {
        Violation("#" + std::to_string(c.id) + ": a value inside the bounds was refused");
    }
}

// Judges only steps made before any range is set, which must answer FALSE and change nothing. Once
// there is a range, the answer and the resulting value are not examined here.
void RandomHost::OpStep(RandomControl& c)
{
    const bool fUp = m_rng->Chance(50);
    const uint32_t nStep = m_rng->Step();
    Log("#" + std::to_string(c.id) + (fUp ? " SPM_STEPUP " : " SPM_STEPDOWN ") + std::to_string(nStep));
    const ValueModel before = TakeModel(c.hwnd);
    const LRESULT lr = Send(c.hwnd, fUp ? SPM_STEPUP : SPM_STEPDOWN, nStep, 0);
    if (!before.v.rangeSet) {
        if (lr != FALSE) {
            Violation("#" + std::to_string(c.id) + ": a step before any range was accepted");
        } else if (IsWindow(c.hwnd) && !SameModel(before, TakeModel(c.hwnd))) {
            Violation("#" + std::to_string(c.id) + ": a refused step changed the control");
        }
    }
}

// Asks for the value in one of three forms and checks the memory around the answer: nothing may be
// written before a range is set, nothing beyond the space offered, and a text handed back must end
// within its buffer.
void RandomHost::OpGetValue(RandomControl& c)
{
    static const WORD kModes[] = {0, 0, 1, 1, 2, 3, 0xFFFF};
    const WORD mode = kModes[m_rng->Below(7)];
    const unsigned form = m_rng->Below(3); // nothing handed back, an integer, a text buffer
    WORD cbBuffer = 0;
    if (form == 2) {
        static const WORD kSizes[] = {0, 1, 2, 3, 12, 255, 256, 300};
        cbBuffer = kSizes[m_rng->Below(8)];
    }
    // The guard bytes follow the offered size, so buffer[0] exists even when that size is 0 and
    // the tests below can read it.
    std::vector<unsigned char> buffer(cbBuffer + kGuardBytes, kGuardByte);
    int32_t anInt[2] = {kGuardInt, kGuardInt};
    WPARAM wParam = 0;
    // The buffer's size goes in the low word and the mode in the high word: 12 bytes with mode 1
    // make 0x1000C.
    LPARAM lParam = MAKELPARAM(cbBuffer, mode);
    if (form == 1) {
        wParam = reinterpret_cast<WPARAM>(anInt);
        lParam = m_rng->Chance(70) ? 0 : MAKELPARAM(0, mode); // the integer form needs lParam 0
    } else if (form == 2) {
        wParam = reinterpret_cast<WPARAM>(buffer.data());
        if (cbBuffer == 0 && mode == 0) {
            lParam = MAKELPARAM(0, 2); // lParam 0 would mean the integer form
        }
    }
    Log("#" + std::to_string(c.id) + " SPM_GETVALUE " + (form == 0 ? "NULL" : form == 1 ? "int*" : "buffer") + ", " +
        Hex(static_cast<unsigned long long>(lParam)) + " with the edit showing " +
        Quoted(IsWindow(c.hwnd) ? TextOf(EditOf(c.hwnd)) : std::string()));
    const ValueModel before = TakeModel(c.hwnd);
    const LRESULT lr = Send(c.hwnd, SPM_GETVALUE, wParam, lParam);
    const std::string name = "#" + std::to_string(c.id);
    if (!before.v.rangeSet) {
        if (lr != FALSE) {
            Violation(name + ": SPM_GETVALUE before any range said TRUE");
        }
        // Both places are examined whichever form was used; the one not handed over simply still
        // holds its filling.
        if (anInt[0] != kGuardInt || buffer[0] != kGuardByte) {
            Violation(name + ": SPM_GETVALUE before any range wrote into the host's memory");
        }
    }
    if (anInt[1] != kGuardInt) {
        Violation(name + ": SPM_GETVALUE wrote past the integer");
    }
    // Starts at the first byte beyond the offered size: for 12 bytes it looks at 12 to 27. The
    // first damaged byte ends the loop, so one overrun is reported once.
    for (size_t i = cbBuffer; i < buffer.size(); ++i) {
        if (buffer[i] != kGuardByte) {
            Violation(name + ": SPM_GETVALUE wrote past a buffer of " + std::to_string(cbBuffer) + " bytes");
            break;
        }
    }
    // A first byte that still holds the filling is taken to mean that no text was written, and
    // then no NUL is asked for. The search covers only the bytes offered.
    if (form == 2 && cbBuffer > 0 && buffer[0] != kGuardByte) {
        const void* pNul = std::memchr(buffer.data(), 0, cbBuffer);
        if (pNul == NULL) {
            Violation(name + ": SPM_GETVALUE handed back a text without its NUL");
        }
    }
}

// Either pointer may be NULL. The control has to fill in both bounds or neither.
void RandomHost::OpGetRange(RandomControl& c)
{
    int32_t upper[2] = {kGuardInt, kGuardInt};
    int32_t lower[2] = {kGuardInt, kGuardInt};
    const bool fNullUpper = m_rng->Chance(15);
    const bool fNullLower = m_rng->Chance(15);
    Log("#" + std::to_string(c.id) + " SPM_GETRANGE" + (fNullUpper ? " NULL" : " int*") + (fNullLower ? ", NULL" : ", int*"));
    const ValueModel before = TakeModel(c.hwnd);
    const LRESULT lr = Send(c.hwnd, SPM_GETRANGE, fNullUpper ? 0 : reinterpret_cast<WPARAM>(upper),
                            fNullLower ? 0 : reinterpret_cast<LPARAM>(lower));
    // An answer is due only when both pointers are given, a range is set and the control shows no
    // list. Otherwise the result must be 0 and even a pointer that was given must stay unwritten:
    // with a NULL lower, upper[0] still has to hold the guard.
    const bool fAnswers = !fNullUpper && !fNullLower && before.v.rangeSet && !before.v.list;
    const std::string name = "#" + std::to_string(c.id);
    if (fAnswers && (lr != TRUE || upper[0] != before.v.hi || lower[0] != before.v.lo)) {
        Violation(name + ": SPM_GETRANGE did not hand back the range");
    }
    if (!fAnswers && (lr != 0 || upper[0] != kGuardInt || lower[0] != kGuardInt)) {
        Violation(name + ": a refused SPM_GETRANGE answered or wrote");
    }
    if (upper[1] != kGuardInt || lower[1] != kGuardInt) {
        Violation(name + ": SPM_GETRANGE wrote past an integer");
    }
}

// Limits of 256 and more must be refused with 0 and without any change. Smaller ones are sent too,
// but their answers are not judged here.
void RandomHost::OpSetLimit(RandomControl& c)
{
    static const WPARAM kLimits[] = {0, 1, 2, 3, 5, 11, 12, 255, 256, 0x10003, 0xFFFF};
    const WPARAM wParam = m_rng->Chance(70) ? kLimits[m_rng->Below(11)] : m_rng->Below(300);
    Log("#" + std::to_string(c.id) + " SPM_SETLIMIT " + Hex(wParam));
    const ValueModel before = TakeModel(c.hwnd);
    const LRESULT lr = Send(c.hwnd, SPM_SETLIMIT, wParam, 0);
    // Only the low word is the limit, so 0x10003 counts as 3 and is not expected to be refused,
    // while 256 and 0xFFFF are.
    if (LOWORD(wParam) > 255 && (lr != 0 || (IsWindow(c.hwnd) && !SameModel(before, TakeModel(c.hwnd))))) {
        Violation("#" + std::to_string(c.id) + ": a limit above 255 was taken");
    }
}

// Writes straight into the edit, past the control's own messages, so that the text shown need not
// belong to the current value, range or list.
void RandomHost::OpPutText(RandomControl& c)
{
    std::string text;
    const RecordView v = ViewOf(c.hwnd);
    if (v.present && v.list && m_rng->Chance(40)) {
        text = ItemsOf(c.hwnd)[m_rng->Below(static_cast<unsigned>(v.itemCount))];
        if (m_rng->Chance(50) && !text.empty()) {
            // Changes the item in place to capitals, so "mar" is put into the edit as "MAR".
            CharUpperBuffA(&text[0], static_cast<DWORD>(text.size()));
        }
    } else if (m_rng->Chance(40)) {
        text = std::to_string(m_rng->Number());
        if (m_rng->Chance(30)) {
            // The zeros go behind a minus sign, not before it: -5 becomes -005 and 7 becomes 007.
            text.insert(text[0] == '-' ? 1 : 0, "00");
        }
    } else {
        text = m_rng->Text(m_rng->Chance(10) ? 300 : 20);
    }
    Log("#" + std::to_string(c.id) + " the edit gets " + Quoted(text));
    SetWindowTextA(EditOf(c.hwnd), text.c_str());
}

// Sends characters one by one to the edit, sometimes after moving the selection. Any of them can
// set off a notification whose reaction destroys the control, so the window is tested again before
// each message.
void RandomHost::OpTypeChars(RandomControl& c)
{
    const HWND hwndEdit = EditOf(c.hwnd);
    if (m_rng->Chance(30)) {
        const int cch = GetWindowTextLengthA(hwndEdit);
        // The + 1 lets the position fall behind the last character too, and keeps an empty edit at
        // 0. The end is drawn independently and may lie before the start.
        const int iStart = static_cast<int>(m_rng->Below(static_cast<uint32_t>(cch + 1)));
        const int iEnd = m_rng->Chance(50) ? iStart : static_cast<int>(m_rng->Below(static_cast<uint32_t>(cch + 1)));
        Send(hwndEdit, EM_SETSEL, static_cast<WPARAM>(iStart), iEnd);
    }
    const std::string chars = m_rng->Chance(20) ? std::string(1, static_cast<char>(m_rng->Below(32))) : m_rng->Text(6);
    Log("#" + std::to_string(c.id) + " types " + Quoted(chars));
    for (char ch : chars) {
        if (!IsWindow(hwndEdit)) {
            break;
        }
        // Without the cast to unsigned char a byte such as 0xE9 would be sign-extended where char
        // is signed and would arrive as a different character code.
        Send(hwndEdit, WM_CHAR, static_cast<unsigned char>(ch), 1);
        if (IsWindow(hwndEdit) && m_rng->Chance(50)) {
            // Bits 30 and 31 say that the key was down and is now released; the low word is a
            // repeat count of 1. The key is A whatever character was typed.
            Send(hwndEdit, WM_KEYUP, 'A', static_cast<LPARAM>(0xC0000001U));
        }
    }
}

// Random text, often with a line break somewhere, put on the clipboard and pasted as a menu's
// Paste, Ctrl+V or Shift+Insert does it. Whatever the text, an edit without a line break gets
// none from it.
void RandomHost::OpPaste(RandomControl& c)
{
    static const char* const kBreaks[] = {"\r\n", "\n", "\r"};
    std::string text = m_rng->Text(m_rng->Chance(10) ? 300 : 12);
    if (m_rng->Chance(60)) {
        // size() + 1 places are possible, so the break can stand at the very start, inside, or at
        // the very end.
        text.insert(m_rng->Below(static_cast<uint32_t>(text.size() + 1)), kBreaks[m_rng->Below(3)]);
    }
    const PasteWay way = kPasteWays[m_rng->Below(3)];
    Log("#" + std::to_string(c.id) + " pastes " + Quoted(text) + " by " + PasteWayName(way));
    const BSTR bstrText = Wide(text);
    const bool fPut = PutOnClipboard(bstrText);
    SysFreeString(bstrText);
    // When the clipboard could not be filled, nothing is pasted, since its contents would not be
    // the text in the journal. The string is already freed by then.
    if (!fPut) {
        return;
    }
    const HWND hwndEdit = EditOf(c.hwnd);
    // An edit that held a line break beforehand cannot be judged, because the paste need not be
    // what put it there.
    const bool fOneLine = TextOf(hwndEdit).find_first_of("\r\n") == std::string::npos;
    const uint64_t cReactionsBefore = m_stats.cReactions; // a reaction may give the edit any text
    PasteInto(hwndEdit, way);
    if (fOneLine && m_stats.cReactions == cReactionsBefore && IsWindow(hwndEdit) &&
        TextOf(hwndEdit).find_first_of("\r\n") != std::string::npos) {
        Violation("#" + std::to_string(c.id) + ": a paste gave the edit a line break, " + Quoted(TextOf(hwndEdit)));
    }
}

// Presses a key once or up to five times in a row and usually releases it. In 15 percent of cases
// no key-up follows, so the control must cope with a press that is never ended.
void RandomHost::OpKey(RandomControl& c)
{
    static const WORD kKeys[] = {VK_UP, VK_DOWN, VK_PRIOR, VK_NEXT, VK_UP, VK_DOWN, VK_TAB, VK_RETURN, VK_SPACE,
                                 VK_HOME, VK_END, VK_LEFT, VK_DELETE, VK_BACK};
    const WORD vk = kKeys[m_rng->Below(14)];
    const unsigned cRepeats = m_rng->Chance(20) ? 1 + m_rng->Below(5) : 1;
    const bool fRelease = m_rng->Chance(85);
    // A host whose loop runs the dialog manager: it asks the edit for its dialog code with each
    // key before it hands the key on.
    const bool fAsked = m_rng->Chance(50);
    Log("#" + std::to_string(c.id) + " key " + Hex(vk) + " down " + std::to_string(cRepeats) + " times" +
        (fRelease ? ", then up" : "") + (fAsked ? ", as the dialog manager hands it on" : ""));
    const HWND hwndEdit = EditOf(c.hwnd);
    for (unsigned i = 0; i < cRepeats && IsWindow(hwndEdit); ++i) {
        // The first press has only the repeat count of 1. Later ones also set bit 30, which marks
        // a key already down, as keyboard repeat does.
        const LPARAM lParam = static_cast<LPARAM>(i == 0 ? 1 : 0x40000001);
        MSG msg = MakeMsg(hwndEdit, WM_KEYDOWN, vk, lParam);
        if (fAsked) {
            // The message travels by pointer, as WM_GETDLGCODE defines it, and carries the same
            // key and lParam that the key-down below uses.
            Send(hwndEdit, WM_GETDLGCODE, vk, reinterpret_cast<LPARAM>(&msg));
        }
        if (IsWindow(hwndEdit)) {
            Send(hwndEdit, WM_KEYDOWN, vk, lParam);
        }
    }
    if (fRelease && IsWindow(hwndEdit)) {
        Send(hwndEdit, WM_KEYUP, vk, static_cast<LPARAM>(0xC0000001U));
    }
}

// Presses the arrows with the mouse, as a single click, a double click or a hold. A control
// without arrows is left alone.
void RandomHost::OpArrowClick(RandomControl& c, bool fHold, bool fDouble)
{
    const HWND hwndArrows = ArrowsOf(c.hwnd);
    if (hwndArrows == NULL) {
        return;
    }
    RECT rc;
    GetClientRect(hwndArrows, &rc);
    // In a client area 21 high, half is 10: the upper arrow is pressed at 0 to 9, the lower at 20,
    // and the middle row is 10 itself. The upper case tests half so that a height of 0 or 1 gives
    // y 0.
    const int half = rc.bottom / 2;
    static const char* const kWhere[] = {"upper", "lower", "middle row"};
    const unsigned where = m_rng->Below(3);
    const int y = where == 0 ? (half > 0 ? static_cast<int>(m_rng->Below(static_cast<uint32_t>(half))) : 0)
                  : where == 1 ? rc.bottom - 1 : half;
    const LPARAM lParam = MAKELPARAM(rc.right / 2, y);
    // A hold lasts 1 to 20 repeated steps, or up to 450 in one case of ten. A plain click sets the
    // budget back to 0.
    m_cHoldBudget = fHold ? 1 + m_rng->Below(m_rng->Chance(10) ? 450 : 20) : 0;
    Log("#" + std::to_string(c.id) + (fHold ? " holds the " : fDouble ? " double-clicks the " : " clicks the ") +
        kWhere[where] + " arrow" + (fHold ? " for " + std::to_string(m_cHoldBudget) + " repeated steps" : ""));
    Send(hwndArrows, WM_LBUTTONDOWN, MK_LBUTTON, lParam);
    if (fDouble && IsWindow(hwndArrows)) {
        Send(hwndArrows, WM_LBUTTONUP, 0, lParam);
        if (IsWindow(hwndArrows)) {
            Send(hwndArrows, WM_LBUTTONDBLCLK, MK_LBUTTON, lParam);
        }
    }
    if (fHold && IsWindow(hwndArrows)) {
        // The delay has passed: the repeat runs until the button-up that the host posts.
        m_hwndHeld = hwndArrows;
        // The held window and the step count must be set before the timer message goes out,
        // because the whole repeat runs inside that Send. Afterwards the held window is cleared so
        // that later steps are not taken for part of a hold.
        m_cHoldSteps = 0;
        Send(hwndArrows, WM_TIMER, kArrowTimerId, 0);
        m_hwndHeld = NULL;
        MSG msg;
        // Takes out button-up messages still queued for any window of this thread, so that none is
        // left over to end a press made by a later operation.
        while (PeekMessageA(&msg, NULL, WM_LBUTTONUP, WM_LBUTTONUP, PM_REMOVE)) {
            DispatchMessageA(&msg);
        }
    }
    // Arrows that still hold the capture always get their button-up, or they would go on receiving
    // the mouse. Without capture the message is left out in 10 percent of cases.
    if (IsWindow(hwndArrows) && (GetCapture() == hwndArrows || m_rng->Chance(90))) {
        Send(hwndArrows, WM_LBUTTONUP, 0, lParam);
    }
}

void RandomHost::OpEditClick(RandomControl& c)
{
    const HWND hwndEdit = EditOf(c.hwnd);
    const LPARAM lParam = MAKELPARAM(m_rng->Below(60), m_rng->Below(20));
    const bool fDouble = m_rng->Chance(30);
    Log("#" + std::to_string(c.id) + (fDouble ? " double-clicks" : " clicks") + " in the edit");
    // A double click comes without the first press and release that a user's mouse would send
    // before it.
    Send(hwndEdit, fDouble ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN, MK_LBUTTON, lParam);
    if (IsWindow(hwndEdit)) {
        Send(hwndEdit, WM_LBUTTONUP, 0, lParam);
    }
}

// Either enables or disables the window, or flips one style bit behind the control's back. The bit
// is drawn in both cases, so the random source advances equally.
void RandomHost::OpStyle(RandomControl& c)
{
    static const DWORD kBits[] = {SPS_NUMERIC, SPS_NOTYPING, SPS_RIGHT, 0x0008, SPS_ARROWS, SPS_ZEROPAD,
                                  SPS_ACCELERATE, WS_TABSTOP, WS_DISABLED, 0x0040};
    const DWORD bit = kBits[m_rng->Below(10)];
    const bool fEnable = m_rng->Chance(30);
    if (fEnable) {
        const BOOL fOn = m_rng->Chance(50);
        Log("#" + std::to_string(c.id) + (fOn ? " enabled" : " disabled"));
        EnableWindow(c.hwnd, fOn);
        return;
    }
    // XOR flips the bit, so the same draw made twice brings the old style back. WS_DISABLED
    // changed this way comes with the style messages but without the WM_ENABLE that EnableWindow
    // sends.
    const LONG style = GetWindowLongA(c.hwnd, GWL_STYLE) ^ static_cast<LONG>(bit);
    Log("#" + std::to_string(c.id) + " style bit " + Hex(bit) + " toggled");
    SetWindowLongA(c.hwnd, GWL_STYLE, style);
}

// The fonts stay the host's: WM_SETFONT passes no ownership, so they have to outlive the controls
// using them. NULL is a valid draw and must be given back by WM_GETFONT like any other.
void RandomHost::OpFont(RandomControl& c)
{
    const uint32_t iFont = m_rng->Below(static_cast<uint32_t>(m_fonts.size()));
    const HFONT hf = m_fonts[iFont];
    Log("#" + std::to_string(c.id) + " WM_SETFONT font " + std::to_string(iFont) + (hf == NULL ? " (none)" : ""));
    Send(c.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(hf), m_rng->Chance(50));
    if (IsWindow(c.hwnd) && reinterpret_cast<HFONT>(Send(c.hwnd, WM_GETFONT)) != hf) {
        Violation("#" + std::to_string(c.id) + ": WM_GETFONT does not give the font set");
    }
}

void RandomHost::OpLink(RandomControl& c)
{
    RandomControl* other = AnyLive();
    // 40 percent of links are cleared. Of the rest, 60 percent name a live control, possibly this
    // very one, and the others any window.
    HWND hwndOwner = m_rng->Chance(40) ? NULL : (m_rng->Chance(60) && other != NULL ? other->hwnd : AnyWindow());
    Log("#" + std::to_string(c.id) + " SPM_SETLINK " +
        (hwndOwner == NULL ? std::string("0") : Find(hwndOwner) != NULL ? "#" + std::to_string(Find(hwndOwner)->id)
                                                                       : Hex(reinterpret_cast<ULONG_PTR>(hwndOwner))));
    // TRUE is demanded for each handle, whether it is 0, a spin control or some other window.
    const LRESULT lr = Send(c.hwnd, SPM_SETLINK, reinterpret_cast<WPARAM>(hwndOwner), 0);
    if (lr != TRUE && IsWindow(c.hwnd)) {
        Violation("#" + std::to_string(c.id) + ": SPM_SETLINK did not answer TRUE");
    }
}

void RandomHost::OpFocus(RandomControl& c)
{
    switch (m_rng->Below(4)) {
    case 0:
        Log("focus to #" + std::to_string(c.id));
        SetFocus(c.hwnd);
        break;
    case 1:
        Log("#" + std::to_string(c.id) + " SPM_FOCUSEDIT");
        // The answer has to be 0 even when a reaction destroys the control meanwhile, so there is
        // no test of the window here.
        if (Send(c.hwnd, SPM_FOCUSEDIT) != 0) {
            Violation("#" + std::to_string(c.id) + ": SPM_FOCUSEDIT did not answer 0");
        }
        break;
    case 2:
        Log("focus to the button");
        SetFocus(m_hwndButton);
        break;
    default:
        Log("focus to #" + std::to_string(c.id) + "'s edit");
        SetFocus(EditOf(c.hwnd));
        break;
    }
}

void RandomHost::OpSize(RandomControl& c)
{
    if (m_rng->Chance(30)) {
        static const WPARAM kTypes[] = {SIZE_RESTORED, SIZE_MINIMIZED, SIZE_MAXIMIZED, SIZE_MAXSHOW, SIZE_MAXHIDE, 7};
        const WPARAM type = kTypes[m_rng->Below(6)];
        // Any 32 bits serve as width and height, and the message comes without a real change of
        // size, so the two may contradict the actual client area.
        const LPARAM lParam = static_cast<LPARAM>(m_rng->Next() & 0xFFFFFFFFU);
        Log("#" + std::to_string(c.id) + " WM_SIZE " + std::to_string(type) + ", " + Hex(static_cast<unsigned long long>(lParam)));
        if (Send(c.hwnd, WM_SIZE, type, lParam) != 1 && IsWindow(c.hwnd)) {
            Violation("#" + std::to_string(c.id) + ": WM_SIZE did not answer 1");
        }
        return;
    }
    // Both sizes can be 0, and one draw in five keeps the width below 20 or the height below 4,
    // too small for the parts inside.
    const int cx = static_cast<int>(m_rng->Below(m_rng->Chance(20) ? 20 : 250));
    const int cy = static_cast<int>(m_rng->Below(m_rng->Chance(20) ? 4 : 60));
    Log("#" + std::to_string(c.id) + " resized to " + std::to_string(cx) + "x" + std::to_string(cy));
    SetWindowPos(c.hwnd, NULL, 0, 0, cx, cy, SWP_NOMOVE | SWP_NOZORDER);
}

void RandomHost::OpPaint(RandomControl& c)
{
    Log("#" + std::to_string(c.id) + " painted");
    // RDW_UPDATENOW has the painting done before the call returns, so it belongs to this operation
    // and not to a later pump. The child windows are included.
    RedrawWindow(c.hwnd, NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

void RandomHost::OpForeignCommand(RandomControl& c)
{
    static const WORD kCodes[] = {SPN_SETFOCUS, SPN_KILLFOCUS, EN_SETFOCUS, EN_KILLFOCUS, EN_CHANGE, SPN_UP, 0x1234};
    const WORD code = kCodes[m_rng->Below(7)];
    // Half of the commands carry the real edit's id, so the id alone does not tell them from the
    // edit's own reports.
    const WORD id = m_rng->Chance(50) ? static_cast<WORD>(kEditId) : static_cast<WORD>(m_rng->Below(300));
    // A host may name any window here; a spin control's own reports name a spin control.
    const HWND hwndNamed = m_rng->Chance(50) ? AnyWindow() : c.hwnd;
    Log("#" + std::to_string(c.id) + " gets WM_COMMAND code " + Hex(code) + " id " + std::to_string(id) + " naming " +
        (Find(hwndNamed) != NULL ? "#" + std::to_string(Find(hwndNamed)->id) : Hex(reinterpret_cast<ULONG_PTR>(hwndNamed))));
    Send(c.hwnd, WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(hwndNamed));
}

void RandomHost::OpDestroy(RandomControl& c)
{
    Log("destroy #" + std::to_string(c.id));
    // The window is gone when this returns, but its entry in m_controls stays, so c can still be
    // used for the test and the report.
    DestroyWindow(c.hwnd);
    if (IsWindow(c.hwnd)) {
        Violation("#" + std::to_string(c.id) + " survived DestroyWindow");
    }
}
