// The four arrow bitmaps that the module carries: US English bitmap resources of 132 bytes, an
// 8 by 7 device-independent bitmap of 16 colours each, checked byte by byte.
#include "spintest.h"

#include <cstring>
#include <set>

namespace {

const WORD kLanguage = 1033;
const int kRows = 7;

struct BitmapRow {
    const char* name;
    const char* pixels[kRows]; // top row first, one colour index per pixel
};

// The two disabled pictures have the shapes of the enabled ones with index 8 (grey) in place of 0
// (black), both on index 7 (light grey); the down arrows are the up arrows with their rows
// reversed.
const BitmapRow kBitmaps[] = {
    {"UP", {"77707777", "77000777", "70000077", "00000007", "77000777", "77000777", "77000777"}},
    {"DOWN", {"77000777", "77000777", "77000777", "00000007", "70000077", "77000777", "77707777"}},
    {"UPDISABLED", {"77787777", "77888777", "78888877", "88888887", "77888777", "77888777", "77888777"}},
    {"DOWNDISABLED", {"77888777", "77888777", "77888777", "88888887", "78888877", "77888777", "77787777"}},
};

std::ostream& operator<<(std::ostream& os, const BitmapRow& row)
{
    return os << row.name;
}

// The 16 colours in index order, as RGB.
const COLORREF kPalette[16] = {
    0x000000, 0xC00000, 0x00C000, 0xC0C000, 0x0000C0, 0xC000C0, 0x00C0C0, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
};

// Appends the value low byte first, as Windows stores a DWORD: 40 becomes 28 00 00 00 in hex.
void PutLong(std::vector<BYTE>& bytes, DWORD value)
{
    for (int i = 0; i < 4; ++i) {
        bytes.push_back(static_cast<BYTE>(value >> (8 * i)));
    }
}

void PutWord(std::vector<BYTE>& bytes, WORD value)
{
    bytes.push_back(static_cast<BYTE>(value));
    bytes.push_back(static_cast<BYTE>(value >> 8));
}

// Takes only 0-9 and upper-case A-F: '8' gives 8 and 'A' gives 10. Other characters are not
// checked for.
BYTE Nibble(char ch)
{
    return static_cast<BYTE>(ch >= 'A' ? ch - 'A' + 10 : ch - '0');
}

// The resource as it must be: header, colour table, then the rows bottom row first.
std::vector<BYTE> ExpectedBytes(const BitmapRow& row)
{
    std::vector<BYTE> bytes;
    PutLong(bytes, 40);           // biSize
    PutLong(bytes, 8);            // biWidth
    PutLong(bytes, 7);            // biHeight: bottom-up
    PutWord(bytes, 1);            // biPlanes
    PutWord(bytes, 4);            // biBitCount
    PutLong(bytes, BI_RGB);       // biCompression
    // Eight pixels of 4 bits fill 4 bytes, already a multiple of four, so rows need no padding: 7
    // * 4 = 28.
    PutLong(bytes, 28);           // biSizeImage
    PutLong(bytes, 0);            // biXPelsPerMeter
    PutLong(bytes, 0);            // biYPelsPerMeter
    PutLong(bytes, 16);           // biClrUsed
    PutLong(bytes, 16);           // biClrImportant
    for (COLORREF rgb : kPalette) {
        // The palette's values are written 0xRRGGBB, the reverse of a COLORREF's usual byte order,
        // so the low byte is blue: 0xC00000 goes out as 00 00 C0 00.
        bytes.push_back(static_cast<BYTE>(rgb));       // blue
        bytes.push_back(static_cast<BYTE>(rgb >> 8));  // green
        bytes.push_back(static_cast<BYTE>(rgb >> 16)); // red
        bytes.push_back(0);
    }
    // A positive biHeight means that the last row is stored first.
    for (int y = kRows - 1; y >= 0; --y) {
        const char* pixels = row.pixels[y];
        for (int x = 0; x < 8; x += 2) {
            // The left pixel of each pair goes into the high four bits, so the row "77000777"
            // becomes 77 00 07 77.
            bytes.push_back(static_cast<BYTE>((Nibble(pixels[x]) << 4) | Nibble(pixels[x + 1])));
        }
    }
    return bytes;
}

// The colour table is 16 entries of 4 bytes, so it covers offsets 40 to 103 and the pixels 104 to
// 131.
const char* Where(size_t offset)
{
    if (offset < 40) {
        return "header";
    }
    return offset < 40 + 64 ? "colour table" : "pixels";
}

// A resource with a number for its name has no string to read; it goes in as "#", which fails the
// comparison with the four names. Returning TRUE keeps the enumeration going.
BOOL CALLBACK AddName(HMODULE, LPCSTR, LPSTR pszName, LONG_PTR lParam)
{
    reinterpret_cast<std::set<std::string>*>(lParam)->insert(IS_INTRESOURCE(pszName) ? "#" : pszName);
    return TRUE;
}

// A vector rather than a set, so that the comparison with one element also fails on an additional
// language.
BOOL CALLBACK AddLanguage(HMODULE, LPCSTR, LPCSTR, WORD wLanguage, LONG_PTR lParam)
{
    reinterpret_cast<std::vector<WORD>*>(lParam)->push_back(wLanguage);
    return TRUE;
}

} // namespace

TEST(Bitmaps, AreTheFourNamedInUsEnglishOnly)
{
    std::set<std::string> names;
    EnumResourceNamesA(SpinModule(), RT_BITMAP, AddName, reinterpret_cast<LONG_PTR>(&names));
    EXPECT_EQ(names, (std::set<std::string>{"DOWN", "DOWNDISABLED", "UP", "UPDISABLED"}));
    for (const BitmapRow& row : kBitmaps) {
        std::vector<WORD> languages;
        EnumResourceLanguagesA(SpinModule(), RT_BITMAP, row.name, AddLanguage,
                               reinterpret_cast<LONG_PTR>(&languages));
        EXPECT_EQ(languages, std::vector<WORD>{kLanguage}) << row.name;
    }
}

TEST(Bitmaps, HoldTheirHeaderColoursAndPixelsByteByByte)
{
    for (const BitmapRow& row : kBitmaps) {
        SCOPED_TRACE(row);
        const HRSRC hRes = FindResourceExA(SpinModule(), RT_BITMAP, row.name, kLanguage);
        ASSERT_NE(hRes, nullptr);
        // The loop below reads as many bytes as are expected, so both sizes must be 132 before it
        // starts, or it could run past the resource.
        ASSERT_EQ(SizeofResource(SpinModule(), hRes), 132u);
        const HGLOBAL hData = LoadResource(SpinModule(), hRes);
        ASSERT_NE(hData, nullptr);
        const BYTE* actual = static_cast<const BYTE*>(LockResource(hData));
        ASSERT_NE(actual, nullptr);
        const std::vector<BYTE> expected = ExpectedBytes(row);
        ASSERT_EQ(expected.size(), 132u);
        for (size_t i = 0; i < expected.size(); ++i) {
            // EXPECT rather than ASSERT, so one run lists each byte that differs.
            EXPECT_EQ(actual[i], expected[i]) << "byte " << i << " (" << Where(i) << ")";
        }
    }
}

// The control loads them by their mixed-case names; resource names match without regard to case.
TEST(Bitmaps, LoadUnderTheNamesTheControlUses)
{
    const char* const names[] = {"Up", "Down", "UpDisabled", "DownDisabled"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        const HBITMAP hbm = LoadBitmapA(SpinModule(), name);
        ASSERT_NE(hbm, nullptr);
        BITMAP bm = {};
        ASSERT_EQ(GetObjectA(hbm, sizeof(bm), &bm), static_cast<int>(sizeof(bm)));
        EXPECT_EQ(bm.bmWidth, 8);
        EXPECT_EQ(bm.bmHeight, 7);
        DeleteObject(hbm);
    }
}
