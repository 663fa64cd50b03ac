// How a word is read as a colour of the colour code.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "standards/colour_code.h"

// The English name (grey or gray, violet or purple) or the two-letter code
// of IEC 60062, in any case. "none" stands for a missing band and has no code.
// Examples: "Red" -> Red; "GY" -> Grey; "gray" -> Grey; "purple" -> Violet;
// "none" -> None; "golden" -> nullopt; "" -> nullopt.
std::optional<Colour> ReadColour(std::string_view word);

// Every colour a word can name, in the order a refusal lists them: the
// digits black to white, then gold, silver, pink and none.
std::span<const Colour> ListedColours();

// The words that ReadColour takes, for a refusal: "black, brown, ... pink or
// none (or BK, BN, ... PK; gray, purple)".
std::string ColourWordsText();
