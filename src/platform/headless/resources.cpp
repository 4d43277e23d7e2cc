#include "platform/headless/resources.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace qv::pf::headless {

HeadlessResources::HeadlessResources(std::string assetsRoot, pf::DebugLog& log)
    : root_(std::move(assetsRoot)), log_(log) {}

void HeadlessResources::add(const std::string& resource, ResourceStandIn standIn) {
  known_[resource] = std::move(standIn);
}

const ResourceStandIn* HeadlessResources::find(const std::string& resource) {
  if (resource.empty()) return nullptr;
  auto it = known_.find(resource);
  if (it == known_.end()) {
    // Stays empty when the file is missing or unreadable, and is stored all the same, so a failure
    // is not tried again.
    std::optional<ResourceStandIn> got;
    const std::string file = root_ + "/" + resource + ".json";
    std::error_code ec;
    if (std::filesystem::is_regular_file(file, ec)) {
      std::ifstream in(file, std::ios::binary);
      std::ostringstream text;
      text << in.rdbuf();
      ResourceStandIn s;
      if (readResourceStandIn(text.str(), file, s, log_)) got = std::move(s);
    }
    it = known_.emplace(resource, std::move(got)).first;
  }
  // Points into the map, whose entries never move; a later `add` of the same resource changes what
  // it points to.
  return it->second ? &*it->second : nullptr;
}

double HeadlessResources::videoLength(const std::string& resource) {
  const ResourceStandIn* s = find(resource);
  return s ? s->length : 0;
}

const FrameSequence* HeadlessResources::sequence(const std::string& resource,
                                                 const std::string& name) {
  if (const ResourceStandIn* s = find(resource))
    for (const auto& [seq, fs] : s->sequences)
      if (seq == name) return &fs;
  return nullptr;
}

}  // namespace qv::pf::headless
