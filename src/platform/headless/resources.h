// Stand-ins for media resources that a scene object is given at run time: a video or frame
// animation whose object has no length or sequence of its own plays what its resource's
// stand-in says. Each is read once, at its first use; tests may also give one in code.
#pragma once

#include <map>
#include <string>

#include "platform/headless/layout.h"
#include "platform/services.h"

namespace qv::pf::headless {

class HeadlessResources {
 public:
  HeadlessResources(std::string assetsRoot, pf::DebugLog& log);

  // Replaces what the resource's file would say.
  void add(const std::string& resource, ResourceStandIn standIn);
  // The stand-in of `resource`; null when it has none (no file, or one that could not be read).
  const ResourceStandIn* find(const std::string& resource);
  // The seconds a video of `resource` plays; 0 when unknown.
  double videoLength(const std::string& resource);
  // The sequence `name` of an animation resource; null when it has none.
  const FrameSequence* sequence(const std::string& resource, const std::string& name);

 private:
  std::string root_;
  pf::DebugLog& log_;
  std::map<std::string, std::optional<ResourceStandIn>> known_;
};

}  // namespace qv::pf::headless
