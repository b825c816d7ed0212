// test_access_without_mtausage.cpp - a system without CoIncrementMTAUsage (before Windows 8),
// made by hiding the function from the DLL, and a host whose thread never entered COM: readers
// on the host's own thread, on threads in either apartment or in none, and in processes of both
// widths are all served, through a multithreaded apartment that the DLL keeps with a thread of
// its own, and the host's thread stays out of COM. A program of its own: the first request
// settles how the process keeps its apartment.
#include "accessread.h"

#include <cstring>

namespace {

const char kDisconnected[] = "0x80010108";

int g_cMtaUsageAsked = 0;

FARPROC WINAPI HideMtaUsage(HMODULE hModule, LPCSTR pszName)
{
    // Below 0x10000 the name is an ordinal.
    if (reinterpret_cast<ULONG_PTR>(pszName) > 0xFFFF && std::strcmp(pszName, "CoIncrementMTAUsage") == 0) {
        ++g_cMtaUsageAsked;
        SetLastError(ERROR_PROC_NOT_FOUND);
        return NULL;
    }
    return GetProcAddress(hModule, pszName);
}

// A reader of this process on a thread of its own, which asks for the control's object itself.
struct ThreadReader {
    HWND hwndCtl;
    bool fEnter;     // enters COM first, in the apartment of dwCoInit
    DWORD dwCoInit;
    HRESULT hrObject;
    AccessView view;
};

DWORD WINAPI ReadOnThread(void* pv)
{
    ThreadReader* r = static_cast<ThreadReader*>(pv);
    const bool fEntered = r->fEnter && SUCCEEDED(CoInitializeEx(NULL, r->dwCoInit));
    {
        AccessRef acc = AccessFromWindow(r->hwndCtl, OBJID_CLIENT, &r->hrObject);
        if (acc) {
            r->view = ReadElement(acc.get());
        }
    }
    if (fEntered) {
        CoUninitialize();
    }
    return 0;
}

class AccessWithoutMtaUsage : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(hide.Installed());
        MakeControl();
    }

    void MakeControl()
    {
        hwndCtl = host.Create(SPS_ARROWS);
        Send(hwndCtl, SPM_SETRANGE, 9, 0);
        Send(hwndCtl, SPM_SETVALUE, 3);
    }

    ImportHook hide{"GetProcAddress", reinterpret_cast<void*>(HideMtaUsage)};
    QuietHost host;
    HWND hwndCtl = NULL;
};

TEST_F(AccessWithoutMtaUsage, ReadersOfThisProcessAndOfBothWidthsAreServedAndTheHostsThreadStaysOutsideCom)
{
    ASSERT_EQ("none", ThreadApartment());
    struct ReaderCase {
        const char* where;
        bool fHostThread;
        bool fEnter;
        DWORD dwCoInit;
    };
    // The host's own thread first: nothing but the DLL makes an apartment for it.
    const ReaderCase cases[] = {
        {"the host's own thread", true, false, 0},
        {"a thread outside COM", false, false, 0},
        {"a thread in a single-threaded apartment", false, true, COINIT_APARTMENTTHREADED},
        {"a thread in the multithreaded apartment", false, true, COINIT_MULTITHREADED},
    };
    for (const ReaderCase& c : cases) {
        SCOPED_TRACE(c.where);
        ThreadReader r = {hwndCtl, c.fEnter, c.dwCoInit, E_FAIL, AccessView()};
        if (c.fHostThread) {
            ReadOnThread(&r);
        } else {
            HANDLE hThread = CreateThread(NULL, 0, ReadOnThread, &r, 0, NULL);
            ASSERT_TRUE(hThread != NULL);
            while (MsgWaitForMultipleObjects(1, &hThread, FALSE, 5000, QS_ALLINPUT) != WAIT_OBJECT_0) {
                Pump();
            }
            CloseHandle(hThread);
        }
        EXPECT_EQ(S_OK, r.hrObject);
        EXPECT_EQ(ROLE_SYSTEM_SPINBUTTON, r.view.role);
        EXPECT_EQ("3", r.view.value);
        EXPECT_EQ("0 to 9", r.view.description);
    }
    for (const ReaderProgram& r : ReaderPrograms()) {
        SCOPED_TRACE(r.width);
        ASSERT_FALSE(r.path.empty()) << "the " << r.width << " reader is missing: build both trees";
        ReaderProcess reader("\"" + r.path + "\" read " + HandleText(hwndCtl) + " " + HandleText(EditOf(hwndCtl)));
        EXPECT_EQ(0u, reader.Finish()) << reader.Output();
        EXPECT_EQ(std::to_string(ROLE_SYSTEM_SPINBUTTON), reader.Value("self.role"));
        EXPECT_EQ("3", reader.Value("self.value"));
        EXPECT_EQ("Up", reader.Value("child1.name"));
        EXPECT_EQ("1", reader.Value("edit.same"));
    }
    // The DLL asked for the function and did without it; the host's thread is in the apartment
    // that the DLL keeps only as every thread outside COM is.
    EXPECT_GT(g_cMtaUsageAsked, 0);
    EXPECT_EQ("implicit MTA", ThreadApartment());
}

TEST_F(AccessWithoutMtaUsage, AReaderOfEitherWidthHoldingTheObjectIsCutOffWhenTheControlIsDestroyed)
{
    for (const ReaderProgram& r : ReaderPrograms()) {
        SCOPED_TRACE(r.width);
        ASSERT_FALSE(r.path.empty()) << "the " << r.width << " reader is missing: build both trees";
        if (!IsWindow(hwndCtl)) {
            MakeControl();
        }
        const HeldReading held = HoldAcrossDestruction(r.path, hwndCtl, [&] { DestroyWindow(hwndCtl); });
        EXPECT_EQ("3", held.before);
        for (const auto& call : held.after) {
            EXPECT_EQ(kDisconnected, call.second) << call.first;
        }
        EXPECT_TRUE(held.released);
    }
}

} // namespace
