// colours: the bands for values across the decades, the round trip through
// bands for every series value, the options, and the values refused.
#include <gtest/gtest.h>

#include "commands/json_object.h"
#include "standards/e_series.h"
#include "tests/commands/command_run.h"

TEST(ColoursCommand, AcrossTheDecadesInFourFiveAndSixBands) {
  const std::pair<const char*, const char*> rows[] = {
      {"colours 0.1", "brown black silver gold"},
      {"colours 1", "brown black gold gold"},
      {"colours 4.7", "yellow violet gold gold"},
      {"colours 10", "brown black black gold"},
      {"colours 470", "yellow violet brown gold"},
      {"colours 4k7", "yellow violet red gold"},
      {"colours 47k", "yellow violet orange gold"},
      {"colours 470k", "yellow violet yellow gold"},
      {"colours 4M7", "yellow violet green gold"},
      {"colours 47M", "yellow violet blue gold"},
      {"colours 470M", "yellow violet violet gold"},
      {"colours 4.7G", "yellow violet grey gold"},
      {"colours 47G", "yellow violet white gold"},
      {"colours 99G", "white white white gold"},
      {"colours 10m", "brown black pink gold"},  // the lowest that four bands show
      {"colours 0.1 --bands 5", "brown black black pink brown"},
      {"colours 1 --bands 5", "brown black black silver brown"},
      {"colours 10 --bands 5", "brown black black gold brown"},
      {"colours 100 --bands 5", "brown black black black brown"},
      {"colours 1k --bands 5", "brown black black brown brown"},
      {"colours 4.75k", "yellow violet green brown brown"},  // three digits: five bands
      {"colours 10k --bands 5", "brown black black red brown"},
      {"colours 100k --bands 5", "brown black black orange brown"},
      {"colours 1M --bands 5", "brown black black yellow brown"},
      {"colours 10M --bands 5", "brown black black green brown"},
      {"colours 100M --bands 5", "brown black black blue brown"},
      {"colours 1G --bands 5", "brown black black violet brown"},
      {"colours 10G --bands 5", "brown black black grey brown"},
      {"colours 99G --bands 5", "white white black grey brown"},
      {"colours 999G", "white white white white brown"},
      {"colours 100G", "brown black black white brown"},  // beyond two digits: three
      {"colours 0.1 --tempco 50", "brown black black pink brown red"},
      {"colours 4.99k --bands 6", "yellow white white brown brown brown"},  // 100 ppm/K unless asked
      {"colours 99G --bands 6 --tempco 1", "white white black grey brown grey"},
      {"colours 4k7 --bands 3", "yellow violet red"},
  };
  for (const auto& [line, bands] : rows) {
    SCOPED_TRACE(line);
    EXPECT_EQ(MemberText(JsonAnswer(line), "bands"), bands);
  }
}

TEST(ColoursCommand, EverySeriesValueComesBackThroughBands) {
  // Every value of E3 to E192 in every decade that the bands reach (from
  // 10 mΩ for two digits, from 100 mΩ for three, up to 999 GΩ), on the bands
  // chosen for it and on five and six bands where they reach.
  for (const ESeries& series : ESeriesTable()) {
    for (int power = series.digits == 2 ? -2 : -1; power <= 11; ++power) {
      for (std::size_t i = 0; i < series.values.size(); ++i) {
        Decimal value = series.Value(i);
        value.exponent += power;
        for (const char* bands : {"", " --bands 5", " --tempco 10"}) {
          if (power == -2 && *bands != '\0') continue;  // below the 100 mΩ of three digits
          const std::string line = "colours " + value.PlainText() + bands;
          SCOPED_TRACE(line);
          const Json colours = JsonAnswer(line);
          const Json back = JsonAnswer("bands " + MemberText(colours, "bands"));
          ASSERT_EQ(MemberText(back, "ohms"), JsonNumberText(value));
          ASSERT_EQ(MemberText(back, "tolerance_percent"), MemberText(colours, "tolerance_percent"));
          ASSERT_EQ(MemberText(back, "tempco_ppm_per_kelvin"), MemberText(colours, "tempco_ppm_per_kelvin"));
        }
      }
    }
  }
}

TEST(ColoursCommand, ToleranceTempcoAndBandOptions) {
  struct Row {
    const char* line;
    const char* bands;
    const char* tolerance;
  };
  const Row rows[] = {
      {"colours 4k7", "yellow violet red gold", "5"},
      {"colours 10k --tolerance 1", "brown black black red brown", "1"},  // ±2 % and finer: three digits
      {"colours 10k --tolerance 1%", "brown black black red brown", "1"},
      {"colours 10k --tolerance ±0.25%", "brown black black red blue", "0.25"},
      {"colours 10k --tolerance +/-2", "brown black black red red", "2"},
      {"colours 10k --tolerance F", "brown black black red brown", "1"},
      {"colours 10k --tolerance L", "brown black black red grey", "0.01"},
      {"colours 10k --tolerance 10", "brown black orange silver", "10"},
      {"colours 10k --tolerance 20", "brown black orange", "20"},
      {"colours 4k75 --tolerance 5", "yellow violet green brown gold", "5"},
      {"colours 10k --bands 4 --tolerance 1", "brown black orange brown", "1"},
      {"colours 10k --bands 4 --tolerance 20", "brown black orange none", "20"},
      {"colours 10k --bands 5 --tolerance 0.05", "brown black black red orange", "0.05"},
      {"colours 10k --tempco 25ppm/K", "brown black black red brown yellow", "1"},
      {"colours 10k --tempco 15", "brown black black red brown orange", "1"},
      {"colors 4k7", "yellow violet red gold", "5"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.line);
    const Json json = JsonAnswer(row.line);
    EXPECT_EQ(MemberText(json, "command"), "colours");
    EXPECT_EQ(MemberText(json, "bands"), row.bands);
    EXPECT_EQ(MemberText(json, "tolerance_percent"), row.tolerance);
  }
  EXPECT_EQ(RunLine("colours 4k7").output, "yellow violet red gold (4.7 kΩ ±5 %)\n");
  EXPECT_EQ(RunLine("colours 1k --tempco 50", CharacterSet::Other).output,
            "brown black black brown brown red (1 kohm +/-1 %, 50 ppm/K)\n");
}

TEST(ColoursCommand, ValuesTheBandsCannotShowNameTheNearest) {
  const std::pair<const char*, const char*> rows[] = {
      {"colours 4k75 --bands 4", "4.75 kΩ needs 3 digits: four bands show 4.7 kΩ or 4.8 kΩ (five bands show it)"},
      {"colours 4.753k", "4.753 kΩ needs 4 digits: five bands show 4.75 kΩ or 4.76 kΩ"},
      {"colours 99.5G --bands 4", "99.5 GΩ is above the highest value that four bands show, 99 GΩ"},  // 100 GΩ is beyond them
      {"colours 100G --bands 4", "100 GΩ is above the highest value that four bands show, 99 GΩ"},
      {"colours 1T", "1 TΩ is above the highest value that five bands show, 999 GΩ"},
      {"colours 98.5G --bands 4", "98.5 GΩ needs 3 digits: four bands show 98 GΩ or 99 GΩ (five bands show it)"},
      {"colours 1T --bands 5", "1 TΩ is above the highest value that five bands show, 999 GΩ"},
      {"colours 5m", "5 mΩ is below the lowest value that four bands show, 10 mΩ"},
      {"colours 0.05 --bands 5", "50 mΩ is below the lowest value that five bands show, 100 mΩ"},
      {"colours 0", "'0' has no colour bands: a value above zero has"},
      {"colours -4k7", "'-4k7' has no colour bands"},
      {"colours 5V", "'5V' is a voltage, not a resistance"},
      {"colours 4,7k", "write the decimal point as '.', as in '4.7k'"},
      {"colours", "give one value, as 4k7 or 4.7kohm (0 given)"},
      {"colours 4k7 --bands 7", "--bands '7' is not a number of bands: 3, 4, 5 or 6"},
      {"colours 4k7 --tolerance 3", "--tolerance '3' is not a tolerance of the colour code: those are 20 (M), 10 (K), "
                                    "5 (J), 2 (G), 1 (F), 0.5 (D), 0.25 (C), 0.1 (B), 0.05 (W), 0.02 (P) and 0.01 (L)"},
      {"colours 4k7 --tempco 30", "those are 250, 100, 50, 25, 20, 15, 10, 5 and 1 ppm/K"},
      {"colours 4k7 --bands 4 --tempco 50", "--tempco needs six bands"},
      {"colours 4k7 --bands 3 --tolerance 5", "three bands have no tolerance band and are ±20 %"},
      {"colours 4k7 --bands 6 --tolerance 20", "six bands have a tolerance band"},
  };
  for (const auto& [line, problem] : rows) ExpectRefused(line, problem);
}
