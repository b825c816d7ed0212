// test_typing_real.cpp - typing with real keys into a focused numeric control: the paths of
// the character filter that ask whether the character's key is down, which only real input
// answers (a digit in front of a leading minus, on the main keyboard and on the keypad; the
// beep of a refused character).
#include "keyinput.h"
#include "valuehost.h"

namespace {

struct Keystroke {
    WORD vk;
    WORD vkModifier; // 0: none
};

struct RealTypingCase {
    const char* name;
    DWORD style;
    const char* text;
    int caret;
    Keystroke key;
    const char* textAfter;
    int beeps;
};

std::ostream& operator<<(std::ostream& os, const RealTypingCase& c)
{
    return os << c.name;
}

// A focused control of the style, range -99..99, showing the text with the caret placed.
HWND MakeFocusedControl(Host& host, DWORD style, const char* text, int caret)
{
    HWND ctl = host.Create(style);
    Send(ctl, SPM_SETRANGE, 99, static_cast<LPARAM>(-99));
    SetEditText(ctl, text);
    SetFocus(EditOf(ctl));
    Send(EditOf(ctl), EM_SETSEL, static_cast<WPARAM>(caret), caret);
    Pump();
    return ctl;
}

void Type(const Keystroke& key)
{
    if (key.vkModifier != 0) {
        RealKeyCombo(key.vkModifier, key.vk);
    } else {
        RealKeyPress(key.vk);
    }
}

// The keypad types digits only with Num Lock on; the state is the desktop's, and is put back.
class NumLock {
public:
    explicit NumLock(bool fOn) : m_fWas(IsOn()) { Set(fOn); }
    ~NumLock() { Set(m_fWas); }
    NumLock(const NumLock&) = delete;
    NumLock& operator=(const NumLock&) = delete;

private:
    static bool IsOn() { return (GetKeyState(VK_NUMLOCK) & 1) != 0; }
    static void Set(bool fOn)
    {
        if (IsOn() != fOn) {
            RealKeyPress(VK_NUMLOCK);
        }
    }
    bool m_fWas;
};

TEST(RealTyping, KeysTypedIntoANumericControl)
{
    const Keystroke k5 = {'5', 0};
    const RealTypingCase cases[] = {
        // In front of a leading minus a digit of the main keyboard is refused with a beep;
        // the keypad's digit has another key code and gets in.
        {"main digit before minus", SPS_NUMERIC, "-12", 0, k5, "-12", 1},
        {"keypad digit before minus", SPS_NUMERIC, "-12", 0, {VK_NUMPAD5, 0}, "5-12", 0},
        {"keypad digit elsewhere", SPS_NUMERIC, "-12", 3, {VK_NUMPAD7, 0}, "-127", 0},
        {"main digit after minus", SPS_NUMERIC, "-12", 1, k5, "-512", 0},
        {"main digit at the end", SPS_NUMERIC, "-12", 3, k5, "-125", 0},
        {"main digit, no minus", SPS_NUMERIC, "12", 0, k5, "512", 0},
        // A minus key's character has the code of Insert, which is not down: no beep.
        {"minus key inside", SPS_NUMERIC, "12", 1, {VK_OEM_MINUS, 0}, "12", 0},
        {"keypad minus at the start", SPS_NUMERIC, "12", 0, {VK_SUBTRACT, 0}, "-12", 0},
        {"minus key before minus", SPS_NUMERIC, "-12", 0, {VK_OEM_MINUS, 0}, "--12", 0},
        // A capital's code is its key's: refused with a beep. A small letter's code is a
        // keypad key's: refused quietly.
        {"capital letter", SPS_NUMERIC, "12", 2, {'A', VK_SHIFT}, "12", 1},
        {"small letter", SPS_NUMERIC, "12", 2, {'A', 0}, "12", 0},
        // Space beeps at its key-down, and its character beeps again as it is refused.
        {"space", SPS_NUMERIC, "12", 2, {VK_SPACE, 0}, "12", 2},
        {"space, typing allowed", 0, "12", 2, {VK_SPACE, 0}, "12 ", 0},
        {"digit, no typing", SPS_NOTYPING, "12", 2, k5, "12", 1},
        {"keypad plus, no typing", SPS_NOTYPING, "12", 2, {VK_ADD, 0}, "12+", 0},
    };
    WithForeground([&] {
        Host host;
        ASSERT_TRUE(MakeForegroundOnTop(host.hwnd()));
        NumLock numLock(true);
        for (const RealTypingCase& c : cases) {
            SCOPED_TRACE(c);
            HWND ctl = MakeFocusedControl(host, c.style, c.text, c.caret);
            ASSERT_EQ(GetFocus(), EditOf(ctl));
            ApiHooks hooks(ApiHooks::kBeep);
            ASSERT_HOOKED(hooks, "MessageBeep");
            Type(c.key);
            EXPECT_EQ(TextOf(EditOf(ctl)), c.textAfter);
            EXPECT_EQ(g_api.cBeeps, c.beeps);
            DestroyWindow(ctl);
        }
    });
}

// A real key over the whole text marks the overtype until that key is let go.
TEST(RealTyping, OvertypeMarkLastsUntilTheKeyIsReleased)
{
    WithForeground([] {
        Host host;
        ASSERT_TRUE(MakeForegroundOnTop(host.hwnd()));
        for (bool fLetGo : {false, true}) {
            SCOPED_TRACE(fLetGo ? "the key let go" : "the key held");
            HWND ctl = MakeFocusedControl(host, SPS_NUMERIC, "42", 0);
            Send(EditOf(ctl), EM_SETSEL, 0, 2);
            RealKey('7', true);
            Pump(20);
            EXPECT_EQ(TextOf(EditOf(ctl)), "7");
            if (fLetGo) {
                RealKey('7', false);
                Pump(20);
            }
            EXPECT_EQ(OvertypeMarked(ctl), !fLetGo);
            if (!fLetGo) {
                RealKey('7', false);
                Pump(20);
            }
            DestroyWindow(ctl);
        }
    });
}

} // namespace
