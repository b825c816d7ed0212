// process.cpp - the bin folder beside the DLL, copies of the DLL in it, and helper programs run
// in processes of their own with their output read back.
#include "spintest.h"

#include <sstream>

// Finds the folder of the DLL under test, copies the DLL there, and runs helper programs from it.
// RunProgram starts the helper through StartWithPipe, drains its output while waiting, then splits
// "key=value" lines into the map that ProgramRun::Value reads.
std::string BinFolder()
{
    char sz[MAX_PATH] = "";
    GetModuleFileNameA(SpinModule(), sz, sizeof(sz));
    std::string path(sz);
    const size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// An existing file of that name is overwritten.
bool CopyModuleTo(const std::string& fileName)
{
    char sz[MAX_PATH] = "";
    GetModuleFileNameA(SpinModule(), sz, sizeof(sz));
    return CopyFileA(sz, (BinFolder() + fileName).c_str(), FALSE) != FALSE;
}

// A missing key and a key with an empty value both give an empty string.
std::string ProgramRun::Value(const std::string& key) const
{
    const auto it = values.find(key);
    return it == values.end() ? std::string() : it->second;
}

// The caller closes both handles. If only the process fails to start, the result is NULL but the
// read end is still open.
HANDLE StartWithPipe(const std::string& commandLine, const char* pszFolder, HANDLE* phRead)
{
    SECURITY_ATTRIBUTES sa = {};
    sa.nLength = sizeof(sa);
    sa.bInheritHandle = TRUE;
    HANDLE hWrite = NULL;
    if (!CreatePipe(phRead, &hWrite, &sa, 0)) {
        *phRead = NULL;
        return NULL;
    }
    // Only the write end is for the child; the read end stays private to this process.
    SetHandleInformation(*phRead, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOA si = {};
    si.cb = sizeof(si);
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdOutput = hWrite;
    si.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    PROCESS_INFORMATION pi = {};
    // CreateProcessA takes a writable buffer, hence the copy.
    std::string line = commandLine;
    HANDLE hProcess = NULL;
    if (CreateProcessA(NULL, &line[0], NULL, NULL, TRUE, 0, NULL, pszFolder, &si, &pi)) {
        CloseHandle(pi.hThread);
        hProcess = pi.hProcess;
    }
    // The child has its own copy, and the pipe can only break once this one is closed.
    CloseHandle(hWrite);
    return hProcess;
}

ProgramRun RunProgram(const std::string& commandLine, DWORD msTimeout)
{
    ProgramRun run;
    const std::string folder = BinFolder();
    HANDLE hRead = NULL;
    const HANDLE hProcess = StartWithPipe(folder + commandLine, folder.c_str(), &hRead);
    if (hRead == NULL) {
        return run;
    }
    if (hProcess != NULL) {
        // Read while it runs, so that neither a full pipe nor a hung program stops the test.
        const DWORD start = GetTickCount();
        bool fEnded = false;
        for (;;) {
            // Checked before draining, so whatever the program wrote before it ended is read in
            // this same pass.
            fEnded = WaitForSingleObject(hProcess, 10) == WAIT_OBJECT_0;
            DWORD cbWaiting = 0;
            while (PeekNamedPipe(hRead, NULL, 0, NULL, &cbWaiting, NULL) && cbWaiting > 0) {
                char buf[4096];
                DWORD cb = 0;
                if (!ReadFile(hRead, buf, sizeof(buf), &cb, NULL) || cb == 0) {
                    break;
                }
                run.output.append(buf, cb);
            }
            // Unsigned subtraction survives the tick counter's wrap: from 0xFFFFFFF0 to 0x10 is 32
            // ms.
            if (fEnded || GetTickCount() - start > msTimeout) {
                break;
            }
        }
        if (fEnded) {
            GetExitCodeProcess(hProcess, &run.exitCode);
        } else {
            TerminateProcess(hProcess, 0xFFFFFFFF);
        }
        CloseHandle(hProcess);
    }
    CloseHandle(hRead);
    std::istringstream lines(run.output);
    std::string text;
    while (std::getline(lines, text)) {
        if (!text.empty() && text.back() == '\r') {
            text.pop_back();
        }
        // Splits at the first '=': "a=b=c" gives key "a" and value "b=c". A repeated key keeps its
        // last value.
        const size_t eq = text.find('=');
        if (eq != std::string::npos) {
            run.values[text.substr(0, eq)] = text.substr(eq + 1);
        }
    }
    return run;
}
