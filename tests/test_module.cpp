// The module: both window classes registered for the whole process by the entry point, its
// answer for every reason, classes that outlive threads, an image that exports nothing and
// imports only the system's DLLs, and a copy of the DLL under another file name.
#include "spintest.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <thread>

namespace {

const IMAGE_NT_HEADERS* NtHeaders(HMODULE hModule)
{
    const BYTE* base = reinterpret_cast<const BYTE*>(hModule);
    return reinterpret_cast<const IMAGE_NT_HEADERS*>(base + reinterpret_cast<const IMAGE_DOS_HEADER*>(base)->e_lfanew);
}

bool InModule(HMODULE hModule, ULONG_PTR address)
{
    const ULONG_PTR base = reinterpret_cast<ULONG_PTR>(hModule);
    return address >= base && address < base + NtHeaders(hModule)->OptionalHeader.SizeOfImage;
}

struct ClassRow {
    const char* name;
    UINT style;
    int cbWndExtra;
};

// The control keeps 4 unused bytes and its record pointer; the arrows keep nothing.
const ClassRow kClasses[] = {
    {SPIN_CLASS, CS_GLOBALCLASS | CS_HREDRAW | CS_VREDRAW, 4 + static_cast<int>(sizeof(LONG_PTR))},
    {SPIN_ARROWS_CLASS, CS_GLOBALCLASS | CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, 4},
};

std::ostream& operator<<(std::ostream& os, const ClassRow& row)
{
    return os << row.name;
}

std::string Hex(ULONG_PTR value)
{
    char sz[32];
    wsprintfA(sz, "0x%lx", static_cast<unsigned long>(value));
    return sz;
}

// What spinprobe prints for a class as its class table gives it, and owned by the module named.
void ExpectClassTable(const ProgramRun& run, const std::string& stage, const std::string& owner)
{
    const char* const keys[] = {"control", "arrows"};
    for (int i = 0; i < 2; ++i) {
        const std::string prefix = stage + "." + keys[i];
        SCOPED_TRACE(prefix);
        EXPECT_EQ(run.Value(prefix + ".registered"), "1");
        EXPECT_EQ(run.Value(prefix + ".style"), Hex(kClasses[i].style));
        EXPECT_EQ(run.Value(prefix + ".wndextra"), Hex(static_cast<ULONG_PTR>(kClasses[i].cbWndExtra)));
        EXPECT_EQ(run.Value(prefix + ".clsextra"), "0x0");
        EXPECT_EQ(run.Value(prefix + ".cursor"), "arrow");
        EXPECT_EQ(run.Value(prefix + ".icon"), "none");
        EXPECT_EQ(run.Value(prefix + ".background"), "none");
        EXPECT_EQ(run.Value(prefix + ".menu"), "none");
        EXPECT_EQ(run.Value(prefix + ".proc"), owner);
        EXPECT_EQ(run.Value(prefix + ".instance"), owner);
    }
}

const char* const kReasons[] = {"process_attach", "thread_attach", "thread_detach", "process_detach"};

} // namespace

// ---------------------------------------------------------------------------------------------

TEST(Classes, AreRegisteredForTheWholeProcessAsTheTableSays)
{
    EXPECT_EQ(SPIN_EXTRA_BYTES, sizeof(void*) == 4 ? 8 : 12);
    Host host;
    for (const ClassRow& row : kClasses) {
        SCOPED_TRACE(row);
        // Asked for with the executable's instance: a global class is found from any module.
        WNDCLASSEXA wc = {};
        wc.cbSize = sizeof(wc);
        ASSERT_TRUE(GetClassInfoExA(GetModuleHandleA(NULL), row.name, &wc));
        EXPECT_EQ(wc.style, row.style);
        EXPECT_EQ(wc.cbWndExtra, row.cbWndExtra);
        EXPECT_EQ(wc.cbClsExtra, 0);
        EXPECT_EQ(wc.hCursor, LoadCursorA(NULL, IDC_ARROW));
        EXPECT_EQ(wc.hIcon, nullptr);
        EXPECT_EQ(wc.hbrBackground, nullptr);
        EXPECT_EQ(wc.lpszMenuName, nullptr);
        EXPECT_TRUE(InModule(SpinModule(), reinterpret_cast<ULONG_PTR>(wc.lpfnWndProc)));

        // A window made with the executable's instance still belongs to the DLL's class.
        const HWND hwnd = CreateWindowExA(0, row.name, "", WS_CHILD, 0, 0, 40, 20, host.hwnd(), NULL,
                                          GetModuleHandleA(NULL), NULL);
        ASSERT_NE(hwnd, nullptr);
        EXPECT_EQ(reinterpret_cast<HMODULE>(GetClassLongPtrA(hwnd, GCLP_HMODULE)), SpinModule());
        EXPECT_EQ(GetClassLongA(hwnd, GCL_STYLE), static_cast<DWORD>(row.style));
        EXPECT_EQ(GetClassLongA(hwnd, GCL_CBWNDEXTRA), static_cast<DWORD>(row.cbWndExtra));
        DestroyWindow(hwnd);
    }
}

TEST(Classes, OutliveThreadsThatLoadAndUseTheModule)
{
    // Each thread's start and end reach the entry point; so do its load and unload of the
    // module, which only count references while this program holds the DLL.
    const int kThreads = 3;
    int created[kThreads] = {};
    for (int round = 0; round < 2; ++round) {
        std::vector<std::thread> threads;
        for (int i = 0; i < kThreads; ++i) {
            threads.emplace_back([i, &created] {
                const HMODULE hModule = LoadLibraryA("VELMORAK.DLL");
                const HWND hwnd = CreateWindowExA(0, SPIN_CLASS, "", WS_POPUP | SPS_ARROWS, 0, 0, 80, 22, NULL, NULL,
                                                  GetModuleHandleA(NULL), NULL);
                if (hwnd != NULL && SendMessageA(hwnd, SPM_SETRANGE, 5, 1) == TRUE) {
                    ++created[i];
                }
                DestroyWindow(hwnd);
                FreeLibrary(hModule);
            });
        }
        for (std::thread& t : threads) {
            t.join();
        }
    }
    for (int i = 0; i < kThreads; ++i) {
        EXPECT_EQ(created[i], 2) << "thread " << i;
    }
    for (const ClassRow& row : kClasses) {
        WNDCLASSA wc = {};
        EXPECT_TRUE(GetClassInfoA(GetModuleHandleA(NULL), row.name, &wc)) << row.name;
    }
    Host host;
    const HWND hwnd = host.Create(SPS_ARROWS);
    EXPECT_NE(hwnd, nullptr);
    EXPECT_NE(ArrowsOf(hwnd), nullptr);
}

// The entry point is called by hand in a process where the module is mapped but the loader
// never called it: the first attach registers both classes, and every reason answers TRUE.
TEST(EntryPoint, RegistersAtProcessAttachAndAnswersTrueForEveryReason)
{
    const ProgramRun run = RunProgram("spinprobe.exe entry VELMORAK.DLL");
    ASSERT_EQ(run.exitCode, 0u) << run.output;
    ASSERT_EQ(run.Value("bound"), "1") << run.output;
    EXPECT_EQ(run.Value("start.control.registered"), "0");
    EXPECT_EQ(run.Value("start.arrows.registered"), "0");
    for (const char* reason : kReasons) {
        SCOPED_TRACE(reason);
        EXPECT_EQ(run.Value(std::string(reason) + ".result"), "0x1");
        // Nothing is unregistered at any later reason, the process detach included.
        ExpectClassTable(run, reason, "mapped");
    }
}

TEST(EntryPoint, AnswersTrueWhenAnotherCopyHoldsTheClasses)
{
    ASSERT_TRUE(CopyModuleTo("ENTRYCOPY.DLL"));
    const ProgramRun run = RunProgram("spinprobe.exe entry ENTRYCOPY.DLL VELMORAK.DLL");
    ASSERT_EQ(run.exitCode, 0u) << run.output;
    ASSERT_EQ(run.Value("preloaded"), "1") << run.output;
    ASSERT_EQ(run.Value("bound"), "1") << run.output;
    ExpectClassTable(run, "start", "loaded");
    for (const char* reason : kReasons) {
        SCOPED_TRACE(reason);
        EXPECT_EQ(run.Value(std::string(reason) + ".result"), "0x1");
        // Both registrations failed silently: the first copy's classes stay in use.
        ExpectClassTable(run, reason, "loaded");
    }
}

// ---------------------------------------------------------------------------------------------

TEST(Image, ExportsNoFunction)
{
    const BYTE* base = reinterpret_cast<const BYTE*>(SpinModule());
    const IMAGE_DATA_DIRECTORY& dir = NtHeaders(SpinModule())->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
    if (dir.VirtualAddress == 0) {
        return;
    }
    const IMAGE_EXPORT_DIRECTORY* exports = reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(base + dir.VirtualAddress);
    EXPECT_EQ(exports->NumberOfFunctions, 0u);
    EXPECT_EQ(exports->NumberOfNames, 0u);
}

TEST(Image, ImportsOnlyTheSystemsOwnDlls)
{
    const std::vector<std::string> dlls = ImportedDlls(SpinModule());
    ASSERT_FALSE(dlls.empty());
    std::set<std::string> names;
    for (std::string name : dlls) {
        std::transform(name.begin(), name.end(), name.begin(),
                       [](char ch) { return static_cast<char>(std::toupper(static_cast<unsigned char>(ch))); });
        names.insert(name);
    }
    const std::set<std::string> expected = {"GDI32.DLL", "KERNEL32.DLL", "MSVCRT.DLL", "USER32.DLL"};
    for (const std::string& name : names) {
        EXPECT_TRUE(expected.count(name) == 1) << "imports " << name;
    }
    EXPECT_TRUE(names.count("USER32.DLL") == 1 && names.count("GDI32.DLL") == 1 && names.count("KERNEL32.DLL") == 1);
}

// ---------------------------------------------------------------------------------------------

// The bitmaps are found through the module's own file name: a copy under another name, alone
// in its process, makes arrow-less controls and refuses the ones with arrows, leaving nothing.
TEST(OtherFileName, MakesControlsWithoutArrowsOnly)
{
    ASSERT_TRUE(CopyModuleTo("OTHERNAME.DLL"));
    const ProgramRun run = RunProgram("spinprobe.exe create OTHERNAME.DLL");
    ASSERT_EQ(run.exitCode, 0u) << run.output;
    EXPECT_EQ(run.Value("loaded"), "1");
    EXPECT_EQ(run.Value("velmorak_module"), "0");
    EXPECT_EQ(run.Value("classes.control.instance"), "loaded");
    EXPECT_EQ(run.Value("classes.arrows.instance"), "loaded");
    struct Row { const char* name; const char* created; };
    const Row rows[] = {{"plain", "1"}, {"numeric", "1"}, {"arrows", "0"}, {"arrows_disabled", "0"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(run.Value(std::string(row.name) + ".created"), row.created);
        EXPECT_EQ(run.Value(std::string(row.name) + ".windows_left"), "0x0");
        if (std::string(row.created) == "1") {
            EXPECT_EQ(run.Value(std::string(row.name) + ".setrange"), "1");
        }
    }
}
