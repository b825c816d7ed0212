// importpatch.cpp - the walk of a loaded module's import table to the slot of each function,
// and the patch of a slot for as long as a patch object lives.
#include "spinhooks.h"

#include <algorithm>

namespace {

// The module's import descriptors, one for each DLL it imports from.
std::vector<const IMAGE_IMPORT_DESCRIPTOR*> ImportDescriptors(HMODULE hModule)
{
    // A module handle is the address where the image is mapped, and the offsets in its headers are
    // relative to that address.
    const BYTE* base = reinterpret_cast<const BYTE*>(hModule);
    const IMAGE_DATA_DIRECTORY& dir = ImageHeaders(hModule)->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    std::vector<const IMAGE_IMPORT_DESCRIPTOR*> descriptors;
    // Zero means that the module has no import directory. Without this test the walk would read
    // the image's own header as a descriptor.
    if (dir.VirtualAddress == 0) {
        return descriptors;
    }
    const IMAGE_IMPORT_DESCRIPTOR* imp = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + dir.VirtualAddress);
    // The array carries no usable count; a descriptor with a zero Name ends it.
    for (; imp->Name != 0; ++imp) {
        descriptors.push_back(imp);
    }
    return descriptors;
}

} // namespace

// Needs the handle of a mapped image and does not test for NULL; InImage makes that test before it
// calls here.
const IMAGE_NT_HEADERS* ImageHeaders(HMODULE hModule)
{
    const BYTE* base = reinterpret_cast<const BYTE*>(hModule);
    return reinterpret_cast<const IMAGE_NT_HEADERS*>(base + reinterpret_cast<const IMAGE_DOS_HEADER*>(base)->e_lfanew);
}

// The end is exclusive: for a base of 0x10000000 and a size of 0x5000, 0x10004FFF is inside and
// 0x10005000 is not.
bool InImage(HMODULE hModule, const void* pv)
{
    if (hModule == NULL) {
        return false;
    }
    const ULONG_PTR base = reinterpret_cast<ULONG_PTR>(hModule);
    const ULONG_PTR p = reinterpret_cast<ULONG_PTR>(pv);
    return p >= base && p < base + ImageHeaders(hModule)->OptionalHeader.SizeOfImage;
}

void** VisitImports(HMODULE hModule, const std::function<bool(const ImportEntry&)>& visit)
{
    BYTE* const base = reinterpret_cast<BYTE*>(hModule);
    for (const IMAGE_IMPORT_DESCRIPTOR* imp : ImportDescriptors(hModule)) {
        const char* pszDll = reinterpret_cast<const char*>(base + imp->Name);
        // The loader overwrites the FirstThunk array with function addresses, so names are read
        // from the parallel OriginalFirstThunk array where there is one. Both pointers must
        // advance together, since entry n of one names the function in slot n of the other.
        const IMAGE_THUNK_DATA* names = reinterpret_cast<const IMAGE_THUNK_DATA*>(
            base + (imp->OriginalFirstThunk != 0 ? imp->OriginalFirstThunk : imp->FirstThunk));
        IMAGE_THUNK_DATA* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + imp->FirstThunk);
        for (; names->u1.AddressOfData != 0; ++names, ++slots) {
            ImportEntry entry = {pszDll, NULL, 0, reinterpret_cast<void**>(&slots->u1.Function)};
            // The top bit marks an import by ordinal, and the rest is then a number, not an offset
            // to a name. In a 32-bit image 0x80000011 is ordinal 17.
            if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) {
                entry.wOrdinal = static_cast<WORD>(IMAGE_ORDINAL(names->u1.Ordinal));
            } else {
                entry.pszFunction = reinterpret_cast<const char*>(
                    reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData)->Name);
            }
            if (visit(entry)) {
                return entry.slot;
            }
        }
    }
    return NULL;
}

// The first match in any DLL wins. Function names are matched with their case, and ordinal entries
// are passed over before the comparison because their name is NULL.
void** FindImportSlot(HMODULE hModule, const char* pszFunction)
{
    return VisitImports(hModule, [pszFunction](const ImportEntry& e) {
        return e.pszFunction != NULL && lstrcmpA(e.pszFunction, pszFunction) == 0;
    });
}

std::vector<std::string> ImportedDlls(HMODULE hModule)
{
    const BYTE* base = reinterpret_cast<const BYTE*>(hModule);
    std::vector<std::string> names;
    for (const IMAGE_IMPORT_DESCRIPTOR* imp : ImportDescriptors(hModule)) {
        names.push_back(reinterpret_cast<const char*>(base + imp->Name));
    }
    return names;
}

std::vector<std::string> ImportedFunctions(HMODULE hModule, const char* pszDll)
{
    std::vector<std::string> names;
    // The visitor returns false throughout so that the walk reaches the end of the table. DLL
    // names are compared without case, as modules spell them differently.
    VisitImports(hModule, [pszDll, &names](const ImportEntry& e) {
        if (e.pszFunction != NULL && lstrcmpiA(e.pszDll, pszDll) == 0) {
            names.push_back(e.pszFunction);
        }
        return false;
    });
    return names;
}

// The table may lie in a read-only page, so the page is opened for the write and then given its
// former protection. The second call reuses dwOld because VirtualProtect requires somewhere to
// store the previous value.
void WriteImportSlot(void** slot, void* pfn)
{
    DWORD dwOld = 0;
    VirtualProtect(slot, sizeof(void*), PAGE_READWRITE, &dwOld);
    *slot = pfn;
    VirtualProtect(slot, sizeof(void*), dwOld, &dwOld);
}

ImportPatch::ImportPatch(HMODULE hModule, const char* pszFunction, void* pfnReplacement)
    : m_slot(FindImportSlot(hModule, pszFunction)), m_pfnOriginal(NULL)
{
    if (m_slot != NULL) {
        m_pfnOriginal = *m_slot;
        WriteImportSlot(m_slot, pfnReplacement);
    }
}

// Puts back the value found at construction, whatever the slot holds now, so patches on one slot
// must go in reverse order. If A saved F and B saved A's hook, removing B and then A ends with F;
// removing A first would end with A's hook still in the slot.
ImportPatch::~ImportPatch()
{
    if (m_slot != NULL) {
        WriteImportSlot(m_slot, m_pfnOriginal);
    }
}

PatchSet::~PatchSet()
{
    for (auto it = m_patches.rbegin(); it != m_patches.rend(); ++it) {
        delete *it;
    }
}

const ImportPatch& PatchSet::Add(HMODULE hModule, const char* pszFunction, void* pfnReplacement)
{
    // The set owns the patch, so the returned reference is good until the set is destroyed.
    ImportPatch* pPatch = new ImportPatch(hModule, pszFunction, pfnReplacement);
    m_patches.push_back(pPatch);
    if (pPatch->Installed()) {
        m_installed.push_back(pszFunction);
    } else {
        AddMissing(pszFunction);
    }
    return *pPatch;
}

bool PatchSet::Installed(const std::string& function) const
{
    return std::find(m_installed.begin(), m_installed.end(), function) != m_installed.end();
}

void PatchSet::AddMissing(const std::string& function)
{
    if (std::find(m_missing.begin(), m_missing.end(), function) == m_missing.end()) {
        m_missing.push_back(function);
    }
}
