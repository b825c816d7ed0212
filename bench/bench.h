// bench.h - the benchmark of VELMORAK.DLL against the floor: what a host window, the timed
// operations, the import-table counters and the report share.
#ifndef BENCH_H
#define BENCH_H

#include <windows.h>

#include <string>
#include <vector>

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
INT CountDescendants(HWND hwnd);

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

// ---------------------------------------------------------------------------------------------
// Import-table patches on the loaded DLL.

HMODULE SpinModule();

// The names of the functions that the DLL imports from one system DLL ("USER32.dll").
std::vector<std::string> ImportedFunctions(const char* pszDll);

class ImportPatch {
public:
    ImportPatch(const char* pszFunction, void* pfnReplacement);
    ~ImportPatch();
    ImportPatch(const ImportPatch&) = delete;
    ImportPatch& operator=(const ImportPatch&) = delete;
    bool Installed() const { return m_slot != NULL; }

private:
    void** m_slot;
    void* m_pfnOriginal;
};

// What the DLL takes from the heap and from GDI, counted while a ResourceCounters lives. Only
// the DLL's own calls are seen, never the allocations of the system's windows.
struct ResourceLog {
    LONG cHeapAllocs;    // blocks taken (LocalAlloc, GlobalAlloc, HeapAlloc, malloc, calloc, realloc)
    LONG cHeapFrees;
    LONGLONG cbHeapLive; // bytes taken and not yet given back
    LONG cGdiCreated;    // pens, brushes, memory DCs and bitmaps
    LONG cGdiDeleted;
    LONG cBeginPaint;
};
extern ResourceLog g_res;

class ResourceCounters {
public:
    ResourceCounters();
    ~ResourceCounters();
    ResourceCounters(const ResourceCounters&) = delete;
    ResourceCounters& operator=(const ResourceCounters&) = delete;
    std::vector<std::string> HeapFunctions() const; // those of the heap family that the DLL imports

private:
    std::vector<ImportPatch*> m_patches;
    std::vector<std::string> m_heapFunctions;
};

// Every platform call of the DLL that a measured path can make, counted by name.
class CallCounters {
public:
    CallCounters();
    ~CallCounters();
    CallCounters(const CallCounters&) = delete;
    CallCounters& operator=(const CallCounters&) = delete;
    void Reset();
    // "name count" for every function called since Reset, most called first.
    std::vector<std::pair<std::string, LONG>> Counts() const;
    // Functions of USER32 and GDI32 that the DLL imports and that are not counted.
    std::vector<std::string> Uncounted() const;

private:
    std::vector<ImportPatch*> m_patches;
};

// ---------------------------------------------------------------------------------------------
// The measured operations. A batch runs cOps operations and then checks that the work was done;
// on a failed check it describes the fault in *pstrFault and returns false.

typedef bool (*BenchBatch)(BenchHost* pHost, int cOps, double* pnsElapsed, std::string* pstrFault);

// Where the focus is while a batch runs: an edit with the focus keeps a caret, which makes
// every change of its text dearer, so the floor and ours are measured alike.
enum BenchFocus {
    BF_HOST,       // on the host window: no edit has it
    BF_FLOOR_EDIT,
    BF_SPIN_EDIT
};

struct BenchMeasure {
    const char* pszName;
    BenchBatch pfnBatch;
    BenchFocus focus;
    int cOpsFull;
    int cOpsShort;
};

enum BenchMeasureId {
    BM_FLOOR_STEP,
    BM_FLOOR_STEP_FOCUSED,
    BM_FLOOR_READ,
    BM_FLOOR_CREATE,
    BM_FLOOR_PAINT,
    BM_STEP,
    BM_SET,
    BM_GET,
    BM_CREATE,
    BM_CREATE_ARROWS,
    BM_PAINT,
    BM_REPEAT,
    BM_COUNT
};

const BenchMeasure& Measure(int id);

// The groups that take turns in a round: each a floor and the operations measured against it.
struct BenchGroup {
    int aMeasures[4];
    int cMeasures;
};
const std::vector<BenchGroup>& MeasureGroups();

// What one measure gathered over all rounds.
struct MeasureResult {
    std::vector<double> nsPerOp;    // one sample per round
    LONGLONG cOps = 0;
    LONGLONG cHeapAllocs = 0;
    LONGLONG cGdiCreated = 0;
};

// ---------------------------------------------------------------------------------------------
// The report.

struct FootprintRow {
    const char* pszKind;
    INT cWindows;
    LONG cGdiObjects;
    LONG cHeapBlocks;
    LONGLONG cbHeap;
    bool fAllReturned; // destroying the control gave every object and block back
};
bool MeasureFootprint(BenchHost* pHost, std::vector<FootprintRow>* pRows, std::string* pstrFault);

struct CallsRow {
    const char* pszOperation;
    double cCalls;                                  // per operation
    std::vector<std::pair<std::string, double>> byName;
};
bool CountCallsPerOperation(BenchHost* pHost, std::vector<CallsRow>* pRows, std::vector<std::string>* pUncounted,
                            std::string* pstrFault);

struct CostRow {
    const char* pszCall;
    double nsPerCall;
};
std::vector<CostRow> MeasureCallCosts(BenchHost* pHost, int cCalls);

struct BenchReport {
    int cRounds = 0;
    MeasureResult results[BM_COUNT];
    std::vector<std::string> heapFunctions; // those the DLL imports, all counted
    std::vector<FootprintRow> footprint;
    std::vector<CallsRow> calls;
    std::vector<std::string> uncounted;     // window and GDI imports without a counter
    std::vector<CostRow> costs;
};

// Prints the tables, then the summary line with the targets met.
void PrintReport(const BenchReport& report);

#endif // BENCH_H
