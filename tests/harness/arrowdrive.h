// arrowdrive.h - driving a control's arrow buttons: points on the two buttons, presses and
// releases sent to the arrows window, holds that end after a number of notifications, real
// mouse holds, a target that the arrows drive without the focus, buttons held for a picture,
// and what a click or a step key would step, learnt without stepping anything.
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

// A button as it paints in the classic look: sunken, with the shadow at its top left, or raised
// with the light edge there.
bool ShowsSunken(HWND hwndCtl, bool fUpper);
// The arrows at rest, as a user sees them: nothing holds the mouse capture, and both buttons
// paint raised.
::testing::AssertionResult ArrowsAtRest(HWND hwndCtl);

// Which arrow buttons are held.
const unsigned kUpperHeld = 1;
const unsigned kLowerHeld = 2;

// The buttons held down by presses sent to the arrows window (the upper one first), and let go
// when this goes. Each press finds no timer for its repeat and is told Cancel in the retry box,
// so the buttons stay held without auto-repeat whatever is pumped meanwhile. The presses and
// the releases ask for no focus, step nothing and tell no parent: what they send is answered in
// place. A thread of a test's own, which must not patch the imports that the others use, holds
// them kUnhooked: the repeat's timer is then set as usual, and nothing may pump messages while
// the buttons are held.
class HeldArrows {
public:
    enum Way { kWithoutRepeat, kUnhooked };
    HeldArrows(HWND hwndCtl, unsigned held, Way way = kWithoutRepeat);
    ~HeldArrows();
    HeldArrows(const HeldArrows&) = delete;
    HeldArrows& operator=(const HeldArrows&) = delete;

private:
    void Press(unsigned held);
    HWND m_hwndCtl;
    int m_cPresses;
};

// The control that the arrows of hwndArrowsCtl drive now, learnt from a click on the upper
// button whose requests are answered in place, so that the focus, every value and every
// recorder stay as they were: the control that the click steps, or one in notification-only
// mode that its SPN_UP names; NULL when it steps nothing and names the arrows' own control, as
// with no target.
HWND DrivenByArrows(HWND hwndArrowsCtl);

// A step above 1, which only the arrows' acceleration reaches, and only while they are held:
// holds the upper arrow of hwndArrowsCtl, whose target hwndTarget (made so with
// TargetWithoutFocus on rec) accelerates, until the arrows step by nStep (a power of 2); runs
// `during` inside that step's report, while the arrows' control steps by nStep, and lets go.
// The target's steps until then are answered in place, so that the hundreds of turns take a
// moment, and rec is cleared before `during`, which leaves rec's answer and onCommand alone.
// False when the arrows never came to nStep.
bool DuringAcceleratedHold(Recorder& rec, HWND hwndArrowsCtl, HWND hwndTarget, UINT nStep,
                           const std::function<void()>& during);

// The step that the Up key in the control's edit sends with SPM_STEPUP, the key pressed and
// let go with messages whose requests and reports are answered in place (0: no step message).
UINT KeyStepOf(HWND hwndCtl);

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
