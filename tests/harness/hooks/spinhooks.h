// spinhooks.h - patches on the import table of a loaded module, and the hooks that the tests,
// the probe program and the benchmark put there: counters of what the DLL takes and gives back,
// failures on purpose, watches on its paints, counts of its platform calls; and the census of
// the windows of a thread. No test framework here: a hook set tells which of its functions it
// could not patch, since the module does not import them, and the program decides what that
// means.
#ifndef SPINHOOKS_H
#define SPINHOOKS_H

#include <windows.h>

#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

// ---------------------------------------------------------------------------------------------
// The image of a loaded module and its imports.

const IMAGE_NT_HEADERS* ImageHeaders(HMODULE hModule);
bool InImage(HMODULE hModule, const void* pv);

struct ImportEntry {
    const char* pszDll;      // as the import table names it ("USER32.dll")
    const char* pszFunction; // NULL for an import by ordinal
    WORD wOrdinal;           // of an import by ordinal
    void** slot;             // its entry in the import address table
};

// Calls visit for every import in the table's order until it returns true; returns the slot
// of that import, or NULL.
void** VisitImports(HMODULE hModule, const std::function<bool(const ImportEntry&)>& visit);

void** FindImportSlot(HMODULE hModule, const char* pszFunction); // NULL when not imported by name
std::vector<std::string> ImportedDlls(HMODULE hModule);
std::vector<std::string> ImportedFunctions(HMODULE hModule, const char* pszDll);
void WriteImportSlot(void** slot, void* pfn); // through the page protection of the table

// One imported function replaced for the patch's lifetime; the original comes back after.
class ImportPatch {
public:
    ImportPatch(HMODULE hModule, const char* pszFunction, void* pfnReplacement);
    ~ImportPatch();
    ImportPatch(const ImportPatch&) = delete;
    ImportPatch& operator=(const ImportPatch&) = delete;
    void* Original() const { return m_pfnOriginal; }
    bool Installed() const { return m_slot != NULL; }

private:
    void** m_slot;
    void* m_pfnOriginal;
};

// Several patches that live and go together, the last one made going first. A function that
// the module does not import is left unpatched and named among the missing; asking for it
// does no harm. Each set of hooks below is one.
class PatchSet {
public:
    PatchSet() = default;
    ~PatchSet();
    PatchSet(const PatchSet&) = delete;
    PatchSet& operator=(const PatchSet&) = delete;
    const ImportPatch& Add(HMODULE hModule, const char* pszFunction, void* pfnReplacement);
    void AddMissing(const std::string& function); // a function that has no replacement
    const std::vector<std::string>& Missing() const { return m_missing; }
    // The set replaced this function: it asked for it and the module imports it.
    bool Installed(const std::string& function) const;

private:
    std::vector<ImportPatch*> m_patches;
    std::vector<std::string> m_installed;
    std::vector<std::string> m_missing;
};

// ---------------------------------------------------------------------------------------------
// The stock hooks: they count what the DLL takes and gives back into g_api, and fail as planned.

// Makes the nth call (1-based) fail, or every call from the nth on; counts calls.
struct FailurePlan {
    int calls = 0;
    int failAt = 0;      // 0: never
    bool failOnward = false;
    bool Next();         // counts one call and says whether it fails
    void Reset() { *this = FailurePlan(); }
};

// Counters and plans of the stock hooks. Reset by each installation of StockHooks.
struct ApiLog {
    FailurePlan localAlloc, loadBitmap, createWindow, setTimer;
    std::vector<void*> liveBlocks;     // LocalAlloc'd and not yet LocalFree'd
    int cStrayFrees = 0;               // LocalFree of a block that was not live: freed twice, or never ours
    bool fKeepFreed = false;           // LocalFree fills the block with 0xDD and keeps it until the hooks
                                       // go, so that what is read from freed memory shows as 0xDD...
    std::vector<void*> keptBlocks;     // the blocks so kept
    std::vector<HGDIOBJ> deletedObjects;
    std::vector<HGDIOBJ> createdObjects;
    int cDeleteDC = 0, cCreateDC = 0;
    int cSetWindowLong = 0;
    int cBeeps = 0;
    int cKillTimer = 0;
    std::vector<std::pair<HWND, UINT_PTR>> liveTimers; // timers set and not yet killed
    struct Box { HWND owner; std::string text, caption; UINT style; };
    std::vector<Box> boxes;
    std::vector<int> boxAnswers;       // answered in order; IDCANCEL when none is left
};
extern ApiLog g_api;

class StockHooks : public PatchSet {
public:
    enum Which {
        kLocalAlloc = 1 << 0,     // with LocalFree
        kLoadBitmap = 1 << 1,
        kCreateWindow = 1 << 2,
        kGdi = 1 << 3,            // CreatePen, CreateSolidBrush, CreateCompatibleDC, CreateCompatibleBitmap,
                                  // CreateBitmap, DeleteObject, DeleteDC
        kSetWindowLong = 1 << 4,
        kBeep = 1 << 5,
        kTimers = 1 << 6,         // SetTimer, KillTimer
        kMessageBox = 1 << 7,
    };
    StockHooks(HMODULE hModule, unsigned which);
    ~StockHooks();
};

// ---------------------------------------------------------------------------------------------
// Hooks on what the DLL asks of GDI and USER while it lays out and paints. Each lives as long
// as its object; install them after StockHooks and let them go first, since they call on to
// whatever the slot held before.

// GetSystemMetrics(SM_CXVSCROLL) as the DLL sees it; other metrics pass through.
class ScrollBarWidthHooks : public PatchSet {
public:
    ScrollBarWidthHooks(HMODULE hModule, int cx);
};

// The DLL's calls of MoveWindow and InvalidateRect, as data.
struct MoveCall {
    HWND hwnd;
    int x, y, cx, cy;
    BOOL fRepaint;
};
bool operator==(const MoveCall& a, const MoveCall& b);
std::ostream& operator<<(std::ostream& os, const MoveCall& m);

struct InvalidateCall {
    HWND hwnd;
    bool fWhole; // a null rectangle
    BOOL fErase;
};

class WindowCallHooks : public PatchSet {
public:
    explicit WindowCallHooks(HMODULE hModule);

    std::vector<MoveCall> moves;
    std::vector<InvalidateCall> invalidations;
    void Clear();
    int ErasesOf(HWND hwnd) const;
};

// Watches each paint: whatever the paint selects into its DC is selected back before EndPaint,
// nothing is deleted while it is still selected, no stock object is deleted, and a memory DC
// holds its own bitmap again when it is deleted. Problems are kept as sentences.
class PaintAuditHooks : public PatchSet {
public:
    explicit PaintAuditHooks(HMODULE hModule);

    std::vector<std::string> problems;
    int cPaints = 0;       // BeginPaint calls answered with a DC
    int cOpenPaints = 0;   // BeginPaint without its EndPaint yet
};

// Makes the DLL's creation of pens, brushes, memory DCs and bitmaps, or its requests for stock
// objects, fail as planned. Counts calls from its installation.
struct GdiFailurePlan {
    FailurePlan pen;     // CreatePen
    FailurePlan brush;   // CreateSolidBrush
    FailurePlan memoryDC;// CreateCompatibleDC
    FailurePlan bitmap;  // CreateCompatibleBitmap
    FailurePlan mask;    // CreateBitmap
    int failStock = -1;  // a GetStockObject index that yields NULL
};

class GdiFailureHooks : public PatchSet {
public:
    explicit GdiFailureHooks(HMODULE hModule);

    GdiFailurePlan plan;
};

// ---------------------------------------------------------------------------------------------
// Every platform function that the DLL's measured paths can call, counted by name while the
// counters live. One set of counters at a time.

class CallCounters : public PatchSet {
public:
    // Every counted function that the module imports, or only those named: a name without a
    // counter is missing.
    explicit CallCounters(HMODULE hModule);
    CallCounters(HMODULE hModule, const std::vector<std::string>& functions);

    void Reset();
    long Count(const char* pszFunction) const;
    // Every function called since Reset with its count, most called first.
    std::vector<std::pair<std::string, long>> Counts() const;
    // Functions of USER32 and GDI32 that the module imports and that have no counter.
    std::vector<std::string> Uncounted() const;

private:
    HMODULE m_hModule;
};

// ---------------------------------------------------------------------------------------------
// Windows of the current thread: every top-level window and all its descendants.

std::vector<HWND> ThreadWindows();
int CountDescendants(HWND hwnd);

#endif // SPINHOOKS_H
