#include "platform/headless/strings.h"

#include <fstream>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sstream>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/headless/file_stamp.h"

namespace qv::pf::headless {

HeadlessStrings::HeadlessStrings(std::string assets_root, pf::DebugLog& log)
    : root_(std::move(assets_root)), log_(log) {}

bool HeadlessStrings::fail(const std::string& file, const std::string& problem) {
  log_.write("string table " + file + ": " + problem);
  return false;
}

namespace {

// A table as read once: why nothing loads, or its texts and the ids that hold no text, each in
// the file's order.
struct ParsedTable {
  std::string failure;
  std::vector<std::pair<std::string, std::string>> texts;
  std::vector<std::string> badIds;
};

ParsedTable parseTable(const std::string& text) {
  ParsedTable out;
  nlohmann::json doc;
  try {
    doc = nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& e) {
    out.failure = e.what();
    return out;
  }
  if (!doc.is_object()) {
    out.failure = "not an object of id -> text";
    return out;
  }
  for (const auto& [id, value] : doc.items()) {
    if (value.is_string())
      out.texts.emplace_back(id, value.get<std::string>());
    else
      out.badIds.push_back(id);
  }
  return out;
}

// Every start loads the same tables again; each file is parsed once per process and again only
// when its text changed (its stamp first, its length and hash when the stamp cannot tell).
struct CachedTable {
  FileStamp stamp;
  bool stampHolds = false;
  std::size_t size = 0, hash = 0;
  std::shared_ptr<const ParsedTable> parsed;
};

std::mutex tablesMutex;
std::unordered_map<std::string, CachedTable> tables;

// The table of a readable file, else nullptr.
std::shared_ptr<const ParsedTable> tableOf(const std::string& file) {
  FileStamp now;
  if (regularStamp(file.c_str(), now)) {
    std::lock_guard lock(tablesMutex);
    auto it = tables.find(file);
    if (it != tables.end() && it->second.stampHolds && it->second.stamp == now)
      return it->second.parsed;
  }
  const std::int64_t readAt = readTime();
  std::ifstream in(file, std::ios::binary);
  if (!in) return nullptr;
  std::stringstream read;
  read << in.rdbuf();
  const std::string text = read.str();
  CachedTable entry;
  entry.stampHolds = regularStamp(file.c_str(), entry.stamp) && stampSettled(entry.stamp, readAt) &&
                     entry.stamp.size == static_cast<off_t>(text.size());
  entry.size = text.size();
  entry.hash = std::hash<std::string>{}(text);
  std::lock_guard lock(tablesMutex);
  CachedTable& cached = tables[file];
  if (!cached.parsed || cached.size != entry.size || cached.hash != entry.hash)
    entry.parsed = std::make_shared<const ParsedTable>(parseTable(text));
  else
    entry.parsed = cached.parsed;
  cached = entry;
  return cached.parsed;
}

}  // namespace

bool HeadlessStrings::load(const std::string& assetPath) {
  const std::string file = root_ + "/" + assetPath + ".json";
  const std::shared_ptr<const ParsedTable> table = tableOf(file);
  if (!table) return fail(file, "cannot be read");
  if (!table->failure.empty()) return fail(file, table->failure);
  for (const auto& [id, text] : table->texts) texts_[id] = text;
  // A bad entry costs only itself: the rest of the table still loads.
  for (const auto& id : table->badIds) fail(file, "id \"" + id + "\" is not a text");
  return table->badIds.empty();
}

std::string HeadlessStrings::get(const std::string& id) const {
  auto it = texts_.find(id);
  return it == texts_.end() ? id : it->second;
}

}  // namespace qv::pf::headless
