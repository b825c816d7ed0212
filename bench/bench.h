// bench.h - the benchmark of VELMORAK.DLL against the floor: what the host window, the timed
// operations, the rounds and the report share.
#ifndef BENCH_H
#define BENCH_H

#include <windows.h>

#include <string>
#include <utility>
#include <vector>

#include "spinhooks.h"
#include "velmorak.h"

// ---------------------------------------------------------------------------------------------
// The host: a visible top-level window that counts the notifications it receives, with the
// floor's multi-line Edit and the spin control that is stepped, set, read, painted and repeated.

#define BENCH_VALUE_MAX   999999 // the range of the measured control: short numbers only
#define BENCH_VALUE_START 1000

struct BenchHost {
    HWND hwndHost;
    HWND hwndFloorEdit;  // the floor: a plain multi-line Edit as wide as the control's edit
    HWND hwndSpin;       // a "KWX Spin Button" with SPS_ARROWS, range 0..BENCH_VALUE_MAX
    HWND hwndSpinEdit;
    HWND hwndSpinArrows;
    HWND hwndLimit;      // the structural limit's control window, with its Edit and arrows
    INT  nFloorNext;     // the next number the floor shows
};

bool CreateBenchHost(BenchHost* pHost);
void DestroyBenchHost(BenchHost* pHost);

// Notifications received by the host, by code (SPN_UP..SPN_KILLFOCUS).
LONG NotificationCount(UINT code);

// The held arrow is let go (a WM_LBUTTONUP is posted to hwndArrows) once the host has heard
// cUpTotal SPN_UP in all; 0 disarms.
void ArmArrowRelease(HWND hwndArrows, LONG cUpTotal);

void PumpBench();                    // dispatches everything queued, paints included
std::string WindowText(HWND hwnd);
INT SpinValue(HWND hwndSpin);        // SPM_GETVALUE into an integer
std::string NumberText(INT n);       // the decimal text of n, as the control shows it

HMODULE SpinModule();

// ---------------------------------------------------------------------------------------------
// Clock and statistics.

double NowNs();

struct Spread {
    double median;
    double lowQuartile;
    double highQuartile;
};
Spread SpreadOf(std::vector<double> samples);
double HalfSpreadPercent(const Spread& s); // half the interquartile range, in % of the median

// The timed part of a batch: the time between Start and Stop, and the calls that the DLL made
// in it, as far as the counters installed count them.
class BenchTimer {
public:
    explicit BenchTimer(CallCounters* pCalls);
    void Start();
    void Stop();
    double ElapsedNs() const { return m_nsElapsed; }
    long Calls(const char* pszFunction) const;
    const std::vector<std::pair<std::string, long>>& AllCalls() const { return m_calls; }

private:
    CallCounters* m_pCalls;
    double m_nsStart = 0.0;
    double m_nsElapsed = 0.0;
    std::vector<std::pair<std::string, long>> m_calls;
};

// ---------------------------------------------------------------------------------------------
// The timed operations. A batch runs cOps operations between the timer's Start and Stop and
// then checks that the work was done; on a failed check it describes the fault in *pstrFault
// and returns false.

typedef bool (*BenchBatch)(BenchHost* pHost, int cOps, BenchTimer* pTimer, std::string* pstrFault);

// Where the focus is while a batch runs: an edit with the focus keeps a caret, which makes
// every change of its text dearer, so the floor and ours are measured alike.
enum BenchFocus {
    BF_HOST,       // on the host window: no edit has it
    BF_FLOOR_EDIT,
    BF_SPIN_EDIT
};

struct BenchOp {
    const char* pszName;
    BenchBatch pfnBatch;
    BenchFocus focus;
    int cOpsFull;
    int cOpsShort;
};

// The least the same work costs with a plain Edit; or, as a limit, the least it costs with the
// control's own windows doing only what they cannot avoid.
struct BenchFloor {
    const char* pszKey;  // its short name in the table
    const char* pszWhat; // what it does, for the legend
    BenchOp op;
    bool fLimit = false;
};

// A row of the report: one operation of the control, timed against one floor and perhaps one
// limit. In each round a floor, the rows measured against it and their limits take turns.
struct BenchRow {
    BenchOp op;
    const char* pszFloor;          // the key of its floor
    double dTarget;                // at most this many times the floor; 0 when there is no target
    const char* pszLimit = NULL;   // the key of its limit, or NULL
    double dLimitTarget = 0.0;     // at most this many times the limit; 0 when there is no target
    int cFields = 0;               // fields per operation, for the rows of a dialog of many fields
};

const std::vector<BenchFloor>& BenchFloors();
const std::vector<BenchRow>& BenchRows();
size_t FloorOf(const BenchRow& row); // its floor's place in BenchFloors(); their count when none
size_t LimitOf(const BenchRow& row); // its limit's place in BenchFloors(); their count when none

// The structural limit's windows (benchlimit.cpp) and the dialogs of many fields (benchdialog.cpp).
bool CreateLimitControl(BenchHost* pHost);
void DestroyLimitControl();
bool LimitPaint(BenchHost* pHost, int cOps, BenchTimer* pTimer, std::string* pstrFault);
bool LimitCreate(BenchHost* pHost, int cOps, BenchTimer* pTimer, std::string* pstrFault);
bool LimitCreateArrows(BenchHost* pHost, int cOps, BenchTimer* pTimer, std::string* pstrFault);
bool LimitRead(BenchHost* pHost, int cOps, BenchTimer* pTimer, std::string* pstrFault);
bool SpinDialog10(BenchHost* pHost, int cOps, BenchTimer* pTimer, std::string* pstrFault);
bool SpinDialog100(BenchHost* pHost, int cOps, BenchTimer* pTimer, std::string* pstrFault);
bool EditDialog10(BenchHost* pHost, int cOps, BenchTimer* pTimer, std::string* pstrFault);
bool EditDialog100(BenchHost* pHost, int cOps, BenchTimer* pTimer, std::string* pstrFault);

// ---------------------------------------------------------------------------------------------
// The report.

// The DLL's platform calls per operation of one row.
struct CallsRow {
    const char* pszOperation;
    double cCalls;
    std::vector<std::pair<std::string, double>> byName;
};

struct BenchReport {
    int cRounds = 0;
    std::vector<std::vector<double>> floorNs; // by floor, one ns/op per round
    std::vector<std::vector<double>> rowNs;   // by row, likewise
    bool fCalls = false;                      // the calls were counted
    std::vector<CallsRow> calls;
    std::vector<std::string> uncounted;       // window and GDI imports without a counter
};

// Prints the table, the calls when they were counted, then the summary line with the targets met.
void PrintReport(const BenchReport& report);

#endif // BENCH_H
