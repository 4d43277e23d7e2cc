// The console examples of the README and of the console's page of examples, each run as written
// on a fresh data folder: none may be answered with an `error:` line, and the answers the text
// describes must be the game's.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/console.h"
#include "support/harness.h"

namespace qv {
namespace {

struct Example {
  std::string before;  // the document's text since the previous example
  std::vector<std::string> lines;
};

// Every fenced block without a language: the console examples.
std::vector<Example> consoleExamples(const std::string& document) {
  std::ifstream in(std::string(QV_ASSETS_DIR) + "/" + document);
  std::vector<Example> out;
  std::string text;
  bool inside = false, console = false;
  for (std::string line; std::getline(in, line);) {
    if (line.starts_with("```")) {
      if (!inside) {
        console = line == "```";
        if (console) out.push_back({text, {}});
      }
      inside = !inside;
      text.clear();
      continue;
    }
    if (inside && console)
      out.back().lines.push_back(line);
    else if (!inside)
      text += line + "\n";
  }
  return out;
}

bool mentions(const std::string& text, const char* what) {
  return text.find(what) != std::string::npos;
}

struct Document {
  const char* path;
  std::size_t examples;  // at least: a document that lost its examples would pass unread
};

class Readme : public ::testing::TestWithParam<Document> {};

TEST_P(Readme, EveryConsoleExampleRunsAsWrittenOnAFreshFolder) {
  const auto examples = consoleExamples(GetParam().path);
  ASSERT_GE(examples.size(), GetParam().examples);
  std::unique_ptr<test::TempDir> dir;
  std::unique_ptr<test::Harness> h;
  bool collectors = false;
  for (const auto& e : examples) {
    const std::string first = e.lines.empty() ? "" : e.lines.front();
    SCOPED_TRACE(first);
    // A first launch's name goes on from the intro before it; everything else starts afresh.
    if (!first.starts_with("type ") || !h) {
      // The collector's edition holds from where the text brings it in to the next edition.
      if (mentions(e.before, "`--edition collectors`")) collectors = true;
      test::HarnessOptions o;
      h.reset();
      dir = std::make_unique<test::TempDir>();
      o.data_dir = dir->path();
      o.build.cheat = mentions(e.before, "--cheat");
      o.build.collectors = collectors;
      if (mentions(e.before, "On a phone")) o.build.platform = "android";
      h = std::make_unique<test::Harness>(o);
      h->game.launch();
    }
    std::ostringstream out;
    app::Console console(h->game, out);
    for (const auto& line : e.lines) console.execute(line);
    std::istringstream answers(out.str());
    for (std::string line; std::getline(answers, line);)
      EXPECT_FALSE(line.starts_with("error:")) << line << "\n" << out.str();
    // What the text says the last answer shows.
    if (mentions(e.before, "the saved board then holds its column")) {
      EXPECT_EQ(out.str().find("[\n  0,\n  0"), std::string::npos) << out.str();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Documents, Readme,
                         ::testing::Values(Document{"README.md", 1},
                                           Document{"src/app/CONSOLE.md", 10}),
                         [](const auto& info) {
                           return info.index == 0 ? std::string("Readme")
                                                  : std::string("ConsoleExamples");
                         });

}  // namespace
}  // namespace qv
