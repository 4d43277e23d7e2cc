// A transcript's options line: written and read back, the lines the console cannot read, and the
// command line's options standing over the transcript's, each one that differs said.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/launch_options.h"

namespace qv::app {
namespace {

// Each case goes out through optionsLine and back through readOptionsLine, and the second writing
// must equal the first, so values and flags are compared without a field-by-field list.
TEST(OptionsLine, ReadsBackWhatItWrites) {
  const LaunchOptions cases[] = {
      {},
      {.seed = 31337, .edition = "collectors", .platform = "android", .tablet = true},
      {.seed = 0, .edition = "survey", .platform = "ios", .wide = true, .cheat = true},
  };
  for (const auto& o : cases) {
    const std::string line = optionsLine(o);
    SCOPED_TRACE(line);
    std::string error;
    const auto read = readOptionsLine(line, error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(optionsLine(*read), line);
    // Compared directly as well, because a flag lost by the writer would be missing from both
    // lines and they would still match.
    EXPECT_EQ(read->tablet, o.tablet);
    EXPECT_EQ(read->cheat, o.cheat);
  }
  // Defaults are written out for the three valued options, while a flag that is off leaves no
  // trace in the line.
  EXPECT_EQ(optionsLine({}), "#options --seed 1 --edition standard --platform pc");
}

struct Unread {
  const char* line;
  const char* error;  // "" for a line that is no options line
};

TEST(OptionsLine, NamesWhatItCannotRead) {
  const Unread cases[] = {
      {"tick 1", ""},
      {"# a comment", ""},
      {"#options --seed", "--seed needs a value"},
      {"#options --seed -3", "--seed cannot be -3"},
      {"#options --seed 1e3", "--seed cannot be 1e3"},
      {"#options --seed 99999999999999999999", "--seed cannot be 99999999999999999999"},
      {"#options --edition deluxe", "--edition cannot be deluxe"},
      {"#options --platform amiga", "--platform cannot be amiga"},
      {"#options --speed 2", "unknown option --speed"},
      {"#options --cheat --cheat", "--cheat given twice"},
  };
  for (const auto& c : cases) {
    // A fresh string for each row, so the "" rows prove that the reader reported nothing.
    std::string error;
    EXPECT_FALSE(readOptionsLine(c.line, error)) << c.line;
    EXPECT_EQ(error, c.error) << c.line;
  }
}

struct Override {
  const char* what;
  LaunchOptions given;
  // The options actually typed. `given` holds defaults for the rest, so without this list an
  // untyped seed of 1 would replace the transcript's 7.
  std::vector<std::string> named;
  LaunchOptions played;
  std::vector<std::string> said;
};

TEST(OptionsLine, TheCommandLineStandsAndSaysWhereItDiffers) {
  const LaunchOptions script{.seed = 7, .edition = "collectors", .platform = "pc", .cheat = true};
  const Override cases[] = {
      {"nothing named", {}, {}, script, {}},
      {"a seed and an edition",
       {.seed = 9, .edition = "standard"},
       {"--seed", "--edition"},
       {.seed = 9, .edition = "standard", .platform = "pc", .cheat = true},
       {"script: --seed 9 from the command line, not the transcript's --seed 7",
        "script: --edition standard from the command line, not the transcript's --edition "
        "collectors"}},
      {"the same seed named again", {.seed = 7}, {"--seed"}, script, {}},
      {"a flag the transcript lacks",
       {.wide = true},
       {"--wide"},
       {.seed = 7, .edition = "collectors", .platform = "pc", .wide = true, .cheat = true},
       {"script: --wide on from the command line, not the transcript's --wide off"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Compared in written form, which covers the options left to the transcript too: the --seed
    // and --edition row must keep the script's cheat flag.
    EXPECT_EQ(optionsLine(merged(script, c.given, c.named)), optionsLine(c.played));
    // Only a named option whose value differs is said, so naming seed 7 over a transcript with
    // seed 7 gives an empty list.
    EXPECT_EQ(overridden(script, c.given, c.named), c.said);
  }
}

}  // namespace
}  // namespace qv::app
