// wrapcases.h - the wrap-around step, one row per case: range, value before, step, direction
// and the value after. Data only: the native tests step the value logic with each row, the
// control's tests step a real control with it by messages.
#ifndef WRAPCASES_H
#define WRAPCASES_H

#include <stdint.h>

struct WrapCase {
    int32_t lo, hi, from;
    uint32_t step;
    bool up;
    int32_t expect;
};

const WrapCase kWrapCases[] = {
    // A month range: past either end, by more than the range, by all of it, by a step whose 32
    // bits are all set (4294967295, not -1).
    {1, 12, 12, 1, true, 1},
    {1, 12, 1, 1, false, 12},
    {1, 12, 10, 5, true, 3},
    {1, 12, 1, 13, false, 12},
    {1, 12, 7, 12, true, 7},
    {1, 12, 5, 3, false, 2},
    {1, 12, 5, 0xFFFFFFFFU, true, 8},
    // Small ranges: three values from 0, one crossing zero, a single value.
    {0, 2, 2, 1, true, 0},
    {-5, 5, 4, 3, true, -4},
    {7, 7, 7, 1, true, 7},
    {7, 7, 7, 0xFFFFFFFFU, false, 7},
    // The full range, whose 2^32 values no 32-bit count holds.
    {INT32_MIN, INT32_MAX, INT32_MAX, 1, true, INT32_MIN},
    {INT32_MIN, INT32_MAX, INT32_MIN, 1, false, INT32_MAX},
    {INT32_MIN, INT32_MAX, 0, 0xFFFFFFFFU, true, -1},
    {INT32_MIN, INT32_MAX, 0, 0xFFFFFFFFU, false, 1},
    {INT32_MIN, INT32_MAX, 0, 0x80000000U, true, INT32_MIN},
    {INT32_MIN, INT32_MAX, -1, 0x80000000U, true, INT32_MAX},
    {INT32_MIN, INT32_MAX, 0, 0x80000000U, false, INT32_MIN},
    {INT32_MIN, INT32_MAX, -1, 0x80000000U, false, INT32_MAX},
    {INT32_MIN, INT32_MAX, 5, 0, true, 5},
    {INT32_MIN, INT32_MAX, 12, 0, true, 12},
    // Ranges of more than 2147483647 values, where room and offset leave 32-bit arithmetic.
    {INT32_MIN, 0, 0, 0xFFFFFFFFU, true, -3},
    {0, INT32_MAX, INT32_MAX, 1, true, 0},
    {-1, INT32_MAX, INT32_MAX, 2, true, 0},
    {-2, INT32_MAX, 0, 0xFFFFFFFFU, true, 2147483645},
    {-2, INT32_MAX, 0, 0xFFFFFFFFU, false, 5},
    {INT32_MIN, 1, -5, 0x80000007U, false, -10},
    {-1000, INT32_MAX, INT32_MAX, 0x800001F4U, true, 2147483147},
    // A value beyond the range is held at its bound before it steps. Only the step itself meets
    // such a value: a control clamps before stepping, and meets a typed number beyond the range
    // at its bound without a step.
    {1, 12, 40, 1, true, 1},
    {1, 12, -40, 1, false, 12},
};

#endif // WRAPCASES_H
