// arrowscale.cpp - above 96 DPI an arrow is its bitmap enlarged by a whole factor, so every
// bitmap pixel becomes a square block, centred on the face.
#include "arrowops.h"

void PlaceScaledGlyph(const RECT* prcButton, int cxBitmap, int cyBitmap, GLYPHPLACE* pPlace)
{
    const int w = prcButton->right - prcButton->left;
    const int h = prcButton->bottom - prcButton->top;
    // The last column is background in every bitmap. A face too short for the whole arrow
    // gets its triangle, as at 96 DPI.
    const int cxGlyph = cxBitmap - 1;
    int cyGlyph = cyBitmap;
    pPlace->ySource = 0;
    if (h - 2 * kArrowFaceBorder < cyBitmap) {
        cyGlyph = cyBitmap - kArrowStemRows;
        pPlace->ySource = prcButton->top != 0 ? kArrowTriangleStartRow : 0;
    }
    pPlace->cxSource = cxGlyph;
    pPlace->cySource = cyGlyph;
    const int nByWidth = cxGlyph > 0 ? (w - 2 * kArrowFaceBorder) / cxGlyph : 1;
    const int nByHeight = cyGlyph > 0 ? (h - 2 * kArrowFaceBorder) / cyGlyph : 1;
    int nFactor = nByWidth < nByHeight ? nByWidth : nByHeight;
    if (nFactor < 1) {
        nFactor = 1;
    }
    pPlace->cx = cxGlyph * nFactor;
    pPlace->cy = cyGlyph * nFactor;
    pPlace->x = prcButton->left + (w - pPlace->cx) / 2;
    pPlace->y = prcButton->top + (h - pPlace->cy) / 2;
}
