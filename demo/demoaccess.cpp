// demoaccess.cpp - for every field of the demo dialog, what a screen reader reads: name, role,
// value, description, shortcut, state, and the buttons with their actions. Everything comes
// through the system's accessibility API, none of it from the control's own data.
#include "demoaccess.h"

#include "demoids.h"

#include <ole2.h>
#include <oleacc.h>

namespace {

const IID kIidAccessible = {0x618736E0, 0x3C3D, 0x11CF, {0x81, 0x0C, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71}};
const int kTextChars = 512;

VARIANT Child(LONG idChild)
{
    VARIANT var;
    VariantInit(&var);
    var.vt = VT_I4;
    var.lVal = idChild;
    return var;
}

std::string Narrow(HRESULT hr, BSTR bstr)
{
    char sz[kTextChars] = "";
    if (hr == S_OK && bstr != NULL) {
        WideCharToMultiByte(CP_ACP, 0, bstr, -1, sz, sizeof(sz), NULL, NULL);
    }
    SysFreeString(bstr);
    return sz;
}

std::string RoleText(IAccessible* pAcc, const VARIANT& var)
{
    VARIANT role;
    VariantInit(&role);
    char sz[kTextChars] = "";
    if (SUCCEEDED(pAcc->get_accRole(var, &role)) && role.vt == VT_I4) {
        GetRoleTextA(static_cast<DWORD>(role.lVal), sz, sizeof(sz));
    }
    return sz;
}

// The state bits that a reader announces, in words.
std::string StateText(IAccessible* pAcc, const VARIANT& var)
{
    VARIANT state;
    VariantInit(&state);
    std::string text;
    if (FAILED(pAcc->get_accState(var, &state)) || state.vt != VT_I4) {
        return text;
    }
    for (DWORD bit = 1; bit != 0; bit <<= 1) {
        char sz[kTextChars] = "";
        if ((static_cast<DWORD>(state.lVal) & bit) && GetStateTextA(bit, sz, sizeof(sz)) > 0) {
            text += (text.empty() ? "" : ", ") + std::string(sz);
        }
    }
    return text.empty() ? "normal" : text;
}

std::string DescribeField(IAccessible* pAcc)
{
    const VARIANT self = Child(CHILDID_SELF);
    BSTR bstr = NULL;
    HRESULT hr = pAcc->get_accName(self, &bstr);
    std::string text = "  name:        " + Narrow(hr, bstr) + "\r\n";
    text += "  role:        " + RoleText(pAcc, self) + "\r\n";
    hr = pAcc->get_accValue(self, &(bstr = NULL));
    text += "  value:       " + Narrow(hr, bstr) + "\r\n";
    hr = pAcc->get_accDescription(self, &(bstr = NULL));
    text += "  description: " + Narrow(hr, bstr) + "\r\n";
    hr = pAcc->get_accKeyboardShortcut(self, &(bstr = NULL));
    text += "  shortcut:    " + Narrow(hr, bstr) + "\r\n";
    text += "  state:       " + StateText(pAcc, self) + "\r\n";
    LONG cChildren = 0;
    pAcc->get_accChildCount(&cChildren);
    VARIANT children[2];
    LONG cGot = 0;
    if (cChildren <= 0 || cChildren > 2 || FAILED(AccessibleChildren(pAcc, 0, cChildren, children, &cGot))) {
        return text + "  buttons:     none (the arrows of another field step it)\r\n";
    }
    for (LONG i = 0; i < cGot; ++i) {
        const VARIANT& child = children[i];
        hr = pAcc->get_accName(child, &(bstr = NULL));
        const std::string name = Narrow(hr, bstr);
        hr = pAcc->get_accDefaultAction(child, &(bstr = NULL));
        const std::string action = Narrow(hr, bstr);
        text += "  button:      " + name + " (" + RoleText(pAcc, child) + ", " + StateText(pAcc, child) +
                "), action " + action + "\r\n";
        VariantClear(&children[i]);
    }
    return text;
}

} // namespace

BOOL WriteAccessibilityReport(HWND hwndDlg, const std::string& path)
{
    const HRESULT hrInit = CoInitializeEx(NULL, COINIT_MULTITHREADED);
    std::string text = "What a screen reader reads of each field, through the system's accessibility API\r\n";
    BOOL fAll = TRUE;
    for (int id = IDC_FIRSTSPIN; id <= IDC_LASTSPIN; ++id) {
        IAccessible* pAcc = NULL;
        const HRESULT hr = AccessibleObjectFromWindow(GetDlgItem(hwndDlg, id), static_cast<DWORD>(OBJID_CLIENT),
                                                      kIidAccessible, reinterpret_cast<void**>(&pAcc));
        text += "\r\nField " + std::to_string(id) + ":\r\n";
        if (FAILED(hr)) {
            text += "  FAILED to get its object\r\n";
            fAll = FALSE;
            continue;
        }
        text += DescribeField(pAcc);
        pAcc->Release();
    }
    if (SUCCEEDED(hrInit)) {
        CoUninitialize();
    }
    const HANDLE hFile = CreateFileA(path.c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
    if (hFile == INVALID_HANDLE_VALUE) {
        return FALSE;
    }
    DWORD cbWritten = 0;
    const BOOL fWritten = WriteFile(hFile, text.data(), static_cast<DWORD>(text.size()), &cbWritten, NULL) &&
                          cbWritten == text.size();
    return CloseHandle(hFile) && fWritten && fAll;
}
