#pragma once
// e^x in single precision from additions, multiplications and an exact scaling by a power of
// two only, so that every machine and the WebAssembly build give the same bits: the library's
// exp differs between platforms in its last bit, and a rule that compares a draw with a
// probability made from it would then copy on one machine and not on another.
namespace zorlan {

// Within two units in the last place of e^x; +infinity above the largest finite result, 0 below
// the smallest subnormal one, NaN for NaN.
float FloatExp(float x);

}  // namespace zorlan
