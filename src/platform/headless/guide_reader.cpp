/*
 * Turns guide XML into a GuideDocument, taking the text from a document handed in through provide
 * or else from a file under root_. read finds the text and passes it to parseGuide; has makes the
 * same choice of source but does not parse, so it can answer true for a document that read then
 * rejects as malformed.
 */
#include "platform/headless/guide_reader.h"

#include <fstream>
#include <sstream>

#include <pugixml.hpp>

namespace qv::pf::headless {

std::optional<GuideDocument> parseGuide(const std::string& text, std::string& error) {
  pugi::xml_document xml;
  const pugi::xml_parse_result parsed = xml.load_buffer(text.data(), text.size());
  if (!parsed) {
    error = parsed.description();
    return std::nullopt;
  }
  const pugi::xml_node guide = xml.child("guide");
  if (!guide) {
    error = "no <guide> element";
    return std::nullopt;
  }
  GuideDocument doc;
  // Without a contents element this is a null node, which pugixml reads as empty strings and no
  // children, so the header and entries just stay empty.
  const pugi::xml_node contents = guide.child("contents");
  doc.tocHeader = contents.attribute("header").as_string();
  for (const pugi::xml_node entry : contents.children("entry"))
    doc.tocEntries.emplace_back(entry.child_value());
  for (const pugi::xml_node chapter : guide.children("chapter")) {
    GuideChapter c{chapter.attribute("header").as_string(), {}};
    for (const pugi::xml_node page : chapter.children("page")) {
      GuidePage p{page.child("text").child_value(), {}};
      for (const pugi::xml_node image : page.children("image"))
        p.images.emplace_back(image.attribute("source").as_string());
      c.pages.push_back(std::move(p));
    }
    doc.chapters.push_back(std::move(c));
  }
  return doc;
}

bool HeadlessGuideReader::has(const std::string& path) const {
  if (auto it = given_.find(path); it != given_.end() && !it->second.empty()) return true;
  return !hideFiles_ && path.find("..") == std::string::npos &&
         std::ifstream(root_ + "/" + path).is_open();
}

std::optional<GuideDocument> HeadlessGuideReader::read(const std::string& path) {
  // Recorded before the lookup, so paths that turn out missing are in the history too.
  history_.push_back(path);
  std::string text;
  if (auto it = given_.find(path); it != given_.end() && !it->second.empty()) {
    text = it->second;
  } else {
    std::ifstream in;
    if (!hideFiles_ && path.find("..") == std::string::npos) in.open(root_ + "/" + path);
    if (!in.is_open()) {
      log_.write("guide: the document '" + path + "' is missing");
      return std::nullopt;
    }
    std::ostringstream all;
    // An empty file leaves the text empty and is reported as malformed, not missing.
    all << in.rdbuf();
    text = all.str();
  }
  std::string error;
  auto doc = parseGuide(text, error);
  if (!doc) log_.write("guide: the document '" + path + "' is malformed (" + error + ")");
  return doc;
}

}  // namespace qv::pf::headless
