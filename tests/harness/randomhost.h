// randomhost.h - a host that uses spin controls at random from a seed: it creates controls in a
// dialog or a plain window, drives them with every message, key, click and style change a host
// or a user can make, reacts to their notifications with more of the same (destroying controls
// or the dialog among them), and checks after every operation what the control promises.
#ifndef RANDOMHOST_H
#define RANDOMHOST_H

#include "actctx.h"
#include "spintest.h"

#include <stdint.h>

#include <memory>
#include <string>
#include <vector>

class RandomAccessReader;
class RandomThreadReader;
class SchemeColours;

// Deterministic on every compiler: splitmix64.
class RandomSource {
public:
    explicit RandomSource(uint64_t seed) : m_state(seed) {}
    uint64_t Next();
    uint32_t Below(uint32_t n);              // 0..n-1; 0 when n is 0
    bool Chance(uint32_t percent);
    int32_t Number();                        // 0, 1, -1, the extremes, small or any 32-bit number
    uint32_t Step();                         // 0, 1, the extremes, multiples of small ranges, any
    std::string Text(size_t cchMax);         // any bytes but NUL, above 0x7F included

private:
    uint64_t m_state;
};

struct RandomStats {
    uint64_t cSequences = 0;
    uint64_t cOperations = 0;
    uint64_t cNotifications = 0;
    uint64_t cReactions = 0;
    uint64_t cControls = 0;
    uint64_t cBoxes = 0; // retry boxes shown while timers ran short
    uint64_t cThreadReads = 0; // calls of the reader on another thread
};

struct SequenceResult {
    std::string journal;    // the operations, one a line
    std::string violations; // empty when every promise held
};

// One control of a sequence; dead ones stay listed so that late reports about them are caught.
struct RandomControl {
    HWND hwnd = NULL;
    int id = 0;
    bool fArrows = false;
    WNDPROC pfnControl = NULL; // the control's own procedure, behind the host's spy
    bool fKeepsStyleNews = false; // the spy keeps WM_STYLECHANGING and WM_STYLECHANGED to itself
    bool fBounded = false;     // the last value operation promised nMin <= nValue <= nMax
    unsigned cRangeSets = 0;   // SPM_SETRANGE handled so far
    unsigned cValueMessages = 0; // value messages entered so far
};

class RandomHost {
public:
    RandomHost();
    ~RandomHost();
    RandomHost(const RandomHost&) = delete;
    RandomHost& operator=(const RandomHost&) = delete;

    SequenceResult RunSequence(uint64_t seed);
    // With the timer and message-box hooks installed: some sequences then run short of timers,
    // and the retry boxes are answered at random.
    void AllowTimerShortage() { m_fTimerShortage = true; }
    // With a screen reader on another thread beside every sequence. Its calls come when they
    // come, so a sequence it finds at fault may not break again when replayed.
    void ReadFromAnotherThread();
    const RandomStats& Stats() const { return m_stats; }

    // Called by the windows of the host.
    void OnContainerCommand(HWND hwnd, WPARAM wParam, LPARAM lParam);
    void OnOwnerCommand(HWND hwnd, WPARAM wParam, LPARAM lParam);
    LRESULT OnControlMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

private:
    // Building the sequence's windows.
    void MakeContainer();
    void DestroyContainer();
    void CreateControl();
    RandomControl* Find(HWND hwnd);
    RandomControl* AnyLive();
    RandomControl* AnyLiveWithArrows();
    HWND AnyWindow();

    // Operations, each drawn from the sequence's random source and written to the journal.
    void RunOperation();
    void OpSetRange(RandomControl& c, bool fUpdate);
    void OpSetList(RandomControl& c);
    void OpSetValue(RandomControl& c);
    void OpStep(RandomControl& c);
    void OpGetValue(RandomControl& c);
    void OpGetRange(RandomControl& c);
    void OpSetLimit(RandomControl& c);
    void OpPutText(RandomControl& c);
    void OpTypeChars(RandomControl& c);
    void OpPaste(RandomControl& c);
    void OpKey(RandomControl& c);
    void OpWheel(RandomControl& c);
    void OpThemeChange(RandomControl& c);
    void OpColourChange();
    void OpArrowClick(RandomControl& c, bool fHold, bool fDouble);
    void OpEditClick(RandomControl& c);
    void OpStyle(RandomControl& c);
    void OpFont(RandomControl& c);
    void OpLink(RandomControl& c);
    void OpFocus(RandomControl& c);
    void OpSize(RandomControl& c);
    void OpPaint(RandomControl& c);
    void OpForeignCommand(RandomControl& c);
    void OpDestroy(RandomControl& c);
    void PlanTimerShortage();
    void CheckBoxes();
    void React(RandomControl& c, UINT code);
    void ReadAtChange(RandomControl& c);

    // Promises.
    void CheckAll();
    void CheckControl(RandomControl& c);
    void CheckShowsValue(RandomControl& c, const char* pszAfter);
    void CheckBounded(RandomControl& c, const char* pszAfter);
    void Violation(const std::string& text);
    void Log(const std::string& text);

    HWND m_hwndTop;
    bool m_fTimerShortage = false;
    std::vector<HFONT> m_fonts;
    RandomStats m_stats;
    std::unique_ptr<RandomAccessReader> m_access; // reads the controls' accessible objects
    std::unique_ptr<RandomThreadReader> m_threadReader; // reads them from another thread, when asked to
    std::unique_ptr<SchemeColours> m_colours;     // the session's colours while a sequence changed them
    CommonControls6 m_commonControls6;            // where some of the controls are made

    // The running sequence.
    std::unique_ptr<RandomSource> m_rng;
    HWND m_hwndContainer = NULL;
    HWND m_hwndButton = NULL;
    // The container of the controls: a page of class "#32770" with DS_CONTROL, a plain window,
    // or a plain window whose controls are part of the top window's tab order.
    enum ContainerKind { kDialogPage, kPlainPanel, kControlParentPanel };
    ContainerKind m_kind = kPlainPanel;
    bool m_fContainerDying = false;
    std::vector<std::unique_ptr<RandomControl>> m_controls;
    int m_nextId = 0;
    unsigned m_temper = 0;     // percent of notifications the host reacts to
    bool m_fVetoClicks = false; // the host's spy answers clicks with something but the ack
    bool m_fReadsAtChange = false; // the host reads the value whenever it hears of a change
    unsigned m_cReadsAtChange = 0; // those reads under way, one inside another
    bool m_fShortOfTimers = false;
    size_t m_cBoxesSeen = 0;
    int m_depth = 0;           // nesting of the host's reactions
    HWND m_hwndHeld = NULL;    // arrows held by a hold operation
    unsigned m_cHoldSteps = 0;
    unsigned m_cHoldBudget = 0;
    unsigned m_iOperation = 0;
    std::string m_journal;
    std::string m_violations;
};

#endif // RANDOMHOST_H
