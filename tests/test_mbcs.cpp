// test_mbcs.cpp - text in any language: list strings in Greek, Cyrillic, Japanese and mixed
// scripts shown, stepped, wrapped and found when typed; the text handed back into every buffer
// size, cut only between characters; the text limit counting the edit's characters; typed
// characters of several bytes through each typing filter, with the beeps counted. The same
// program runs in the ordinary code page, with the UTF-8 manifest (test_mbcs_utf8) and under a
// Japanese locale (code page 932); each case takes the strings that the running code page holds,
// and in a single-byte code page gives the byte-wise results.
#include "accessread.h"
#include "keyinput.h"
#include "valuehost.h"

#include <stdlib.h>

#include <algorithm>
#include <random>

namespace {

const int kTextBytes = 256;     // the typed text is read into this many bytes, its NUL among them
const WORD kLongestLimit = 255; // the largest text limit

// The text in the process's code page, exactly; false when the code page cannot hold it.
bool ToAnsi(const std::wstring& w, std::string* pOut)
{
    pOut->clear();
    if (w.empty()) {
        return true;
    }
    const UINT cp = GetACP();
    // The UTF-8 code page takes no flags for characters it lacks; it lacks none.
    const DWORD dwFlags = cp == CP_UTF8 ? 0 : WC_NO_BEST_FIT_CHARS;
    BOOL fDefaulted = FALSE;
    BOOL* pfDefaulted = cp == CP_UTF8 ? NULL : &fDefaulted;
    const int cb = WideCharToMultiByte(cp, dwFlags, w.c_str(), static_cast<int>(w.size()), NULL, 0, NULL, pfDefaulted);
    if (cb <= 0 || fDefaulted) {
        return false;
    }
    pOut->resize(static_cast<size_t>(cb));
    WideCharToMultiByte(cp, dwFlags, w.c_str(), static_cast<int>(w.size()), &(*pOut)[0], cb, NULL, NULL);
    std::wstring back(w.size() + 1, L'\0');
    const int cwc = MultiByteToWideChar(cp, 0, pOut->c_str(), cb, &back[0], static_cast<int>(back.size()));
    back.resize(cwc > 0 ? static_cast<size_t>(cwc) : 0);
    return back == w;
}

std::string Ansi(const std::wstring& w)
{
    std::string s;
    EXPECT_TRUE(ToAnsi(w, &s));
    return s;
}

std::wstring WideText(HWND hwnd)
{
    wchar_t wsz[512];
    const int cwc = GetWindowTextW(hwnd, wsz, 512);
    return std::wstring(wsz, cwc > 0 ? static_cast<size_t>(cwc) : 0);
}

std::string Hex(const std::string& s)
{
    std::string out;
    char sz[4];
    for (unsigned char b : s) {
        wsprintfA(sz, "%02X ", b);
        out += sz;
    }
    return out;
}

struct Script {
    const char* name;
    std::vector<std::wstring> items;
};

// Greek with accents and Western letters exist in UTF-8 only among the tested code pages; 932
// has plain Greek, Cyrillic and Japanese; the mixed strings have 2-, 3- and 4-byte UTF-8.
const std::vector<Script>& Scripts()
{
    static const std::vector<Script> scripts = {
        {"Greek months", {L"Ιανουάριος", L"Φεβρουάριος", L"Μάρτιος", L"Απρίλιος", L"Μάιος"}},
        {"Greek letters", {L"ΑΛΦΑ", L"ΒΗΤΑ", L"ΓΑΜΜΑ", L"ΔΕΛΤΑ"}},
        {"Cyrillic", {L"Январь", L"Февраль", L"Март", L"Апрель"}},
        {"Japanese", {L"一月", L"二月", L"三月", L"十二月", L"アイウ"}},
        {"Mixed", {L"aé€\U0001F600Ωж日", L"\U0001F600\U0001F601", L"Ωx€y\U00010348", L"日本語テキスト"}},
        {"Western", {L"Café", L"Müller", L"Ærø", L"Señor"}},
    };
    return scripts;
}

// The scripts whose every string the running code page holds, as its bytes.
struct HeldScript {
    const Script* script;
    std::vector<std::string> bytes;
    std::vector<const char*> pointers;
};

std::vector<HeldScript> HeldScripts()
{
    std::vector<HeldScript> held;
    for (const Script& s : Scripts()) {
        HeldScript h;
        h.script = &s;
        bool fAll = true;
        for (const std::wstring& w : s.items) {
            std::string b;
            fAll = fAll && ToAnsi(w, &b);
            h.bytes.push_back(b);
        }
        if (fAll) {
            held.push_back(h);
        }
    }
    for (HeldScript& h : held) {
        for (const std::string& b : h.bytes) {
            h.pointers.push_back(b.c_str());
        }
    }
    return held;
}

bool IsMultiByteCodePage()
{
    CPINFO info;
    return GetACP() == CP_UTF8 || (GetCPInfo(CP_ACP, &info) && info.MaxCharSize > 1);
}

// The longest prefix of whole characters (a surrogate pair being one) whose bytes fit cbMax.
std::string WholePrefix(const std::wstring& w, size_t cbMax)
{
    std::string best;
    for (size_t i = 0; i < w.size();) {
        const size_t cwc = IS_HIGH_SURROGATE(w[i]) && i + 1 < w.size() ? 2 : 1;
        i += cwc;
        const std::string prefix = Ansi(w.substr(0, i));
        if (prefix.size() > cbMax) {
            break;
        }
        best = prefix;
    }
    return best;
}

TEST(CodePage, TheHostRunsInTheCodePageItWasStartedFor)
{
    const UINT acp = GetACP();
    std::printf("code page %u, %u of %u scripts held\n", acp, static_cast<unsigned>(HeldScripts().size()),
                static_cast<unsigned>(Scripts().size()));
    const char* pszExpected = getenv("VELMORAK_MBCS_ACP");
    if (pszExpected != NULL) {
        EXPECT_EQ(acp, strtoul(pszExpected, NULL, 10)) << "the host was started for another code page: for 932 "
                                                          "the ja_JP.UTF-8 locale must exist (scripts/deps.sh)";
    }
    // What each host must cover: every script in UTF-8; Greek, Cyrillic and Japanese in 932.
    const size_t cExpected = acp == CP_UTF8 ? Scripts().size() : acp == 932 ? 3 : 1;
    EXPECT_EQ(HeldScripts().size(), cExpected);
}

class Mbcs : public ::testing::Test {
protected:
    Host host;
};

TEST_F(Mbcs, ListStringsAreShownSteppedWrappedAndFoundWhenTyped)
{
    for (const HeldScript& h : HeldScripts()) {
        SCOPED_TRACE(h.script->name);
        const std::vector<std::wstring>& items = h.script->items;
        const int last = static_cast<int>(items.size()) - 1;
        HWND ctl = MakeListControl(host, 0, h.pointers, 0);
        for (int i = 0; i <= last; ++i) {
            EXPECT_EQ(Send(ctl, SPM_SETVALUE, static_cast<WPARAM>(i)), TRUE);
            EXPECT_TRUE(WideText(EditOf(ctl)) == items[static_cast<size_t>(i)]) << "item " << i;
            EXPECT_EQ(TextOf(EditOf(ctl)), h.bytes[static_cast<size_t>(i)]);
        }
        // From the last string up to the first, and back down.
        EXPECT_EQ(Send(ctl, SPM_STEPUP, 1), TRUE);
        EXPECT_EQ(ValueWithoutTakeIn(ctl), 0);
        EXPECT_TRUE(WideText(EditOf(ctl)) == items[0]);
        EXPECT_EQ(Send(ctl, SPM_STEPDOWN, 2), TRUE);
        EXPECT_EQ(ValueWithoutTakeIn(ctl), last - 1);
        EXPECT_TRUE(WideText(EditOf(ctl)) == items[static_cast<size_t>(last - 1)]);
        // Typed in small letters, each string is found by the system's case rule.
        for (int i = last; i >= 0; --i) {
            std::wstring lower = items[static_cast<size_t>(i)];
            CharLowerBuffW(&lower[0], static_cast<DWORD>(lower.size()));
            SetEditText(ctl, Ansi(lower).c_str());
            EXPECT_EQ(Send(ctl, SPM_GETVALUE, 0, MAKELPARAM(0, SPGV_RESTORE)), TRUE) << "item " << i;
            EXPECT_EQ(ValueWithoutTakeIn(ctl), i);
        }
        DestroyWindow(ctl);
    }
}

// A string copied with its line end pastes as the string: the first line keeps every character,
// and is found in the list.
TEST_F(Mbcs, APastedLineKeepsItsCharacters)
{
    for (const HeldScript& h : HeldScripts()) {
        SCOPED_TRACE(h.script->name);
        const std::vector<std::wstring>& items = h.script->items;
        HWND ctl = MakeListControl(host, 0, h.pointers, 0);
        for (size_t i = 0; i < items.size(); ++i) {
            Send(EditOf(ctl), EM_SETSEL, 0, -1);
            ASSERT_TRUE(PutOnClipboard((items[i] + L"\r\n" + items[0]).c_str()));
            Send(EditOf(ctl), WM_PASTE);
            EXPECT_TRUE(WideText(EditOf(ctl)) == items[i]) << "item " << i;
            EXPECT_EQ(Send(ctl, SPM_GETVALUE, 0, MAKELPARAM(0, SPGV_RESTORE)), TRUE) << "item " << i;
            EXPECT_EQ(ValueWithoutTakeIn(ctl), static_cast<int>(i));
        }
        DestroyWindow(ctl);
    }
    EXPECT_TRUE(PutOnClipboard(NULL));
}

// A screen reader reads the value as the characters the edit shows, converted with the
// process's code page: every string of every script the code page holds.
TEST_F(Mbcs, TheAccessibleValueIsTheEditsCharacters)
{
    for (const HeldScript& h : HeldScripts()) {
        SCOPED_TRACE(h.script->name);
        HWND ctl = MakeListControl(host, 0, h.pointers, 0);
        AccessRef acc = AccessFromWindow(EditOf(ctl));
        ASSERT_TRUE(acc);
        for (size_t i = 0; i < h.script->items.size(); ++i) {
            EXPECT_EQ(Send(ctl, SPM_SETVALUE, i), TRUE);
            BSTR bstr = NULL;
            ASSERT_EQ(acc->get_accValue(ChildVariant(CHILDID_SELF), &bstr), S_OK);
            const std::wstring value(bstr, SysStringLen(bstr));
            SysFreeString(bstr);
            EXPECT_TRUE(value == h.script->items[i]) << "item " << i;
        }
        acc.Reset();
        DestroyWindow(ctl);
    }
}

TEST_F(Mbcs, TheTextIsHandedBackInWholeCharactersIntoEveryBufferSize)
{
    int cCutInside = 0; // sizes whose plain byte prefix would have ended inside a character
    for (const HeldScript& h : HeldScripts()) {
        SCOPED_TRACE(h.script->name);
        HWND ctl = MakeListControl(host, 0, h.pointers, 0);
        for (size_t i = 0; i < h.bytes.size(); ++i) {
            EXPECT_EQ(Send(ctl, SPM_SETVALUE, i), TRUE);
            const std::string& text = h.bytes[i];
            for (size_t cch = 1; cch <= text.size() + 1; ++cch) {
                char sz[kTextBytes + 8];
                memset(sz, 0x7F, sizeof(sz));
                EXPECT_EQ(Send(ctl, SPM_GETVALUE, reinterpret_cast<WPARAM>(sz), MAKELPARAM(cch, SPGV_KEEP)), TRUE);
                const std::string expected = WholePrefix(h.script->items[i], cch - 1);
                EXPECT_EQ(Hex(sz), Hex(expected)) << "item " << i << " into " << cch << " bytes";
                cCutInside += expected.size() < std::min(cch - 1, text.size()) ? 1 : 0;
            }
        }
        DestroyWindow(ctl);
    }
    // A single-byte code page has no character to cut: its results are the byte prefixes.
    EXPECT_EQ(cCutInside > 0, IsMultiByteCodePage());
}

// A list string that is no text of the code page: the edit shows what the system makes of it,
// and that counts as showing the string. Reads take it in without giving the edit the string
// again, so a host that reads the value whenever it hears a change hears one change, not one for
// each of its own reads without end. (The string's bytes stay inside it: Wine's UTF-8
// conversion of a text that ends inside a character reads on past its NUL.)
TEST_F(Mbcs, AStringThatIsNoTextOfTheCodePageIsShownAsTheSystemConvertsItAndReadAsItself)
{
    if (!IsMultiByteCodePage()) {
        GTEST_SKIP() << "every byte is a character of a single-byte code page";
    }
    // 0xFF begins no UTF-8 character; in 932 a lead byte before a space forms none.
    const char* pszBroken = GetACP() == CP_UTF8 ? "a\xff" "b" : "a\x81 b";
    HWND ctl = MakeListControl(host, 0, {pszBroken, "c"}, 1);
    int cDepth = 0;
    int cDeepest = 0;
    host.rec.onCommand = [&](const Event& e, HWND) {
        if (e.code != SPN_CHANGE || cDepth >= 8) {
            return;
        }
        ++cDepth;
        cDeepest = std::max(cDeepest, cDepth);
        Send(ctl, SPM_GETVALUE, 0, MAKELPARAM(0, SPGV_KEEP));
        --cDepth;
    };
    host.rec.Clear();
    EXPECT_EQ(Send(ctl, SPM_SETVALUE, 0), TRUE);
    const std::string shown = TextOf(EditOf(ctl));
    EXPECT_NE(shown, pszBroken);
    EXPECT_SEQUENCE(host.rec.Take(), Changes({shown.c_str()}));
    EXPECT_EQ(cDeepest, 1) << "the host's read in its change handler was answered with another change";

    host.rec.onCommand = nullptr;
    for (int mode : {SPGV_KEEP, SPGV_RESTORE}) {
        EXPECT_EQ(Send(ctl, SPM_GETVALUE, 0, MAKELPARAM(0, mode)), TRUE) << "mode " << mode;
        EXPECT_SEQUENCE(host.rec.Take(), {});
        EXPECT_EQ(TextOf(EditOf(ctl)), shown);
        EXPECT_EQ(ValueWithoutTakeIn(ctl), 0);
    }
    EXPECT_EQ(Send(ctl, SPM_STEPUP, 1), TRUE);
    EXPECT_SEQUENCE(host.rec.Take(), Changes({"c"}));
    EXPECT_EQ(ValueWithoutTakeIn(ctl), 1);
    DestroyWindow(ctl);
}

TEST_F(Mbcs, TheLimitCountsTheEditsCharacters)
{
    for (const HeldScript& h : HeldScripts()) {
        SCOPED_TRACE(h.script->name);
        const std::vector<std::wstring>& items = h.script->items;
        size_t iLong = 0;
        for (size_t i = 0; i < items.size(); ++i) {
            iLong = items[i].size() > items[iLong].size() ? i : iLong;
        }
        const std::wstring& item = items[iLong];
        ASSERT_GE(item.size(), 3u);
        ASSERT_FALSE(IS_HIGH_SURROGATE(item[1])) << "the test cuts after the second character";
        const int iOther = static_cast<int>((iLong + 1) % items.size());
        HWND ctl = MakeListControl(host, 0, h.pointers, iOther);
        Send(ctl, SPM_SETLIMIT, 2);
        // Typed over the whole text, the string gets in as far as the limit lets it.
        Send(EditOf(ctl), EM_SETSEL, 0, -1);
        Send(EditOf(ctl), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(h.bytes[iLong].c_str()));
        EXPECT_TRUE(WideText(EditOf(ctl)) == item.substr(0, 2));
        char sz[kTextBytes];
        EXPECT_EQ(Send(ctl, SPM_GETVALUE, reinterpret_cast<WPARAM>(sz), MAKELPARAM(sizeof(sz), SPGV_KEEP)), FALSE);
        EXPECT_EQ(Hex(sz), Hex(Ansi(item.substr(0, 2))));
        EXPECT_EQ(ValueWithoutTakeIn(ctl), iOther);
        // A new limit brings the edit back to the value's own text, whole.
        Send(ctl, SPM_SETLIMIT, kLongestLimit);
        EXPECT_EQ(ValueWithoutTakeIn(ctl), iOther);
        EXPECT_TRUE(WideText(EditOf(ctl)) == items[static_cast<size_t>(iOther)]);
        DestroyWindow(ctl);
    }
}

// 255 of the edit's characters can take more than 255 bytes. The typed text is read as far as
// 255 bytes take it, to its last whole character there, and what lies beyond is not seen, as a
// 256th character is not in a single-byte code page: a half character is never looked up, nor
// handed back.
TEST_F(Mbcs, TypedTextIsReadToItsLastWholeCharacterWithin255Bytes)
{
    std::string alpha;
    if (!IsMultiByteCodePage() || !ToAnsi(L"α", &alpha)) {
        GTEST_SKIP() << "in a single-byte code page the edit's characters are bytes";
    }
    ASSERT_EQ(alpha.size(), 2u);
    std::string item;
    for (int i = 0; i < 127; ++i) {
        item += alpha; // 254 bytes
    }
    const std::string other = Ansi(L"ω");
    const std::string full = item + "x"; // 255 bytes
    struct Case {
        const char* name;
        std::string listed;
        std::string typed;
    };
    const Case cases[] = {
        {"a character past 254 bytes", item, item + alpha},          // 256 bytes: the 255th is a lead
        {"two characters past 254 bytes", item, item + alpha + alpha}, // 258 bytes
        {"a character past 255 bytes", full, full + alpha},          // 257 bytes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<const char*> list = {other.c_str(), c.listed.c_str()};
        HWND ctl = MakeListControl(host, 0, list, 0);
        Send(ctl, SPM_SETLIMIT, kLongestLimit);
        Send(EditOf(ctl), EM_SETSEL, 0, -1);
        Send(EditOf(ctl), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(c.typed.c_str()));
        ASSERT_EQ(GetWindowTextLengthA(EditOf(ctl)), static_cast<int>(c.typed.size()));
        EXPECT_EQ(Send(ctl, SPM_GETVALUE, 0, MAKELPARAM(0, SPGV_RESTORE)), TRUE);
        EXPECT_EQ(ValueWithoutTakeIn(ctl), 1);
        char sz[kTextBytes];
        memset(sz, 0x7F, sizeof(sz));
        Send(ctl, SPM_GETVALUE, reinterpret_cast<WPARAM>(sz), MAKELPARAM(sizeof(sz), SPGV_KEEP));
        EXPECT_EQ(Hex(sz), Hex(c.listed));
        DestroyWindow(ctl);
    }
}

// The longest prefix of the bytes, within cbMax, that the code page reads without a broken
// character: the edit's text is well-formed, so a prefix reads whole exactly at a character's end.
std::string LongestValidPrefix(const std::string& bytes, size_t cbMax)
{
    for (size_t cb = std::min(cbMax, bytes.size()); cb > 0; --cb) {
        if (MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, bytes.data(), static_cast<int>(cb), NULL, 0) > 0) {
            return bytes.substr(0, cb);
        }
    }
    return std::string();
}

bool IsWellFormed(const std::string& bytes)
{
    return bytes.empty() ||
           MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, bytes.data(), static_cast<int>(bytes.size()), NULL, 0) > 0;
}

// Random use with the held scripts' characters: lists of random strings, steps, values, limits,
// texts typed and set (list strings in small letters, random strings, strings past the limit)
// and read-backs into random buffer sizes under every take-in mode. After every operation the
// value is within the list, the edit's text is well-formed in the code page, and a read-back is
// the longest run of whole characters that fits.
TEST_F(Mbcs, RandomUseNeverSplitsACharacter)
{
    std::vector<std::wstring> alphabet = {L"a", L"Z", L"5", L"-"};
    for (const HeldScript& h : HeldScripts()) {
        for (const std::wstring& item : h.script->items) {
            for (size_t i = 0; i < item.size(); ++i) {
                const size_t cwc = IS_HIGH_SURROGATE(item[i]) && i + 1 < item.size() ? 2 : 1;
                alphabet.push_back(item.substr(i, cwc));
                i += cwc - 1;
            }
        }
    }
    const int kSequences = 12;
    const int kOperations = 80;
    for (int seed = 1; seed <= kSequences; ++seed) {
        SCOPED_TRACE(::testing::Message() << "seed " << seed);
        std::mt19937 rng(static_cast<unsigned>(seed));
        auto Below = [&rng](size_t n) { return static_cast<size_t>(rng() % n); };
        auto RandomText = [&](size_t cMax) {
            std::wstring w;
            for (size_t n = Below(cMax + 1); n > 0; --n) {
                w += alphabet[Below(alphabet.size())];
            }
            return w;
        };
        std::vector<std::string> list = {"x"};
        std::vector<const char*> pointers = {list[0].c_str()};
        HWND ctl = MakeListControl(host, 0, pointers, 0);
        for (int op = 0; op < kOperations; ++op) {
            SCOPED_TRACE(::testing::Message() << "operation " << op);
            switch (Below(8)) {
            case 0: {
                list.clear();
                for (size_t n = 1 + Below(6); n > 0; --n) {
                    list.push_back(Ansi(RandomText(12)));
                }
                pointers.clear();
                for (const std::string& s : list) {
                    pointers.push_back(s.c_str());
                }
                EXPECT_EQ(Send(ctl, SPM_SETLIST, reinterpret_cast<WPARAM>(pointers.data()),
                               static_cast<LPARAM>(pointers.size())),
                          TRUE);
                break;
            }
            case 1:
                Send(ctl, SPM_SETVALUE, Below(list.size() + 2));
                break;
            case 2:
                Send(ctl, Below(2) ? SPM_STEPUP : SPM_STEPDOWN, 1 + Below(20));
                break;
            case 3: {
                // A list string in small letters.
                const std::string& s = list[Below(list.size())];
                std::wstring wide(s.size() + 1, L'\0');
                wide.resize(static_cast<size_t>(MultiByteToWideChar(CP_ACP, 0, s.c_str(), -1, &wide[0],
                                                                    static_cast<int>(wide.size()))) -
                            1);
                if (!wide.empty()) {
                    CharLowerBuffW(&wide[0], static_cast<DWORD>(wide.size()));
                }
                SetEditText(ctl, Ansi(wide).c_str());
                break;
            }
            case 4:
                SetEditText(ctl, Ansi(RandomText(20)).c_str());
                break;
            case 5:
                Send(ctl, SPM_SETLIMIT, Below(16));
                break;
            case 6:
                Send(EditOf(ctl), EM_SETSEL, Below(8), -1);
                Send(EditOf(ctl), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(Ansi(RandomText(10)).c_str()));
                break;
            default: {
                const size_t cch = 1 + Below(48);
                char sz[64];
                memset(sz, 0x7F, sizeof(sz));
                const UINT mode = static_cast<UINT>(Below(3));
                Send(ctl, SPM_GETVALUE, reinterpret_cast<WPARAM>(sz), MAKELPARAM(cch, mode));
                EXPECT_EQ(Hex(sz), Hex(LongestValidPrefix(TextOf(EditOf(ctl)), cch - 1))) << "into " << cch;
                break;
            }
            }
            const int nValue = ValueWithoutTakeIn(ctl);
            EXPECT_TRUE(nValue >= 0 && nValue < static_cast<int>(list.size())) << nValue;
            EXPECT_TRUE(IsWellFormed(TextOf(EditOf(ctl)))) << Hex(TextOf(EditOf(ctl)));
            if (HasFailure()) {
                break;
            }
        }
        DestroyWindow(ctl);
        if (HasFailure()) {
            break;
        }
    }
}

struct TypedCase {
    const char* filter;
    DWORD style;
};

// Real typed characters (SendInput with KEYEVENTF_UNICODE) into a focused control showing
// "12": with no filter every character gets in whole; the numeric filter takes the digit and
// refuses the rest, a character of several bytes with one beep (a single byte's beep follows
// its key state, and a typed character outside ASCII names no key that is down); with no
// typing everything is refused with one beep.
TEST(MbcsTyping, TypedCharactersGetInOrAreRefusedWhole)
{
    if (GetACP() == CP_UTF8) {
        GTEST_SKIP() << "Wine 8 gives an ANSI window its typed characters in the keyboard layout's code page, "
                        "not in UTF-8: a typed Greek letter arrives as a Latin one";
    }
    const std::wstring candidates[] = {L"α", L"ж", L"日", L"ア", L"é", L"ß", L"5"};
    const TypedCase filters[] = {{"none", 0}, {"numeric", SPS_NUMERIC}, {"no typing", SPS_NOTYPING}};
    WithForeground([&] {
        Host host;
        ASSERT_TRUE(MakeForegroundOnTop(host.hwnd()));
        int cMultiByte = 0;
        for (const std::wstring& w : candidates) {
            std::string bytes;
            if (!ToAnsi(w, &bytes)) {
                continue;
            }
            cMultiByte += bytes.size() > 1 ? 1 : 0;
            for (const TypedCase& f : filters) {
                SCOPED_TRACE(::testing::Message() << Hex(bytes) << "filter " << f.filter);
                HWND ctl = host.Create(f.style);
                Send(ctl, SPM_SETRANGE, 99, 0);
                SetEditText(ctl, "12");
                SetFocus(EditOf(ctl));
                Send(EditOf(ctl), EM_SETSEL, 2, 2);
                Pump();
                ASSERT_EQ(GetFocus(), EditOf(ctl));
                host.rec.Clear();
                ApiHooks hooks(ApiHooks::kBeep);
                ASSERT_HOOKED(hooks, "MessageBeep");
                INPUT in[2] = {};
                for (int i = 0; i < 2; ++i) {
                    in[i].type = INPUT_KEYBOARD;
                    in[i].ki.wScan = w[0];
                    in[i].ki.dwFlags = KEYEVENTF_UNICODE | (i == 1 ? KEYEVENTF_KEYUP : 0);
                }
                SendInput(2, in, sizeof(INPUT));
                Pump(40);
                const bool fDigit = w == L"5";
                const bool fTakes = f.style == 0 || (f.style == SPS_NUMERIC && fDigit);
                EXPECT_TRUE(WideText(EditOf(ctl)) == (fTakes ? L"12" + w : L"12"))
                    << "edit: " << Hex(TextOf(EditOf(ctl)));
                const int beeps = f.style == SPS_NOTYPING ? 1 : f.style == SPS_NUMERIC && !fDigit && bytes.size() > 1 ? 1 : 0;
                EXPECT_EQ(g_api.cBeeps, beeps);
                // The parent hears of a character that got in, once, as of a typed one.
                std::vector<Event> expected;
                if (fTakes) {
                    expected.push_back({SPN_CHANGE, 100, "12" + bytes});
                }
                EXPECT_SEQUENCE(SpinOnly(host.rec.Take()), expected);
                DestroyWindow(ctl);
            }
        }
        EXPECT_EQ(cMultiByte > 0, IsMultiByteCodePage());
    });
}

} // namespace
