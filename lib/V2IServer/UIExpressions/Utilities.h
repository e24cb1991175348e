// Number texts and step tables shared by the value expressions: fixed-point
// and SI-prefixed number texts, text to number with an optional SI prefix,
// and nearest entries of ascending tables (which may start with the sentinel
// -2147483648 for minus infinity).
//
// Stateless; any thread. Text functions write a terminated text and return
// the bytes used including the terminator, or 0 when the buffer was refused.
#ifndef V2ISERVER_UIEXPRESSIONS_UTILITIES_H
#define V2ISERVER_UIEXPRESSIONS_UTILITIES_H

namespace UIExpressions {
namespace Utilities {

// One prefix per power of 1000 from 10^-24 (index 0) to 10^24; index 8 none.
extern const char unit[18];
constexpr unsigned long unit_none = 8;
extern const char infty[4];  // "∞" in UTF-8

// Three significant digits and a prefix; at least 7 bytes.
unsigned long doubleToText(char* buffer, unsigned long length, double value);
// value / 10^decimals with exactly that many decimals; at least 13 bytes
// (12 unsigned). -2147483648 is "-∞", 2147483647 (4294967295) "∞".
unsigned long sintToText(char* buffer, unsigned long length, int value, unsigned long decimals);
unsigned long uintToText(char* buffer, unsigned long length, unsigned value, unsigned long decimals);
// Blanks and tabs ignored, at most length other characters read, one SI
// prefix allowed after the number. A failure sets *status to 0x80000002 and
// returns 0.0; success leaves *status alone.
double textToDouble(const char* text, unsigned long length, unsigned* status);

// The nearest entry (exactly half-way: the lower one); 0 for no table.
unsigned long indexOfSInt(const int* values, unsigned long count, int value);
unsigned long indexOfUInt(const unsigned* values, unsigned long count, unsigned value);
int roundSInt(const int* values, unsigned long count, int value);
unsigned roundUInt(const unsigned* values, unsigned long count, unsigned value);

}  // namespace Utilities
}  // namespace UIExpressions

#endif
