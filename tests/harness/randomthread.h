// randomthread.h - a screen reader on a thread of its own beside the random host: during each
// sequence it takes the accessible objects of the host's controls, live and destroyed, and reads
// them at its own pace, so that its calls meet the controls' creation, destruction and every
// operation of the host at whatever moment they come.
#ifndef RANDOMTHREAD_H
#define RANDOMTHREAD_H

#include "randomhost.h"

#include <oleacc.h>

#include <mutex>
#include <string>
#include <vector>

class RandomThreadReader {
public:
    RandomThreadReader() = default;
    ~RandomThreadReader();
    RandomThreadReader(const RandomThreadReader&) = delete;
    RandomThreadReader& operator=(const RandomThreadReader&) = delete;

    void Start(uint64_t seed);
    // A control the host has just made. Its object is also taken here, on the host's thread,
    // for the reader to call as it is, without COM between them: so the reader calls it as one
    // of a host outside COM, or in the multithreaded apartment, does.
    void Offer(HWND hwndCtl);
    // Ends the sequence's reading, answering the reader's calls while it finishes; returns the
    // promises it saw broken.
    std::vector<std::string> Stop();
    uint64_t Reads() const { return m_cReads; }

private:
    static DWORD WINAPI ThreadProc(LPVOID pv);
    void Run();
    void Report(const std::string& text);

    HANDLE m_hThread = NULL;
    uint64_t m_seed = 0;
    std::mutex m_lock;             // guards what follows
    struct Offered {
        HWND hwndCtl;
        IAccessible* pDirect; // held until the sequence ends; NULL when the control gave none
    };
    std::vector<Offered> m_offered; // every control of the sequence, dead ones included
    std::vector<std::string> m_violations;
    bool m_fStop = false;
    uint64_t m_cReads = 0;
};

#endif // RANDOMTHREAD_H
