// actctx.cpp - the version 6 common-controls activation context of the tests.
#include "actctx.h"

namespace {

const char kManifest[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<assembly xmlns=\"urn:schemas-microsoft-com:asm.v1\" manifestVersion=\"1.0\">\n"
    "  <dependency><dependentAssembly>\n"
    "    <assemblyIdentity type=\"win32\" name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\"\n"
    "                      processorArchitecture=\"*\" publicKeyToken=\"6595b64144ccf1df\" language=\"*\"/>\n"
    "  </dependentAssembly></dependency>\n"
    "</assembly>\n";

} // namespace

CommonControls6::CommonControls6()
{
    char szFolder[MAX_PATH];
    GetTempPathA(MAX_PATH, szFolder);
    m_path = std::string(szFolder) + "velmorak-cc6-" + std::to_string(GetCurrentProcessId()) + ".manifest";
    const HANDLE hFile = CreateFileA(m_path.c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL);
    if (hFile != INVALID_HANDLE_VALUE) {
        DWORD cbWritten = 0;
        WriteFile(hFile, kManifest, sizeof(kManifest) - 1, &cbWritten, NULL);
        CloseHandle(hFile);
    }
    ACTCTXA actctx = {};
    actctx.cbSize = sizeof(actctx);
    actctx.lpSource = m_path.c_str();
    m_hActCtx = CreateActCtxA(&actctx);
}

CommonControls6::~CommonControls6()
{
    if (m_hActCtx != INVALID_HANDLE_VALUE) {
        ReleaseActCtx(m_hActCtx);
    }
    DeleteFileA(m_path.c_str());
}

HWND CommonControls6::Inside(const std::function<HWND()>& make) const
{
    ULONG_PTR cookie = 0;
    if (!ActivateActCtx(m_hActCtx, &cookie)) {
        return NULL;
    }
    const HWND hwnd = make();
    DeactivateActCtx(0, cookie);
    return hwnd;
}
