#include "platform/headless/strings.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace qv::pf::headless {

HeadlessStrings::HeadlessStrings(std::string assets_root, pf::DebugLog& log)
    : root_(std::move(assets_root)), log_(log) {}

bool HeadlessStrings::fail(const std::string& file, const std::string& problem) {
  log_.write("string table " + file + ": " + problem);
  return false;
}

bool HeadlessStrings::load(const std::string& assetPath) {
  const std::string file = root_ + "/" + assetPath + ".json";
  std::ifstream in(file, std::ios::binary);
  if (!in) return fail(file, "cannot be read");
  std::stringstream text;
  text << in.rdbuf();

  nlohmann::json doc;
  try {
    doc = nlohmann::json::parse(text.str());
  } catch (const nlohmann::json::exception& e) {
    return fail(file, e.what());
  }
  if (!doc.is_object()) return fail(file, "not an object of id -> text");

  // A bad entry costs only itself: the rest of the table still loads.
  bool ok = true;
  for (const auto& [id, value] : doc.items()) {
    if (value.is_string()) {
      texts_[id] = value.get<std::string>();
    } else {
      ok = fail(file, "id \"" + id + "\" is not a text");
    }
  }
  return ok;
}

std::string HeadlessStrings::get(const std::string& id) const {
  auto it = texts_.find(id);
  return it == texts_.end() ? id : it->second;
}

}  // namespace qv::pf::headless
