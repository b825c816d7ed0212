// test_access_hung.cpp - readers on other threads and in other processes while the host's thread
// stops taking messages: each call fails within the limit and is never run later, the next one
// works once the host takes messages again, a call that the control's thread has begun is waited
// for to its end, and calls around the limit each run once or never. The host's thread stays
// outside COM, so that readers in other processes come in on threads of their own too.
#include "accessread.h"

#include <algorithm>
#include <cstdlib>

namespace {

const DWORD kLimitMs = 3000;           // how long a call waits for the control's thread
const DWORD kLateMs = 1000;            // what the system's scheduling may add to that
const DWORD kHungAfterMs = 5000;       // without messages for so long, the system calls a thread hung
const HRESULT kTimedOut = HRESULT_FROM_WIN32(ERROR_TIMEOUT);

HRESULT ReadValue(IAccessible* p)
{
    BSTR bstr = NULL;
    const HRESULT hr = p->get_accValue(ChildVariant(CHILDID_SELF), &bstr);
    SysFreeString(bstr);
    return hr;
}

HRESULT PutValue(IAccessible* p, const char* pszText)
{
    BSTR bstr = Wide(pszText);
    const HRESULT hr = p->put_accValue(ChildVariant(CHILDID_SELF), bstr);
    SysFreeString(bstr);
    return hr;
}


// One reader's call, made on a thread of its own msDelay after all the readers are ready.
struct ReaderCall {
    std::function<HRESULT(IAccessible*)> call;
    DWORD msDelay = 0;
};

struct Outcome {
    HRESULT hr = E_FAIL;
    DWORD ms = 0; // how long the call took
};

struct ReaderThread {
    IAccessible* pAcc;
    const ReaderCall* pCall;
    HANDLE hGo;
    Outcome outcome;
};

DWORD WINAPI RunReader(void* pv)
{
    ReaderThread* t = static_cast<ReaderThread*>(pv);
    WaitForSingleObject(t->hGo, INFINITE);
    Sleep(t->pCall->msDelay);
    const DWORD start = GetTickCount();
    t->outcome.hr = t->pCall->call(t->pAcc);
    t->outcome.ms = GetTickCount() - start;
    return 0;
}

// Runs the calls on threads of their own, all started at once. The host's thread takes no
// message until msStall has passed or every call has returned, then takes messages until every
// call has returned.
std::vector<Outcome> RunReaders(IAccessible* pAcc, const std::vector<ReaderCall>& calls, DWORD msStall)
{
    HANDLE hGo = CreateEventA(NULL, TRUE, FALSE, NULL);
    std::vector<ReaderThread> threads(calls.size());
    std::vector<HANDLE> handles;
    for (size_t i = 0; i < calls.size(); ++i) {
        threads[i] = ReaderThread{pAcc, &calls[i], hGo, Outcome()};
        handles.push_back(CreateThread(NULL, 0, RunReader, &threads[i], 0, NULL));
    }
    const DWORD cHandles = static_cast<DWORD>(handles.size());
    SetEvent(hGo);
    WaitForMultipleObjects(cHandles, handles.data(), TRUE, msStall);
    while (WaitForMultipleObjects(cHandles, handles.data(), TRUE, 0) == WAIT_TIMEOUT) {
        MsgWaitForMultipleObjects(0, NULL, FALSE, 5, QS_ALLINPUT);
        Pump();
    }
    for (HANDLE h : handles) {
        CloseHandle(h);
    }
    CloseHandle(hGo);
    std::vector<Outcome> outcomes;
    for (const ReaderThread& t : threads) {
        outcomes.push_back(t.outcome);
    }
    return outcomes;
}

class AccessHung : public ::testing::Test {
protected:
    void SetUp() override
    {
        hwndCtl = host.Create(SPS_ARROWS);
        Send(hwndCtl, SPM_SETRANGE, 99, 0);
        Send(hwndCtl, SPM_SETVALUE, 50);
        acc = AccessFromWindow(hwndCtl);
        ASSERT_TRUE(acc);
        ASSERT_EQ("implicit MTA", ThreadApartment());
        host.rec.Clear();
    }

    QuietHost host;
    HWND hwndCtl = NULL;
    AccessRef acc;
};

TEST_F(AccessHung, CallsFailWithinTheLimitWhileTheHostHangsAndAreNeverRunAfter)
{
    const DWORD start = GetTickCount();
    const std::vector<Outcome> hung =
        RunReaders(acc.get(), {{ReadValue}, {[](IAccessible* p) { return PutValue(p, "7"); }}}, kLimitMs + kLateMs);
    for (const Outcome& o : hung) {
        EXPECT_EQ(HrText(kTimedOut), HrText(o.hr));
        EXPECT_GE(o.ms + 50, kLimitMs);
        EXPECT_LE(o.ms, kLimitMs + kLateMs);
    }
    // Once the system calls the host hung, a call fails without waiting.
    Sleep(kHungAfterMs + 500 - std::min<DWORD>(GetTickCount() - start, kHungAfterMs));
    const std::vector<Outcome> late = RunReaders(acc.get(), {{ReadValue}}, kLimitMs + kLateMs);
    EXPECT_EQ(HrText(kTimedOut), HrText(late[0].hr));
    EXPECT_LT(late[0].ms, 500u);

    // The host takes messages again: what failed did nothing, and the next calls work.
    Pump(50);
    EXPECT_SEQUENCE(host.rec.Take(), {});
    EXPECT_EQ("50", TextOf(EditOf(hwndCtl)));
    const std::vector<Outcome> back = RunReaders(acc.get(), {{ReadValue}, {[](IAccessible* p) { return PutValue(p, "8"); }}}, 0);
    EXPECT_EQ(S_OK, back[0].hr);
    EXPECT_EQ(S_OK, back[1].hr);
    EXPECT_SEQUENCE(host.rec.Take(), {{SPN_CHANGE, 100, "8"}});
}

TEST_F(AccessHung, ACallThatTheControlsThreadHasBegunIsWaitedForToItsEnd)
{
    // The host's handler holds the control's thread past the limit, inside the reader's call.
    LONG fHandled = FALSE;
    host.rec.onCommand = [&](const Event& n, HWND) {
        if (n.code == SPN_CHANGE) {
            Sleep(kLimitMs + 500);
            InterlockedExchange(&fHandled, TRUE);
        }
    };
    LONG fHandledAtReturn = FALSE;
    const std::vector<Outcome> outcomes = RunReaders(acc.get(),
                                                     {{[&](IAccessible* p) {
                                                         const HRESULT hr = PutValue(p, "7");
                                                         fHandledAtReturn = InterlockedCompareExchange(&fHandled, 0, 0);
                                                         return hr;
                                                     }}},
                                                     0);
    host.rec.onCommand = nullptr;
    EXPECT_EQ(S_OK, outcomes[0].hr);
    EXPECT_TRUE(fHandledAtReturn);
    EXPECT_GE(outcomes[0].ms + 50, kLimitMs + 500);
    EXPECT_SEQUENCE(host.rec.Take(), {{SPN_CHANGE, 100, "7"}});
}

TEST_F(AccessHung, CallsAroundTheLimitEachRunOnceOrFailAndNeverRun)
{
    // Each reader sets a value of its own, a little later than the one before; the host takes
    // messages again just after the first ones gave up. Each call then holds the control's
    // thread a little longer than the spacing, so that the limits of the later ones run out while
    // they run, or while they wait their turn.
    const int cReaders = 16;
    const DWORD kSpacingMs = 20;
    const DWORD kWorkMs = 25;
    host.rec.onCommand = [&](const Event& n, HWND) {
        if (n.code == SPN_CHANGE) {
            Sleep(kWorkMs);
        }
    };
    std::vector<ReaderCall> calls;
    std::vector<std::string> texts;
    for (int i = 0; i < cReaders; ++i) {
        const std::string text = std::to_string(10 + i);
        texts.push_back(text);
        calls.push_back({[text](IAccessible* p) { return PutValue(p, text.c_str()); }, static_cast<DWORD>(i) * kSpacingMs});
    }
    const std::vector<Outcome> outcomes = RunReaders(acc.get(), calls, kLimitMs + 5 * kSpacingMs);
    Pump(50);
    host.rec.onCommand = nullptr;
    std::vector<std::string> ran;
    std::vector<std::string> failed;
    int cOutlasted = 0; // calls that ran and were still running when their limit ran out
    for (int i = 0; i < cReaders; ++i) {
        const Outcome& o = outcomes[static_cast<size_t>(i)];
        EXPECT_TRUE(o.hr == S_OK || o.hr == kTimedOut) << HrText(o.hr);
        EXPECT_LE(o.ms, kLimitMs + kLateMs);
        (o.hr == S_OK ? ran : failed).push_back(texts[static_cast<size_t>(i)]);
        cOutlasted += o.hr == S_OK && o.ms > kLimitMs ? 1 : 0;
    }
    EXPECT_FALSE(failed.empty());
    EXPECT_GT(cOutlasted, 0);
    std::vector<std::string> heard;
    for (const Event& n : NotesOf(host.rec.Take())) {
        heard.push_back(n.text);
    }
    std::sort(heard.begin(), heard.end());
    EXPECT_EQ(ran, heard);
}

TEST_F(AccessHung, AReaderOfEitherWidthFailsWithinTheLimitAndReadsAgainOnceTheHostIsBack)
{
    for (const ReaderProgram& r : ReaderPrograms()) {
        SCOPED_TRACE(r.width);
        ASSERT_FALSE(r.path.empty()) << "the " << r.width << " reader is missing: build both trees";
        const std::string id = std::to_string(GetCurrentProcessId());
        HANDLE hGo = CreateEventA(NULL, TRUE, FALSE, ("VelmorakStallGo" + id).c_str());
        HANDLE hBack = CreateEventA(NULL, TRUE, FALSE, ("VelmorakStallBack" + id).c_str());
        ASSERT_TRUE(hGo != NULL && hBack != NULL);
        ReaderProcess reader("\"" + r.path + "\" stall " + HandleText(hwndCtl) + " VelmorakStallGo" + id +
                             " VelmorakStallBack" + id);
        ASSERT_TRUE(reader.WaitForLine("ready=")) << reader.Output();
        SetEvent(hGo);
        EXPECT_TRUE(reader.WaitForLineStalled("stalled.ms=", kLimitMs + kLateMs)) << reader.Output();
        SetEvent(hBack);
        EXPECT_EQ(0u, reader.Finish()) << reader.Output();
        CloseHandle(hGo);
        CloseHandle(hBack);
        EXPECT_EQ(HrText(kTimedOut), reader.Value("stalled.hr"));
        const DWORD ms = static_cast<DWORD>(std::atol(reader.Value("stalled.ms").c_str()));
        EXPECT_GE(ms + 50, kLimitMs);
        EXPECT_LE(ms, kLimitMs + kLateMs);
        EXPECT_EQ(HrText(S_OK), reader.Value("back.hr"));
        EXPECT_EQ("50", reader.Value("back.value"));
    }
}

} // namespace
