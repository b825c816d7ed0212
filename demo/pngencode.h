// pngencode.h - a small PNG encoder for the demo's screenshot: 8-bit RGB, no filtering, the
// image data in stored (uncompressed) deflate blocks, with the CRC-32 and Adler-32 checksums.
#ifndef PNGENCODE_H
#define PNGENCODE_H

#include <cstddef>
#include <cstdint>
#include <vector>

// The PNG file of an image of cx by cy pixels, pRgb holding cy rows of cx red, green, blue
// bytes, top row first.
std::vector<unsigned char> EncodePng(const unsigned char* pRgb, unsigned cx, unsigned cy);

uint32_t PngCrc32(const unsigned char* pb, size_t cb);
uint32_t ZlibAdler32(const unsigned char* pb, size_t cb);

#endif // PNGENCODE_H
