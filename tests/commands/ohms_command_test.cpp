// ohms: the six pairs of quantities, with prefixes from p to G, and the
// quantities that make no sense.
#include <gtest/gtest.h>

#include "tests/commands/command_run.h"

TEST(OhmsCommand, AllSixPairsWithPrefixesFromPicoToGiga) {
  struct Row {
    const char* line;
    double volts, amperes, ohms, watts;
  };
  const Row rows[] = {
      {"ohms 5V 20mA", 5, 0.02, 250, 0.1},                       // voltage and current
      {"ohms 9V 4k7", 9, 9 / 4700.0, 4700, 81 / 4700.0},         // voltage and resistance
      {"ohms 12V 250mW", 12, 0.25 / 12, 576, 0.25},              // voltage and power
      {"ohms 2uA 1G", 2000, 2e-6, 1e9, 4e-3},                    // current and resistance
      {"ohms 3nA 9pW", 3e-3, 3e-9, 1e6, 9e-12},                  // current and power
      {"ohms 2.5MΩ 10W", 5000, 2e-3, 2.5e6, 10},                 // resistance and power
      {"ohms 250mW 12V", 12, 0.25 / 12, 576, 0.25},              // either order
      {"ohms 1.5kV 3µA", 1500, 3e-6, 5e8, 4.5e-3},
      {"ohms 20mA 4K7", 94, 0.02, 4700, 1.88},
      {"ohms 1.21GW 1.21kA", 1e6, 1210, 1e6 / 1210, 1.21e9},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.line);
    const Json json = JsonAnswer(row.line);
    EXPECT_EQ(MemberText(json, "command"), "ohms");
    for (const auto& [name, expected] : {std::pair{"volts", row.volts}, {"amperes", row.amperes},
                                         {"ohms", row.ohms}, {"watts", row.watts}}) {
      SCOPED_TRACE(name);
      ASSERT_NE(json.Member(name), nullptr);
      EXPECT_DOUBLE_EQ(json.Member(name)->number, expected);
    }
  }
  EXPECT_EQ(MemberText(JsonAnswer("ohms 5V 20mA"), "amperes"), "0.02");  // the shortest text of the double
}

TEST(OhmsCommand, HumanAnswerRoundsToFourDigits) {
  EXPECT_EQ(RunLine("ohms 9V 4k7").output, "voltage 9 V, current 1.915 mA, resistance 4.7 kΩ, power 17.23 mW\n");
  EXPECT_EQ(RunLine("ohms 1uA 1M", CharacterSet::Other).output,
            "voltage 1 V, current 1 uA, resistance 1 Mohm, power 1 uW\n");
}

TEST(OhmsCommand, QuantitiesThatMakeNoSenseAreRefused) {
  const std::pair<const char*, const char*> rows[] = {
      {"ohms 0V 1k", "'0V' is a voltage of zero: Ohm's law here needs two quantities above zero"},
      {"ohms 5V 0", "'0' is a resistance of zero"},  // zero ohms at a voltage
      {"ohms 0mA 1k", "'0mA' is a current of zero"},
      {"ohms 0W 1k", "'0W' is a power of zero"},
      {"ohms -5V 1k", "'-5V' is a negative voltage: Ohm's law here needs two quantities above zero"},
      {"ohms 5V -4k7", "'-4k7' is a negative resistance"},
      {"ohms 5V -20mA", "'-20mA' is a negative current"},
      {"ohms 5V 3V", "'5V' and '3V' are both a voltage: give two different quantities"},
      {"ohms 4k7 1kΩ", "'4k7' and '1kΩ' are both a resistance"},
      {"ohms 5V", "give two quantities, as 5V 20mA or 4k7 250mW (1 given)"},
      {"ohms 5V 20mA 1k", "(3 given)"},
      {"ohms 5F 1k", "'5F' is not a value: 'F' is not an SI prefix"},
      {"ohms 5 V", "'V' is not a value"},
      {"ohms 1e300V 1e300A", "'1e300V' and '1e300A' give a power beyond the range of numbers"},
      {"ohms 1e-300V 1e300A", "give a resistance beyond the range of numbers"},
  };
  for (const auto& [line, problem] : rows) ExpectRefused(line, problem);
}
