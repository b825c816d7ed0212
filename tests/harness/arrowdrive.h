// arrowdrive.h - driving a control's arrow buttons: points on the two buttons, presses and
// releases sent to the arrows window, holds that end after a number of notifications, real
// mouse holds, and a target that the arrows drive without the focus.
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
int CountNotes(const std::vector<Event>& entries, UINT code); // the notifications of this code

// Makes a control the target of the arrows of hwndArrowsCtl by a focus report of the host's,
// and has rec watch that control under role (recording the messages listed) and answer
// SPM_FOCUSEDIT in its place, so that a press leaves the real focus alone: such a hold does not
// depend on which window another program brings forward.
void TargetWithoutFocus(Recorder& rec, HWND hwndArrowsCtl, HWND hwndTarget, const std::string& role,
                        const std::vector<UINT>& messages = SpinMessages());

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
