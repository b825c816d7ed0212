// arrowdrive.h - driving a control's arrow buttons: points on the two buttons, presses and
// releases sent to the arrows window, holds that end after a number of notifications, real
// mouse holds, and a spy that stands in front of a window to log and answer its messages.
#ifndef ARROWDRIVE_H
#define ARROWDRIVE_H

#include "spintest.h"

// ---------------------------------------------------------------------------------------------
// Where the buttons are, in the arrows window's client coordinates.

RECT ArrowClient(HWND hwndCtl);
POINT UpperButtonPoint(HWND hwndCtl);   // the middle of the upper button
POINT LowerButtonPoint(HWND hwndCtl);   // the middle of the lower button

// A press and a release as the system would deliver them, sent to the arrows window.
LRESULT PressArrows(HWND hwndCtl, POINT pt, UINT message = WM_LBUTTONDOWN);
LRESULT ReleaseArrows(HWND hwndCtl);

// The hold of one button: the release is posted from the parent's notification handler once
// the parent has heard `count` notifications with `code`, so the repeat loop finds it queued.
void ReleaseAfter(Recorder& rec, HWND hwndCtl, UINT code, int count);

// Sends the press, then pumps until the parent hears one more SPN_RELEASE (false after
// msTimeout).
bool Hold(Recorder& rec, HWND hwndCtl, POINT pt, DWORD msTimeout = 5000);

// Real mouse input over a point of the arrows window (the window's top level must be in the
// foreground).
void RealPress(HWND hwndCtl, POINT pt);
void RealRelease();

bool HasNote(const Recorder& rec, UINT code);
int CountNotes(const std::vector<Notification>& notes, UINT code);

// ---------------------------------------------------------------------------------------------
// A window subclassed by the test: every message is logged; a swallowed message is answered
// with its result in place of the window's own procedure, and `answer` may answer any other
// (return true and set *pResult). One spy per window.

struct SpyEntry {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

class MessageSpy {
public:
    explicit MessageSpy(HWND hwnd);
    ~MessageSpy();
    MessageSpy(const MessageSpy&) = delete;
    MessageSpy& operator=(const MessageSpy&) = delete;

    std::vector<SpyEntry> Of(UINT message) const;           // the logged entries of one message
    std::vector<UINT> StepAmounts(UINT message) const;      // wParam of each SPM_STEPUP/SPM_STEPDOWN
    std::vector<UINT> Messages(const std::vector<UINT>& which) const; // in order, only these
    void Clear() { log.clear(); }
    void Swallow(UINT message, LRESULT result) { m_swallowed.push_back({message, result}); }

    std::vector<SpyEntry> log;
    std::function<bool(UINT, WPARAM, LPARAM, LRESULT*)> answer;

private:
    static LRESULT CALLBACK SpyProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    std::vector<std::pair<UINT, LRESULT>> m_swallowed;
    HWND m_hwnd;
    WNDPROC m_pfnOld;
};

// Makes a control the target of the arrows of hwndArrowsCtl by a focus report of the host's,
// and has the spy on that control swallow SPM_FOCUSEDIT, so that the press leaves the real
// focus alone: such a hold does not depend on which window another program brings forward.
void TargetWithoutFocus(HWND hwndArrowsCtl, HWND hwndTarget, MessageSpy& spyOnTarget);

// The arrows' state as the record shows it.
struct ArrowState {
    bool upPressed, downPressed, upShown, downShown;
    UINT nStep;
    bool captured;
};
ArrowState ArrowStateOf(HWND hwndCtl);
::testing::AssertionResult IsIdle(HWND hwndCtl); // no pressed or shown bit, nStep 1, no capture

// Every block that the DLL takes from the local heap while the trap is set gets pages of its
// own, which become unreadable when the DLL gives the block back: a record used after its
// control was destroyed faults at once instead of reading stale memory. Controls made while
// the trap is set must be destroyed before it goes.
class FreedBlockTrap {
public:
    FreedBlockTrap();
    ~FreedBlockTrap();
    FreedBlockTrap(const FreedBlockTrap&) = delete;
    FreedBlockTrap& operator=(const FreedBlockTrap&) = delete;
    int Freed() const;

private:
    ImportHook m_alloc;
    ImportHook m_free;
};

#endif // ARROWDRIVE_H
