// demolog.cpp - the notification log of the demo dialog and its list box.
#include "demolog.h"

#include "demoids.h"
#include "velmorak.h"

#include <cstdio>

namespace {

// Keeps a run-length list of notifications and mirrors it into a list box. AddLogEntry folds each
// new entry into the tail of the list and returns the lowest index it touched; ShowLogLines, given
// that index, rewrites the rows from there on with text from FormatLogLine. Rows before the index
// are left as they are, so a skipped index leaves stale rows. ClearLog empties only the vector;
// the list box follows with ShowLogLines from 0.
struct FIELDNAME {
    int id;
    const char* pszName;
};

const FIELDNAME kFieldNames[] = {
    {IDC_HOURS, "Hours"},       {IDC_MINUTES, "Minutes"}, {IDC_SECONDS, "Seconds"},
    {IDC_AMPM, "AM/PM"},        {IDC_MONTH, "Month"},     {IDC_COUNTER, "Counter"},
    {IDC_BLOCK, "Block size"},  {IDC_PERCENT, "Percent"}, {IDC_OFFSET, "Offset"},
    {IDC_DISABLED, "Disabled"}, {IDC_GREEKMONTH, "Greek month"},
};

bool SameEntry(const DEMOLOGENTRY& a, const DEMOLOGENTRY& b)
{
    return a.code == b.code && a.id == b.id;
}

// A line that stands for one notification that came once: the stuff pairs are made of.
bool IsSingle(const DEMOLOGLINE& line)
{
    return !line.fPair && line.cRepeat == 1;
}

bool IsPairOf(const DEMOLOGLINE& line, const DEMOLOGENTRY& first, const DEMOLOGENTRY& second)
{
    return line.fPair && SameEntry(line.first, first) && SameEntry(line.second, second);
}

std::string EntryText(const DEMOLOGENTRY& entry)
{
    char sz[64];
    std::snprintf(sz, sizeof(sz), "%d %s", entry.id, DemoFieldName(entry.id));
    return sz;
}

} // namespace

const char* NotificationName(UINT code)
{
    switch (code) {
    case SPN_UP: return "SPN_UP";
    case SPN_DOWN: return "SPN_DOWN";
    case SPN_RELEASE: return "SPN_RELEASE";
    case SPN_CHANGE: return "SPN_CHANGE";
    case SPN_SETFOCUS: return "SPN_SETFOCUS";
    case SPN_KILLFOCUS: return "SPN_KILLFOCUS";
    default: return "?";
    }
}

const char* DemoFieldName(int id)
{
    for (const FIELDNAME& field : kFieldNames) {
        if (field.id == id) {
            return field.pszName;
        }
    }
    return "?";
}

size_t AddLogEntry(DEMOLOG* pLog, UINT code, int id)
{
    std::vector<DEMOLOGLINE>& lines = pLog->lines;
    const DEMOLOGENTRY entry = {code, id};
    // A pair line never absorbs a lone entry: after a pair (X, Y), another Y starts a line of its
    // own.
    if (!lines.empty() && !lines.back().fPair && SameEntry(lines.back().first, entry)) {
        ++lines.back().cRepeat;
        return lines.size() - 1;
    }
    lines.push_back({entry, {0, 0}, FALSE, 1});

    // The last two lines X, Y fold into a pair line (X, Y) before them, or pair up with an
    // X, Y that came just before.
    const size_t n = lines.size();
    if (n < 3 || !IsSingle(lines[n - 1]) || !IsSingle(lines[n - 2])) {
        return n - 1;
    }
    // x and y always differ here, since an entry equal to a single line before it was merged
    // above.
    const DEMOLOGENTRY x = lines[n - 2].first;
    const DEMOLOGENTRY y = lines[n - 1].first;
    // After (X, Y) x2, a new X waits on its own line; the Y that follows raises the count to 3 and
    // drops both.
    if (IsPairOf(lines[n - 3], x, y)) {
        ++lines[n - 3].cRepeat;
        lines.resize(n - 2);
        return n - 3;
    }
    if (n >= 4 && IsSingle(lines[n - 3]) && IsSingle(lines[n - 4]) && SameEntry(lines[n - 4].first, x) &&
        SameEntry(lines[n - 3].first, y)) {
        lines[n - 4] = {x, y, TRUE, 2};
        lines.resize(n - 3);
        return n - 4;
    }
    return n - 1;
}

void ClearLog(DEMOLOG* pLog)
{
    pLog->lines.clear();
}

std::string FormatLogLine(const DEMOLOGLINE& line)
{
    std::string text = NotificationName(line.first.code);
    // The last column shows only the second id, so a pair across two controls names the first
    // control right after its code.
    if (line.fPair && line.first.id != line.second.id) {
        text += " " + EntryText(line.first) + ", " + NotificationName(line.second.code);
    } else if (line.fPair) {
        text += std::string(", ") + NotificationName(line.second.code);
    }
    if (line.cRepeat > 1) {
        text += " x" + std::to_string(line.cRepeat);
    }
    text += "\t" + EntryText(line.fPair ? line.second : line.first);
    return text;
}

void ShowLogLines(HWND hwndList, const DEMOLOG* pLog, size_t iFirst)
{
    // Redrawing is held back while lines are rewritten, so a burst does not flicker.
    SendMessageA(hwndList, WM_SETREDRAW, FALSE, 0);
    // Kept signed because LB_GETCOUNT returns -1 on error, which must end the loop at once.
    const LRESULT lrFirst = static_cast<LRESULT>(iFirst);
    for (LRESULT cShown = SendMessageA(hwndList, LB_GETCOUNT, 0, 0); cShown > lrFirst; --cShown) {
        // The rows below move up after each deletion, so the index stays the same.
        SendMessageA(hwndList, LB_DELETESTRING, iFirst, 0);
    }
    for (size_t i = iFirst; i < pLog->lines.size(); ++i) {
        const std::string text = FormatLogLine(pLog->lines[i]);
        // LB_ADDSTRING appends only in an unsorted list box; sorting would break the match between
        // rows and indexes.
        SendMessageA(hwndList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
    SendMessageA(hwndList, WM_SETREDRAW, TRUE, 0);
    const LRESULT cLines = SendMessageA(hwndList, LB_GETCOUNT, 0, 0);
    SendMessageA(hwndList, LB_SETTOPINDEX, cLines > 0 ? static_cast<WPARAM>(cLines - 1) : 0, 0);
    InvalidateRect(hwndList, NULL, TRUE);
}
