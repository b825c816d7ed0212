// pngencode.cpp - the PNG encoder: signature, IHDR, one IDAT holding a zlib stream of stored
// deflate blocks, IEND.
#include "pngencode.h"

#include <array>

namespace {

const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
const size_t kStoredBlockMax = 65535;  // a stored deflate block holds at most this many bytes
const uint32_t kAdlerModulus = 65521;
const unsigned char kZlibHeader[2] = {0x78, 0x01}; // deflate, 32 KB window, no dictionary
const unsigned char kColourTypeRgb = 2;
const unsigned char kFilterNone = 0;

void PutBigEndian32(std::vector<unsigned char>& out, uint32_t n)
{
    out.push_back(static_cast<unsigned char>(n >> 24));
    out.push_back(static_cast<unsigned char>(n >> 16));
    out.push_back(static_cast<unsigned char>(n >> 8));
    out.push_back(static_cast<unsigned char>(n));
}

void PutLittleEndian16(std::vector<unsigned char>& out, size_t n)
{
    out.push_back(static_cast<unsigned char>(n & 0xFF));
    out.push_back(static_cast<unsigned char>((n >> 8) & 0xFF));
}

// A chunk: length, type, data, and the CRC over type and data.
void PutChunk(std::vector<unsigned char>& out, const char* pszType, const std::vector<unsigned char>& data)
{
    PutBigEndian32(out, static_cast<uint32_t>(data.size()));
    std::vector<unsigned char> typed(pszType, pszType + 4);
    typed.insert(typed.end(), data.begin(), data.end());
    out.insert(out.end(), typed.begin(), typed.end());
    PutBigEndian32(out, PngCrc32(typed.data(), typed.size()));
}

// The zlib stream of the raw bytes, deflated into stored blocks only.
std::vector<unsigned char> StoreInZlib(const std::vector<unsigned char>& raw)
{
    std::vector<unsigned char> z(kZlibHeader, kZlibHeader + sizeof(kZlibHeader));
    size_t offset = 0;
    do {
        const size_t cb = raw.size() - offset < kStoredBlockMax ? raw.size() - offset : kStoredBlockMax;
        const bool fLast = offset + cb == raw.size();
        z.push_back(fLast ? 1 : 0); // BFINAL, BTYPE 00: stored
        PutLittleEndian16(z, cb);
        PutLittleEndian16(z, ~cb & 0xFFFF);
        z.insert(z.end(), raw.begin() + static_cast<std::ptrdiff_t>(offset),
                 raw.begin() + static_cast<std::ptrdiff_t>(offset + cb));
        offset += cb;
    } while (offset < raw.size());
    PutBigEndian32(z, ZlibAdler32(raw.data(), raw.size()));
    return z;
}

// The CRC-32 of PNG and zlib: reflected polynomial 0xEDB88320, one entry per byte value.
std::array<uint32_t, 256> MakeCrcTable()
{
    std::array<uint32_t, 256> table = {};
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        for (int k = 0; k < 8; ++k) {
            c = (c & 1) ? 0xEDB88320U ^ (c >> 1) : c >> 1;
        }
        table[n] = c;
    }
    return table;
}

} // namespace

uint32_t PngCrc32(const unsigned char* pb, size_t cb)
{
    static const std::array<uint32_t, 256> table = MakeCrcTable();
    uint32_t crc = 0xFFFFFFFFU;
    for (size_t i = 0; i < cb; ++i) {
        crc = table[(crc ^ pb[i]) & 0xFF] ^ (crc >> 8);
    }
    return crc ^ 0xFFFFFFFFU;
}

uint32_t ZlibAdler32(const unsigned char* pb, size_t cb)
{
    uint32_t a = 1;
    uint32_t b = 0;
    for (size_t i = 0; i < cb; ++i) {
        a = (a + pb[i]) % kAdlerModulus;
        b = (b + a) % kAdlerModulus;
    }
    return (b << 16) | a;
}

std::vector<unsigned char> EncodePng(const unsigned char* pRgb, unsigned cx, unsigned cy)
{
    std::vector<unsigned char> png(kSignature, kSignature + sizeof(kSignature));

    std::vector<unsigned char> header;
    PutBigEndian32(header, cx);
    PutBigEndian32(header, cy);
    header.push_back(8); // bits per sample
    header.push_back(kColourTypeRgb);
    header.push_back(0); // compression: deflate
    header.push_back(0); // filter method 0
    header.push_back(0); // no interlace
    PutChunk(png, "IHDR", header);

    // Every row starts with its filter type; none is used.
    const size_t cbRow = static_cast<size_t>(cx) * 3;
    std::vector<unsigned char> raw;
    raw.reserve((cbRow + 1) * cy);
    for (unsigned y = 0; y < cy; ++y) {
        raw.push_back(kFilterNone);
        const unsigned char* pRow = pRgb + cbRow * y;
        raw.insert(raw.end(), pRow, pRow + cbRow);
    }
    PutChunk(png, "IDAT", StoreInZlib(raw));
    PutChunk(png, "IEND", std::vector<unsigned char>());
    return png;
}
