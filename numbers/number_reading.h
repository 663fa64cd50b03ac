// How text is read as a number: blanks skipped, sign, digits, one point,
// exponent letter, radix forms, type characters, 18 significant digits, and
// the product rounded to a 64-bit significand and then to double precision.
//
// The rules. ReadNumber reads a radix form by rule 2 and any other number by
// rules 3 and 5 to 7; the type character of rule 4 comes last for both, since
// whether "%" or "&" fits depends on the value.
//  1. Blanks (space, tab, line feed, carriage return) are skipped before the
//     sign, between the sign and the digits, between digits, around the point
//     and around the exponent letter and its sign: " 5 6" -> 56, "1 E 3" -> 1000.
//  2. Radix forms start with "&" and skip no blanks from there on: "&H" with
//     hexadecimal digits, "&O" or "&" alone with octal digits, an optional sign
//     between the prefix and the digits. A value that fits 16 bits is a signed
//     16-bit value, otherwise a signed 32-bit one; the sign applies after that:
//     "&HFFFF" -> -1, "&H10000" -> 65536, "&H-FFFF" -> 1, "&17" -> 15, "&H" -> 0.
//     More than 32 bits of value is Overflow.
//  3. Otherwise: sign, digits with at most one point (a second point ends the
//     number), then "E" or "D" in either case, a sign and digits; the letter
//     without digits is the exponent 0: "5E" -> 5, "E5" -> 0, "1.2.3" -> 1.2.
//  4. One type character may follow (blanks between allowed for the decimal
//     form): "!" and "#" always; "%" after a number of digits only (no point,
//     no exponent) in the signed 16-bit range, "&" likewise for 32 bits. Any
//     other "%" or "&" after a number is TypeMismatch: "5%" -> 5, "5.0%" and
//     "32768%" -> TypeMismatch (the character still counts in `length`).
//  5. Leading zeros are passed over; the next 18 significant digits form a
//     whole number M of exactly 18 digits, filled with zeros on the right;
//     later digits are ignored, not rounded. The value M × 10^k is formed
//     exactly, rounded once to a 64-bit significand (nearest, ties to even),
//     and that rounded to double precision; the sign is applied last, so
//     "-0" gives -0. "1.0000000000000001111" reads as 1.00000000000000011,
//     below the midpoint between 1 and the next double, so as 1. The two
//     roundings can differ from one correct rounding: "37932.7264617820656"
//     lies just above a midpoint between doubles, closer than half a 64-bit
//     step, so it first becomes the midpoint and then goes to the even side,
//     below: 37932.72646178206, where one rounding gives 37932.72646178207.
//  6. No digits at all ("", blanks, "-", ".", "abc") gives 0, never -0.
//  7. A double magnitude at or above the largest double (about
//     1.7976931348623157e308) is Overflow; a tiny magnitude becomes subnormal
//     or 0 without any error. Overflow wins over TypeMismatch.
#pragma once

#include <cstddef>
#include <string_view>

// The blanks of rule 1: space, tab, line feed and carriage return. Answers
// pass over the same ones around a number or a text.
// Examples: IsBlank('\t') -> true; IsBlank('\v') -> false.
bool IsBlank(char c);

enum class NumberError { None, Overflow, TypeMismatch };

struct NumberReading {
  double value = 0;        // 0 on Overflow; the number read on TypeMismatch
  std::size_t length = 0;  // characters taken: the number, its type character and the blanks inside it
  NumberError error = NumberError::None;
};

// Reads the number at the start of `text`; whatever follows it is not looked at.
// `length` ends after the last character that belongs to the number, so blanks
// after it are not counted (" 12 " -> length 3), and is 0 when nothing at all
// could start a number ("abc").
// Examples: "12abc" -> 12 (length 2); " 5 6" -> 56; "&HFFFF" -> -1; "abc" -> 0;
// "1D309" -> Overflow; "5.0%" -> TypeMismatch.
NumberReading ReadNumber(std::string_view text);

// The program's own name for the same reading, used on joined number texts:
// the start of the text read by exactly the rules above, the rest ignored.
// Examples: " 5 6" -> 56; " 1E+07 5" -> 1e75; " 1E+38 9" -> Overflow;
// "12abc" -> 12.
NumberReading TextToNumber(std::string_view text);
