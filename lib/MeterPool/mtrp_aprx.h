// Fast single-precision logarithm and power approximations of the meter code.
// They work on the float's exponent and mantissa directly and stay within a
// few parts in a million of the exact value over the meter range; the power
// functions form whole powers of ten by integer multiplication, valid while the
// whole part is at most 9.
#ifndef METERPOOL_MTRP_APRX_H
#define METERPOOL_MTRP_APRX_H

float mtrp_aprx_ln(float x);
float mtrp_aprx_log10(float x);
float mtrp_aprx_pow10(float x);
float mtrp_aprx_pow(float x, float y);
float mtrp_aprx_exp(float x);

#endif
