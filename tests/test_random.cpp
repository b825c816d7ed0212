// test_random.cpp - seeded random use of the control, as hosts and users abuse it: every SPM_*
// message with ordinary and extreme parameters, typed text, step keys, clicks and holds on the
// arrows, style and font changes, links among several controls, changes of the user's colours,
// and hosts that destroy controls or the whole dialog from inside notifications. The hosts vary
// too: the container (a dialog page, a plain window, a control-parent panel), controls made inside
// a version 6 common-controls context beside the others, and a host's subclass that keeps the
// style change messages from some controls. After every operation the promises are checked; a
// failure prints the seed and the operations that reproduce it.
//
// The host moves the focus and the arrows take the mouse capture, so this program runs alone at
// the desktop, like the programs that send real input or take the Foreground window; and it
// changes the colours of the whole session, which each sequence puts back at its end.
//
// Some sequences run short of timers (through the DLL's imports), with the retry boxes answered
// at random.
//
// VELMORAK_RANDOM_SEQUENCES sets the number of sequences, VELMORAK_RANDOM_BASE the first seed,
// VELMORAK_RANDOM_SEED replays one sequence with its operations printed, and VELMORAK_RANDOM_TRACE=1
// names every seed as it starts. VELMORAK_RANDOM_ACP names the code page that the run was started
// for (932, 65001), which the program checks before anything else. VELMORAK_RANDOM_THREAD_READER=1
// adds a screen reader on another thread.
#include "randomhost.h"

#include <cstdio>
#include <cstdlib>

namespace {

const unsigned kDefaultSequences = 2000;
const uint64_t kDefaultBase = 20261230;

uint64_t EnvNumber(const char* pszName, uint64_t nDefault)
{
    const char* psz = std::getenv(pszName);
    return psz != NULL && *psz != '\0' ? std::strtoull(psz, NULL, 0) : nDefault;
}

} // namespace

TEST(RandomUse, EverySequenceKeepsThePromises)
{
    const char* pszAcp = std::getenv("VELMORAK_RANDOM_ACP");
    if (pszAcp != NULL) {
        ASSERT_EQ(GetACP(), std::strtoul(pszAcp, NULL, 10)) << "the host was started for another code page: for 932 "
                                                               "the ja_JP.UTF-8 locale must exist (scripts/deps.sh)";
    }
    RandomHost host;
    ApiHooks hooks(ApiHooks::kTimers | ApiHooks::kMessageBox);
    ASSERT_HOOKED(hooks, "SetTimer", "KillTimer", "MessageBoxA");
    host.AllowTimerShortage();
    if (EnvNumber("VELMORAK_RANDOM_THREAD_READER", 0) != 0) {
        host.ReadFromAnotherThread();
    }
    const char* pszOne = std::getenv("VELMORAK_RANDOM_SEED");
    const bool fReplay = pszOne != NULL && *pszOne != '\0';
    const uint64_t base = fReplay ? std::strtoull(pszOne, NULL, 0) : EnvNumber("VELMORAK_RANDOM_BASE", kDefaultBase);
    const uint64_t cSequences = fReplay ? 1 : EnvNumber("VELMORAK_RANDOM_SEQUENCES", kDefaultSequences);

    // VELMORAK_RANDOM_TRACE names each seed as it starts, for a run that ends in a hang.
    const bool fTrace = EnvNumber("VELMORAK_RANDOM_TRACE", 0) != 0;
    unsigned cFailed = 0;
    for (uint64_t i = 0; i < cSequences && cFailed < 3; ++i) {
        if (fTrace) {
            std::fprintf(stderr, "seed %llu\n", static_cast<unsigned long long>(base + i));
            std::fflush(stderr);
        }
        const SequenceResult result = host.RunSequence(base + i);
        if (fReplay) {
            std::printf("%s", result.journal.c_str());
        }
        if (!result.violations.empty()) {
            ++cFailed;
            ADD_FAILURE() << "seed " << (base + i) << " broke a promise; replay with VELMORAK_RANDOM_SEED="
                          << (base + i) << "\n" << result.violations << "operations:\n" << result.journal;
        }
    }
    const RandomStats& s = host.Stats();
    std::printf("random use: %llu sequences from seed %llu, %llu operations, %llu notifications checked, "
                "%llu host reactions, %llu controls created, %llu retry boxes, %llu calls of a reader on another "
                "thread, %u sequences with violations\n",
                static_cast<unsigned long long>(s.cSequences), static_cast<unsigned long long>(base),
                static_cast<unsigned long long>(s.cOperations), static_cast<unsigned long long>(s.cNotifications),
                static_cast<unsigned long long>(s.cReactions), static_cast<unsigned long long>(s.cControls),
                static_cast<unsigned long long>(s.cBoxes), static_cast<unsigned long long>(s.cThreadReads), cFailed);
}
