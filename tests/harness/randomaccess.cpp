// randomaccess.cpp - the random host's screen reader: objects taken and held at random, and read
// back through the system's accessibility API only.
#include "randomaccess.h"

#include "accessread.h"
#include "recordview.h"

#include <utility>

namespace {

const uint32_t kTakePercent = 15;
const uint32_t kReadPercent = 30;
const uint32_t kReleasePercent = 5;
const uint64_t kReaderSeed = 0x5EADE2ULL;

HWND WindowToAsk(RandomSource& rng, HWND hwndCtl)
{
    switch (rng.Below(3)) {
    case 0:
        return EditOf(hwndCtl);
    case 1:
        return ArrowsOf(hwndCtl) != NULL ? ArrowsOf(hwndCtl) : hwndCtl;
    default:
        return hwndCtl;
    }
}

} // namespace

RandomAccessReader::RandomAccessReader(std::function<void(const std::string&)> report) : m_report(std::move(report))
{
}

RandomAccessReader::~RandomAccessReader()
{
    Finish();
}

void RandomAccessReader::Start(uint64_t seed)
{
    Finish();
    m_rng = RandomSource(seed ^ kReaderSeed);
}

void RandomAccessReader::Read(HWND hwndCtl, IAccessible* pAcc)
{
    BSTR bstr = NULL;
    const HRESULT hr = pAcc->get_accValue(ChildVariant(CHILDID_SELF), &bstr);
    const std::string value = SUCCEEDED(hr) ? Narrow(bstr) : std::string();
    // A control inside its destruction (read from a report while its children die) has given
    // its record up, and its object with it.
    if (!IsWindow(hwndCtl) || !ViewOf(hwndCtl).present) {
        if (hr != RPC_E_DISCONNECTED) {
            m_report("the object of a destroyed control still answers, with " + std::to_string(hr));
        }
        return;
    }
    const std::string shown = TextOf(EditOf(hwndCtl));
    if (hr != S_OK || value != shown) {
        m_report("the accessible value \"" + value + "\" (" + std::to_string(hr) + ") is not the edit's text \"" + shown + "\" (" + std::to_string(shown.size()) + " bytes)");
    }
}

void RandomAccessReader::Visit(const std::vector<std::unique_ptr<RandomControl>>& controls, bool fBetween)
{
    if (!controls.empty() && m_rng.Chance(kTakePercent)) {
        const HWND hwndCtl = controls[m_rng.Below(static_cast<uint32_t>(controls.size()))]->hwnd;
        if (IsWindow(hwndCtl) && m_held.count(hwndCtl) == 0) {
            const HWND hwndAsked = WindowToAsk(m_rng, hwndCtl);
            HRESULT hr = S_OK;
            AccessRef acc = AccessFromWindow(hwndAsked, OBJID_CLIENT, &hr);
            if (!acc && fBetween) {
                m_report("a live control gave no accessible object (" + std::to_string(hr) + ", asked " +
                         (hwndAsked == hwndCtl ? "the control" : hwndAsked == EditOf(hwndCtl) ? "the edit" : "the arrows") + ")");
            } else if (acc && ReadElement(acc.get()).role == ROLE_SYSTEM_SPINBUTTON) {
                // While a control dies its edit is the system's own again: that object is not held.
                acc->AddRef();
                m_held[hwndCtl] = acc.get();
            }
        }
    }
    for (auto it = m_held.begin(); it != m_held.end();) {
        if (m_rng.Chance(kReadPercent)) {
            Read(it->first, it->second);
        }
        if (m_rng.Chance(kReleasePercent)) {
            it->second->Release();
            it = m_held.erase(it);
        } else {
            ++it;
        }
    }
}

void RandomAccessReader::Finish()
{
    for (auto& held : m_held) {
        Read(held.first, held.second);
        held.second->Release();
    }
    m_held.clear();
}
