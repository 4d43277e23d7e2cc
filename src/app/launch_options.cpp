/*
 * Keeps one table of options, each able to give its value as text and take it back from text.
 * Writing the line, reading it, reporting overrides and merging all walk or search that table, so
 * they agree on names and spelling.
 */
#include "app/launch_options.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <sstream>

namespace qv::app {

namespace {

// Each option as the command line spells it: a flag stands alone, the others take one value,
// which `set` refuses ("") where it is out of its set.
struct Option {
  const char* name;
  bool flag;
  std::function<std::string(const LaunchOptions&)> get;
  // A text option is stored before it is judged, so after a refusal the options may already hold
  // the bad value and are to be dropped. A flag's `set` ignores the text and cannot fail.
  std::function<bool(LaunchOptions&, const std::string&)> set;
};

bool oneOf(const std::string& value, std::initializer_list<const char*> allowed) {
  return std::any_of(allowed.begin(), allowed.end(), [&](const char* a) { return value == a; });
}

const std::vector<Option>& options() {
  // The order here is the order of the written line and of the override messages.
  static const std::vector<Option> list = {
      {"--seed", false, [](const LaunchOptions& o) { return std::to_string(o.seed); },
       [](LaunchOptions& o, const std::string& v) {
         // The whole word must be digits: "12x" stops at the x and is refused, as are "-1" and a
         // number too big for 64 bits.
         const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), o.seed);
         return ec == std::errc() && end == v.data() + v.size();
       }},
      {"--edition", false, [](const LaunchOptions& o) { return o.edition; },
       [](LaunchOptions& o, const std::string& v) {
         o.edition = v;
         return oneOf(v, {"standard", "collectors", "survey"});
       }},
      {"--platform", false, [](const LaunchOptions& o) { return o.platform; },
       [](LaunchOptions& o, const std::string& v) {
         o.platform = v;
         return oneOf(v, {"pc", "ios", "android"});
       }},
      {"--tablet", true, [](const LaunchOptions& o) { return o.tablet ? "on" : "off"; },
       [](LaunchOptions& o, const std::string&) { return o.tablet = true; }},
      {"--wide", true, [](const LaunchOptions& o) { return o.wide ? "on" : "off"; },
       [](LaunchOptions& o, const std::string&) { return o.wide = true; }},
      {"--cheat", true, [](const LaunchOptions& o) { return o.cheat ? "on" : "off"; },
       [](LaunchOptions& o, const std::string&) { return o.cheat = true; }},
  };
  return list;
}

const Option* find(const std::string& name) {
  for (const auto& o : options())
    if (name == o.name) return &o;
  return nullptr;
}

bool named(const std::vector<std::string>& names, const char* name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// How an option reads in a message: the name with its value, or a flag's name with "on"/"off".
std::string shown(const Option& o, const LaunchOptions& from) {
  return std::string(o.name) + " " + o.get(from);
}

}  // namespace

std::string optionsLine(const LaunchOptions& o) {
  std::string out = kOptionsLineStart;
  for (const auto& option : options()) {
    // Valued options are written even at their defaults. A flag that is off is left out, which
    // reads back as off because the reader starts from the defaults.
    if (!option.flag)
      out += std::string(" ") + option.name + " " + option.get(o);
    else if (option.get(o) == "on")
      out += std::string(" ") + option.name;
  }
  return out;
}

std::optional<LaunchOptions> readOptionsLine(const std::string& line, std::string& error) {
  std::istringstream in(line);
  std::string word;
  // `error` is left untouched here, so a caller that passed it in empty can tell an ordinary line
  // from an options line that cannot be read.
  if (!(in >> word) || word != kOptionsLineStart) return std::nullopt;
  LaunchOptions out;
  std::vector<std::string> seen;
  while (in >> word) {
    const Option* o = find(word);
    if (!o) {
      error = "unknown option " + word;
      return std::nullopt;
    }
    if (named(seen, o->name)) {
      error = word + " given twice";
      return std::nullopt;
    }
    seen.push_back(word);
    std::string value;
    // A flag takes no word after it, so "--tablet on" fails at "on" as an unknown option. A valued
    // option takes the next word whatever it is: "--seed --wide" fails with "--seed cannot be
    // --wide".
    if (!o->flag && !(in >> value)) {
      error = word + " needs a value";
      return std::nullopt;
    }
    if (!o->set(out, value)) {
      error = word + " cannot be " + value;
      return std::nullopt;
    }
  }
  return out;
}

std::vector<std::string> overridden(const LaunchOptions& script, const LaunchOptions& given,
                                    const std::vector<std::string>& names) {
  std::vector<std::string> out;
  // Values are compared as text, and a named option equal to the script's gives no line. With
  // `--wide` named and absent from the script, the message sets "--wide on" against "--wide off".
  for (const auto& o : options())
    if (named(names, o.name) && o.get(script) != o.get(given))
      out.push_back("script: " + shown(o, given) + " from the command line, not the transcript's " +
                    shown(o, script));
  return out;
}

LaunchOptions merged(const LaunchOptions& script, const LaunchOptions& given,
                     const std::vector<std::string>& names) {
  LaunchOptions out = script;
  for (const auto& o : options())
    if (named(names, o.name)) {
      const std::string value = o.get(given);
      if (o.flag) {
        // Setting a flag turns it on whatever the text says, so "off" must not reach `set`.
        if (value == "on") o.set(out, value);
      } else {
        o.set(out, value);
      }
    }
  return out;
}

}  // namespace qv::app
