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

// The least the same work costs with a plain Edit.
struct BenchFloor {
    const char* pszKey;  // its short name in the table
    const char* pszWhat; // what it does, for the legend
    BenchOp op;
};

// A row of the report: one operation of the control, timed against one floor. In each round a
// floor and the rows measured against it take turns.
struct BenchRow {
    BenchOp op;
    const char* pszFloor; // the key of its floor
    double dTarget;       // at most this many times the floor; 0 when there is no target
};

const std::vector<BenchFloor>& BenchFloors();
const std::vector<BenchRow>& BenchRows();
size_t FloorOf(const BenchRow& row); // its floor's place in BenchFloors(); their count when none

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
