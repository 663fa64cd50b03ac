// The EIA-96 marking of 1 % surface-mount resistors: two digits, 01 to 96,
// name the values of E96 in their order (01 = 100, 02 = 102, ... 68 = 499,
// ... 96 = 976), and a letter after them the multiplier.
//
// The letters (eia96.cpp): Z 0.001, Y or R 0.01, X or S 0.1, A 1, B or H 10,
// C 100, D 1000, E 10^4, F 10^5. R, S and H are the other letters that some
// makers print for Y, X and B.
#pragma once

#include <optional>
#include <span>

// The three significant digits that code 1 to 96 stands for, as a whole
// number (code 1 -> 100, 68 -> 499, 96 -> 976), or nullopt for any other code.
std::optional<int> Eia96Digits(int code);

struct Eia96Letter {
  char letter;  // upper case
  int power;    // the multiplier is 10^power
};
std::span<const Eia96Letter> Eia96Letters();

// The multiplier's power of ten for a letter in either case ('C' -> 2,
// 'r' -> -2), or nullopt for a letter that is not one ('G').
std::optional<int> Eia96MultiplierPower(char letter);
