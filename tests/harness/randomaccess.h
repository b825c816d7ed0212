// randomaccess.h - a screen reader beside the random host: now and then it takes the accessible
// object of a control (of the control, its edit or its arrows) and keeps it, and reads the held
// objects at random points, also inside notifications and after their controls are destroyed.
#ifndef RANDOMACCESS_H
#define RANDOMACCESS_H

#include "randomhost.h"

#include <oleacc.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

// A broken promise is reported through `report`: a live control's object reads the edit's
// text, a dead one's fails with RPC_E_DISCONNECTED. Its own random source leaves the host's
// sequences as they are.
class RandomAccessReader {
public:
    explicit RandomAccessReader(std::function<void(const std::string&)> report);
    ~RandomAccessReader();
    RandomAccessReader(const RandomAccessReader&) = delete;
    RandomAccessReader& operator=(const RandomAccessReader&) = delete;

    void Start(uint64_t seed);
    // fBetween: between two operations, where every live control must give its object; inside a
    // report the windows may be dying, and a failed request is no broken promise.
    void Visit(const std::vector<std::unique_ptr<RandomControl>>& controls, bool fBetween);
    // At the end of a sequence: every held object is read once more, then released.
    void Finish();

private:
    void Read(HWND hwndCtl, IAccessible* pAcc);
    std::function<void(const std::string&)> m_report;
    RandomSource m_rng{0};
    std::map<HWND, IAccessible*> m_held;
};

#endif // RANDOMACCESS_H
