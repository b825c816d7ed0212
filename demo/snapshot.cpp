// snapshot.cpp - the client area of a window as it is on the screen, copied into a
// device-independent bitmap and written as a PNG file.
#include "demo.h"

#include "pngencode.h"

#include <vector>

namespace {

const WORD kBitsPerPixel = 32; // blue, green, red, unused: one DWORD per pixel

// The client area's pixels, its children's included, top row first, three bytes (red, green,
// blue) each.
BOOL CopyWindowPixels(HWND hwnd, int cx, int cy, std::vector<unsigned char>* pRgb)
{
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof(bmi.bmiHeader);
    bmi.bmiHeader.biWidth = cx;
    bmi.bmiHeader.biHeight = -cy; // top-down, as PNG stores its rows
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = kBitsPerPixel;
    bmi.bmiHeader.biCompression = BI_RGB;

    BOOL fCopied = FALSE;
    const HDC hdcWindow = GetDC(hwnd);
    if (hdcWindow == NULL) {
        return FALSE;
    }
    const HDC hdcMem = CreateCompatibleDC(hdcWindow);
    void* pvBits = NULL;
    const HBITMAP hbm = CreateDIBSection(hdcWindow, &bmi, DIB_RGB_COLORS, &pvBits, NULL, 0);
    if (hdcMem != NULL && hbm != NULL) {
        const HGDIOBJ hbmOld = SelectObject(hdcMem, hbm);
        fCopied = BitBlt(hdcMem, 0, 0, cx, cy, hdcWindow, 0, 0, SRCCOPY);
        GdiFlush();
        const unsigned char* pBgrx = static_cast<const unsigned char*>(pvBits);
        pRgb->resize(static_cast<size_t>(cx) * static_cast<size_t>(cy) * 3);
        for (size_t i = 0, cPixels = static_cast<size_t>(cx) * static_cast<size_t>(cy); i < cPixels; ++i) {
            (*pRgb)[i * 3] = pBgrx[i * 4 + 2];
            (*pRgb)[i * 3 + 1] = pBgrx[i * 4 + 1];
            (*pRgb)[i * 3 + 2] = pBgrx[i * 4];
        }
        SelectObject(hdcMem, hbmOld);
    }
    if (hbm != NULL) {
        DeleteObject(hbm);
    }
    if (hdcMem != NULL) {
        DeleteDC(hdcMem);
    }
    ReleaseDC(hwnd, hdcWindow);
    return fCopied;
}

} // namespace

BOOL WriteWholeFile(LPCSTR pszPath, const void* pvData, DWORD cbData)
{
    const HANDLE hFile = CreateFileA(pszPath, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
    if (hFile == INVALID_HANDLE_VALUE) {
        return FALSE;
    }
    DWORD cbWritten = 0;
    const BOOL fWritten = WriteFile(hFile, pvData, cbData, &cbWritten, NULL) && cbWritten == cbData;
    return CloseHandle(hFile) && fWritten;
}

BOOL WriteWindowPng(HWND hwnd, LPCSTR pszPath)
{
    RECT rc;
    if (!GetClientRect(hwnd, &rc) || rc.right <= 0 || rc.bottom <= 0) {
        return FALSE;
    }
    const int cx = rc.right;
    const int cy = rc.bottom;
    std::vector<unsigned char> rgb;
    if (!CopyWindowPixels(hwnd, cx, cy, &rgb)) {
        return FALSE;
    }
    const std::vector<unsigned char> png = EncodePng(rgb.data(), static_cast<unsigned>(cx), static_cast<unsigned>(cy));
    return WriteWholeFile(pszPath, png.data(), static_cast<DWORD>(png.size()));
}
