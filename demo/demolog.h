// demolog.h - the demo's notification log: every notification as it arrives, with runs of one
// notification, or of a pair that alternates (a change and a step, as a held arrow gives them),
// folded into one line with a count.
#ifndef DEMOLOG_H
#define DEMOLOG_H

#include <windows.h>

#include <string>
#include <vector>

struct DEMOLOGENTRY {
    UINT code; // SPN_*
    int  id;   // the control's id
};

struct DEMOLOGLINE {
    DEMOLOGENTRY first;
    DEMOLOGENTRY second;  // only for a pair
    BOOL         fPair;   // the line stands for first, second, first, second, ...
    UINT         cRepeat; // how many times the notification (or the pair) came in a row
};

struct DEMOLOG {
    std::vector<DEMOLOGLINE> lines;
};

// Adds one notification and returns the index of the first line that changed; the lines from
// there on are new or were rewritten, and any lines past the end were dropped.
size_t AddLogEntry(DEMOLOG* pLog, UINT code, int id);
void ClearLog(DEMOLOG* pLog);

// "SPN_UP x12<tab>106 Counter": the code(s), the count when above 1, the id and the field.
std::string FormatLogLine(const DEMOLOGLINE& line);
const char* NotificationName(UINT code);
const char* DemoFieldName(int id);

// The list box shows the lines: rewrites those from iFirst on.
void ShowLogLines(HWND hwndList, const DEMOLOG* pLog, size_t iFirst);

#endif // DEMOLOG_H
