// randomcolours.cpp - the random host's changes of the user's colours: a high-contrast or dark
// scheme, another one, or the default colours back. The system repaints every window after a
// change but tells none of the controls; they follow at that paint. A change of colours changes
// no control's value, text or state, leaves nothing to paint, and every arrow shows only the
// colours of its look. The colours are the whole session's: the sequence puts them back at its
// end (RunSequence), and so does the host when it goes.
#include "randomhost.h"

#include "paintprobe.h"
#include "recordview.h"

#include <algorithm>
#include <map>

namespace {

// The colours that arrows may show: their frame, face, edges and arrow, in the default look with
// the bitmaps' own colours, in the scheme's look with the scheme's.
std::vector<COLORREF> ArrowColours(const ColourScheme* pScheme)
{
    if (pScheme == NULL) {
        return {GetSysColor(COLOR_WINDOWFRAME), GetSysColor(COLOR_BTNFACE), GetSysColor(COLOR_BTNSHADOW), kWhite,
                kBlack, kLightGrey, kDarkGrey};
    }
    return {pScheme->frame, pScheme->face, pScheme->shadow, pScheme->highlight, pScheme->text, pScheme->grayText};
}

} // namespace

void RandomHost::OpColourChange()
{
    const uint32_t iScheme = m_rng->Below(4);
    const ColourScheme* pScheme = iScheme < 3 ? kSchemes[iScheme] : NULL;
    Log(std::string("colours: ") + (pScheme != NULL ? pScheme->name : "the default ones back"));
    Pump();
    std::map<HWND, std::pair<RecordView, std::string>> before;
    for (const auto& pc : m_controls) {
        if (IsWindow(pc->hwnd)) {
            before[pc->hwnd] = {ViewOf(pc->hwnd), TextOf(EditOf(pc->hwnd))};
        }
    }
    // The previous scheme gives the colours back before another one keeps them.
    m_colours.reset();
    if (pScheme != NULL) {
        m_colours.reset(new SchemeColours(*pScheme));
    }
    const std::vector<COLORREF> allowed = ArrowColours(pScheme);
    for (const auto& pc : m_controls) {
        const auto it = before.find(pc->hwnd);
        if (it == before.end() || !IsWindow(pc->hwnd)) {
            continue;
        }
        const std::string name = "#" + std::to_string(pc->id);
        // The repaint brings the edit's style up to date with a style change made before.
        RecordView after = ViewOf(pc->hwnd);
        after.keptEditStyle = it->second.first.keptEditStyle;
        if (!(after == it->second.first) || TextOf(EditOf(pc->hwnd)) != it->second.second) {
            Violation(name + ": a change of colours changed the control");
        }
        const HWND hwndArrows = ArrowsOf(pc->hwnd);
        if (NeedsPaint(pc->hwnd) || (hwndArrows != NULL && NeedsPaint(hwndArrows))) {
            Violation(name + ": a change of colours left the control to paint");
        }
        RECT rc;
        if (hwndArrows == NULL || !GetClientRect(hwndArrows, &rc) || rc.right <= 0 || rc.bottom <= 0) {
            continue;
        }
        const Picture arrows = PrintedPictureOf(hwndArrows, kPrintClient);
        for (COLORREF px : arrows.pixels) {
            if (std::find(allowed.begin(), allowed.end(), px) == allowed.end()) {
                Violation(name + ": the arrows show " + ColourName(px) + ", no colour of their look");
                break;
            }
        }
    }
}
