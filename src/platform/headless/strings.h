// String tables read from the JSON stand-ins under assets/ (a flat object: id -> text).
#pragma once

#include <string>
#include <unordered_map>

#include "platform/services.h"
#include "platform/strings.h"

namespace qv::pf::headless {

class HeadlessStrings : public pf::StringTables {
 public:
  HeadlessStrings(std::string assets_root, pf::DebugLog& log);

  bool load(const std::string& assetPath) override;
  bool has(const std::string& id) const override { return texts_.count(id) != 0; }
  std::string get(const std::string& id) const override;

 private:
  bool fail(const std::string& file, const std::string& problem);

  std::string root_;
  pf::DebugLog& log_;
  std::unordered_map<std::string, std::string> texts_;
};

}  // namespace qv::pf::headless
