// The guide document reader: the strategy guide's walkthrough, one document per language, as the
// contents and the chapters of pages that the guide widget turns into numbered pages.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace qv::pf {

struct GuidePage {
  std::string text;                 // bulleted entries separated by "&nl&"
  std::vector<std::string> images;  // source file names, each with its extension
};

struct GuideChapter {
  std::string header;
  std::vector<GuidePage> pages;
};

struct GuideDocument {
  std::string tocHeader;
  std::vector<std::string> tocEntries;
  std::vector<GuideChapter> chapters;
};

class GuideReader {
 public:
  virtual ~GuideReader() = default;
  // The document at the asset path ("assets/.../guide_en.xml"); nothing, with a log line that
  // names the file, when it is missing or malformed.
  virtual std::optional<GuideDocument> read(const std::string& path) = 0;
  // Whether a document lies at the asset path, read or not; asks quietly, for a caller that falls
  // back to another document where this one is not there.
  virtual bool has(const std::string& path) const = 0;
};

}  // namespace qv::pf
