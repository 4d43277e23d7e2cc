// The headless guide document reader: parses the game's own small guide documents from the
// assets folder, or documents a test hands it.
//
//   <guide>
//     <contents header="Contents"><entry>Chapter 1</entry>...</contents>
//     <chapter header="Chapter 1">
//       <page><text>First&amp;nl&amp;Second</text><image source="shot.01.png"/></page>
//     </chapter>
//   </guide>
#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/guide.h"
#include "platform/services.h"

namespace qv::pf::headless {

class HeadlessGuideReader : public GuideReader {
 public:
  HeadlessGuideReader(std::string assetsRoot, DebugLog& log)
      : root_(std::move(assetsRoot)), log_(log) {}

  std::optional<GuideDocument> read(const std::string& path) override;
  bool has(const std::string& path) const override;

  // Tests: the document's text for `path`, read in place of the file (an empty text removes it
  // again); `hideFiles` makes every path without a handed document missing.
  void provide(const std::string& path, std::string text) { given_[path] = std::move(text); }
  void hideFiles(bool on) { hideFiles_ = on; }
  // Paths asked for, in order.
  const std::vector<std::string>& history() const { return history_; }

 private:
  std::string root_;
  DebugLog& log_;
  std::map<std::string, std::string> given_;
  bool hideFiles_ = false;
  std::vector<std::string> history_;
};

// Parses one document's text; nothing (and `error` set) when it is not a guide document.
std::optional<GuideDocument> parseGuide(const std::string& text, std::string& error);

}  // namespace qv::pf::headless
