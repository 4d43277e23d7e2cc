// The headless guide document reader: the fields of a document, documents handed by a test,
// and the missing, malformed and foreign files that answer nothing with a log line naming them.
#include <gtest/gtest.h>

#include "platform/headless/guide_reader.h"
#include "platform/headless/headless.h"
#include "support/harness.h"

namespace qv::test {
namespace {

// Covers a page with two images, a page with none and a chapter without pages. The text is escaped
// once, so reading it must turn a&amp;nl&amp;b into a&nl&b and leave the inner mark as it stands.
constexpr const char* kDocument = R"(<?xml version="1.0"?>
<guide>
  <contents header="Contents"><entry>One</entry><entry>Two &amp; more</entry></contents>
  <chapter header="One">
    <page><text>a&amp;nl&amp;b</text><image source="x.1.png"/><image source="y"/></page>
    <page><text></text></page>
  </chapter>
  <chapter header="Empty"/>
</guide>)";

class GuideReaderTest : public ::testing::Test {
 protected:
  // Taken from the harness's own platform, so that what the reader logs can be found with
  // h.logged.
  pf::headless::HeadlessGuideReader& reader() { return h.hp.guide(); }
  Harness h;
};

TEST_F(GuideReaderTest, ReadsTheContentsAndTheChaptersInDocumentOrder) {
  reader().provide("assets/doc.xml", kDocument);
  const auto doc = reader().read("assets/doc.xml");
  ASSERT_TRUE(doc.has_value());
  EXPECT_EQ(doc->tocHeader, "Contents");
  EXPECT_EQ(doc->tocEntries, (std::vector<std::string>{"One", "Two & more"}));
  ASSERT_EQ(doc->chapters.size(), 2u);
  EXPECT_EQ(doc->chapters[0].header, "One");
  // Asserted, not merely expected: indexing a vector past its end below would be undefined.
  ASSERT_EQ(doc->chapters[0].pages.size(), 2u);
  EXPECT_EQ(doc->chapters[0].pages[0].text, "a&nl&b");
  EXPECT_EQ(doc->chapters[0].pages[0].images, (std::vector<std::string>{"x.1.png", "y"}));
  EXPECT_TRUE(doc->chapters[0].pages[1].images.empty());
  EXPECT_EQ(doc->chapters[1].header, "Empty");
  EXPECT_TRUE(doc->chapters[1].pages.empty());
}

TEST_F(GuideReaderTest, ReadsTheStandInDocumentsFromTheAssets) {
  // Nothing is handed over for this path, so the document has to come from the asset files. Only
  // the header and the presence of chapters are checked, which leaves the wording free to change.
  const auto doc = reader().read("assets/shared/interface/strategy_guide/guide_en.xml");
  ASSERT_TRUE(doc.has_value());
  EXPECT_EQ(doc->tocHeader, "Contents");
  EXPECT_FALSE(doc->chapters.empty());
}

TEST_F(GuideReaderTest, AMissingMalformedOrForeignFileAnswersNothingAndIsNamed) {
  struct Case {
    const char* path;
    const char* text;  // nullptr: no document handed
    const char* logged;
  };
  // The <book/> text is well-formed XML with another root element, so its log line adds the
  // reason. The path that climbs out of the assets gets the same answer as a file that does not
  // exist.
  const Case cases[] = {
      {"assets/none.xml", nullptr, "guide: the document 'assets/none.xml' is missing"},
      {"assets/bad.xml", "<guide><chapter header='x'>",
       "guide: the document 'assets/bad.xml' is malformed"},
      {"assets/other.xml", "<book/>",
       "guide: the document 'assets/other.xml' is malformed (no <guide> element)"},
      {"assets/../../etc/passwd", nullptr,
       "guide: the document 'assets/../../etc/passwd' is missing"},
  };
  // The cases share one harness and its log. Each expected line names its own path, so a line
  // logged for one case cannot satisfy another.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    if (c.text) reader().provide(c.path, c.text);
    EXPECT_FALSE(reader().read(c.path).has_value());
    EXPECT_TRUE(h.logged(c.logged));
  }
}

TEST_F(GuideReaderTest, HiddenFilesLeaveOnlyTheHandedDocuments) {
  // The same path answers a document in the test above; with files hidden it must fail until a
  // text is handed over for it.
  reader().hideFiles(true);
  EXPECT_FALSE(reader().read("assets/shared/interface/strategy_guide/guide_en.xml").has_value());
  reader().provide("assets/shared/interface/strategy_guide/guide_en.xml", kDocument);
  EXPECT_TRUE(reader().read("assets/shared/interface/strategy_guide/guide_en.xml").has_value());
}

}  // namespace
}  // namespace qv::test
