// The strategy guide: which document is read, how the contents link to the flat page list, the
// page turns, the pages' text and images, the saved page, the image window, the widget protocol
// (attached only while shown) and presses faster than the panel fades.
#include <map>

#include "interface/overlay_fixture.h"
#include "platform/headless/guide_reader.h"

namespace qv::test {
namespace {

// Base name of the documents; provide() appends a language suffix, which may be empty, and ".xml".
constexpr const char* kBase = "assets/shared/interface/strategy_guide/guide";
constexpr const char* kFolder = "assets/shared/interface/strategy_guide/screens/";
constexpr const char* kCount = "txt_int_strategy_guide_count";
constexpr const char* kTitle = "txt_int_strategy_guide_title";
constexpr const char* kPageText = "txt_int_strategy_guide_page";

struct PageSpec {
  std::string text;
  std::vector<std::string> images;
};
struct ChapterSpec {
  std::string header;
  std::vector<PageSpec> pages;
};

// Escapes the ampersand alone, which the page texts need for their "&nl&" line marks: "one&nl&two"
// is written as "one&amp;nl&amp;two" and reads back unchanged. Other XML special characters are
// not handled, so test texts have to do without them.
std::string escape(const std::string& s) {
  std::string out;
  for (char c : s) out += c == '&' ? std::string("&amp;") : std::string(1, c);
  return out;
}

// Only page texts pass through escape(); headers, entries and image names go in as given. The
// entries are independent of the chapters, so a test can list one without a chapter or leave a
// chapter unlisted.
std::string document(const std::string& header, const std::vector<std::string>& entries,
                     const std::vector<ChapterSpec>& chapters) {
  std::string xml = "<guide><contents header=\"" + header + "\">";
  for (const auto& e : entries) xml += "<entry>" + e + "</entry>";
  xml += "</contents>";
  for (const auto& c : chapters) {
    xml += "<chapter header=\"" + c.header + "\">";
    for (const auto& p : c.pages) {
      xml += "<page><text>" + escape(p.text) + "</text>";
      for (const auto& i : p.images) xml += "<image source=\"" + i + "\"/>";
      xml += "</page>";
    }
    xml += "</chapter>";
  }
  return xml + "</guide>";
}

// n chapters "Chapter k" of one page "page k" each, listed in the contents.
std::string pagesDocument(int n) {
  // With one page to a chapter, chapter k is also page k of the flat list, which lets the tests
  // use one number for both.
  std::vector<std::string> entries;
  std::vector<ChapterSpec> chapters;
  for (int k = 1; k <= n; ++k) {
    entries.push_back("Chapter " + std::to_string(k));
    chapters.push_back({"Chapter " + std::to_string(k), {{"page " + std::to_string(k), {}}}});
  }
  return document("Contents", entries, chapters);
}

// Drives the guide against documents made up by each test. Pages are numbered through the whole
// guide from 1; -1 stands for the contents and 0 for the empty page, and these are the values
// saved in the profile. The counter shows the number plus one, and nothing on the contents.
class StrategyGuideTest : public OverlayTest {
 protected:
  explicit StrategyGuideTest(HarnessOptions o = {}) : OverlayTest(std::move(o)) {}
  void SetUp() override {
    OverlayTest::SetUp();
    // The language is fixed to "fr", so the "_fr" document is the first one tried.
    port->set("ios_lang", rt::fn("port.ios_lang", [](const rt::Args&) { return rt::Value("fr"); }));
    // With the real files hidden, a document is present only if the test provides it.
    reader().hideFiles(true);
    // The window widget is needed for the enlarged image, which hangs under int_window_hub.
    add("InterfaceWidget_Window");
    add("InterfaceWidget_StrategyGuide");
  }
  pf::headless::HeadlessGuideReader& reader() { return h.hp.guide(); }
  void provide(const std::string& suffix, const std::string& xml) {
    reader().provide(kBase + suffix + ".xml", xml);
  }
  // Without an argument the page is nil and the guide opens on the saved page; a number overrides
  // that. The 0.7 s let the opening fade finish, after which the guide takes input.
  void open(rt::Value page = {}) {
    call("interface", "StrategyGuideShow", {std::move(page)});
    tick(0.7);
  }
  // Calls the button's handler directly, so a press goes through whatever the pointer or the
  // panels' input flags are doing. The test of fast presses depends on this.
  void press(const char* button) {
    call("int_strategy_guide", std::string("Button") + button + "MouseDown");
  }
  // The panel on screen: the one fully shown.
  std::string panel() {
    // Names are appended, not assigned: two panels fully shown at once would give "tocpage" and
    // fail the comparison. A panel in the middle of a fade has an opacity below 1 and does not
    // count, so callers wait out the fade first.
    std::string shown;
    for (const char* p : {"toc", "page", "empty"}) {
      const auto& props = this->props(std::string("obj_int_strategy_guide_") + p);
      if (props.active && props.visible && props.opacity == 1) shown += p;
    }
    return shown.empty() ? "none" : shown;
  }
  std::string count() { return props(kCount).text; }
  rt::Value savedPage() { return h.pf.profiles.record()->get("strategy_guide_page"); }
  // Runs the entry's own handler from the scene, without checking that the contents are on screen.
  // The 0.5 s cover the change of panel.
  void chooseEntry(int i) {
    dispatch([&] {
      h.rt.runHandler(scene().handler("obj_int_strategy_guide_toc_chapter_" + std::to_string(i),
                                      pf::PointerEvent::Down));
    });
    tick(0.5);
  }
  // The scene brings four contents entries of its own, so creation starts at 5. Each needs the
  // group and, inside it, the text.
  void entryObjects(int upTo) {
    for (int i = 5; i <= upTo; ++i) {
      const std::string entry = "obj_int_strategy_guide_toc_chapter_" + std::to_string(i);
      scene().create(entry, pf::ObjKind::Group, "obj_int_strategy_guide_toc");
      scene().create("txt_int_strategy_guide_toc_chapter_" + std::to_string(i), pf::ObjKind::Text,
                     entry);
    }
  }
};

TEST_F(StrategyGuideTest, TheDocumentOfTheLanguageIsReadElseEnglishElseTheBareOne) {
  struct Case {
    std::vector<const char*> present;
    const char* read;  // the contents header of the document read; "" for none
  };
  const Case cases[] = {
      {{"_fr", "_en", ""}, "FR"}, {{"_en", ""}, "EN"}, {{""}, "BARE"}, {{"_fr"}, "FR"}, {{}, ""},
  };
  const std::map<std::string, std::string> headers{{"_fr", "FR"}, {"_en", "EN"}, {"", "BARE"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.read);
    // Reopening does not read a document again, so each case sets the widgets up anew before it
    // opens the guide.
    SetUp();
    // Empty text makes a document count as missing. Clearing all three first removes what the
    // previous case provided; the loop below then fills in those that are present.
    for (const auto& [suffix, header] : headers) provide(suffix, "");
    for (const char* suffix : c.present)
      provide(suffix, document(headers.at(suffix), {}, {{"A", {{"a1", {}}}}}));
    open();
    EXPECT_EQ(props(kTitle).text, c.read);
    EXPECT_EQ(panel(), "toc");
    // The remaining checks are for the case in which nothing was found, where the expected header
    // is empty.
    if (*c.read) continue;
    // Nothing could be read: empty contents, and the page turns stay there.
    EXPECT_TRUE(h.logged("int_strategy_guide: no guide document could be read for '" +
                         std::string(kBase) + "'; the guide opens on empty contents"));
    for (const char* button : {"Next", "Prev"}) {
      press(button);
      tick(0.5);
      EXPECT_EQ(panel(), "toc");
      EXPECT_EQ(savedPage(), rt::Value(-1));
    }
  }
}

// A language without its own guide is a fallback, logged as one, with no missing document; only
// the last document of the chain is missing as a fault.
TEST_F(StrategyGuideTest, ALanguageWithoutAGuideFallsBackWithoutAMissingDocument) {
  const std::string fr = std::string(kBase) + "_fr.xml", en = std::string(kBase) + "_en.xml",
                    bare = std::string(kBase) + ".xml";
  // The expected lines follow the chain _fr, _en, bare name. Each step down logs one fallback; the
  // "is missing" line comes only when the bare document fails too, so the empty case gives two
  // fallbacks and one missing document.
  struct Case {
    std::vector<const char*> present;
    std::vector<std::string> lines;  // the log's lines on the documents, in order
  };
  const Case cases[] = {
      {{"_en"},
       {"int_strategy_guide: no guide document '" + fr + "'; the guide falls back to '" + en +
        "'"}},
      {{""},
       {"int_strategy_guide: no guide document '" + fr + "'; the guide falls back to '" + en + "'",
        "int_strategy_guide: no guide document '" + en + "'; the guide falls back to '" + bare +
            "'"}},
      {{},
       {"int_strategy_guide: no guide document '" + fr + "'; the guide falls back to '" + en + "'",
        "int_strategy_guide: no guide document '" + en + "'; the guide falls back to '" + bare +
            "'",
        "guide: the document '" + bare + "' is missing"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lines.size());
    SetUp();
    for (const char* suffix : {"_fr", "_en", ""}) provide(suffix, "");
    for (const char* suffix : c.present)
      provide(suffix, document("FOUND", {}, {{"A", {{"a1", {}}}}}));
    // Taken after SetUp(), so that lines logged by the set-up and by earlier cases are not
    // compared.
    const std::size_t from = h.log().size();
    open();
    std::vector<std::string> lines;
    // "guide: " matches both the widget's prefix and the reader's own. The summary line containing
    // "could be read" is left out, as the test above checks it.
    for (std::size_t i = from; i < h.log().size(); ++i)
      if (h.log()[i].find("guide: ") != std::string::npos &&
          h.log()[i].find("document") != std::string::npos &&
          h.log()[i].find("could be read") == std::string::npos)
        lines.push_back(h.log()[i]);
    EXPECT_EQ(lines, c.lines);
    EXPECT_EQ(props(kTitle).text, c.present.empty() ? "" : "FOUND");
  }
}

TEST_F(StrategyGuideTest, ContentsEntriesLinkToTheFirstPageOfTheFirstMatchingChapter) {
  // Entries: A, B, B again, C (a chapter without pages), E (the last chapter, without pages),
  // X (no chapter). B's link moves to the later chapter of the same header.
  provide("_fr", document("Contents", {"A", "B", "B", "C", "E", "X"},
                          {{"A", {{"a1", {}}, {"a2", {}}}},
                           {"B", {{"b1", {}}}},
                           {"C", {}},
                           {"D", {{"d1", {}}}},
                           {"B", {{"b2", {}}}},
                           {"E", {}}}));
  // The contents list six entries, and the scene has objects for four.
  entryObjects(6);
  struct Case {
    int entry;
    const char* panel;
    const char* count;
    rt::Value saved;
    const char* text;
  };
  // The flat list is a1 = 1, a2 = 2, b1 = 3, d1 = 4, b2 = 5. The first B entry leads to b2, page
  // 5, counter "6", and the repeated one is left without a link, so it opens the empty page like
  // X. C has no pages and leads to the page that would follow it, d1. The text is not checked for
  // the empty page, hence nullptr.
  const Case cases[] = {
      {1, "page", "2", 1, "- a1"}, {2, "page", "6", 5, "- b2"},   {3, "empty", "1", 0, nullptr},
      {4, "page", "5", 4, "- d1"}, {6, "empty", "1", 0, nullptr},
  };
  open();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry);
    // Back to the contents before each choice; in the first round the guide is there already.
    press("TOC");
    tick(0.5);
    chooseEntry(c.entry);
    EXPECT_EQ(panel(), c.panel);
    EXPECT_EQ(count(), c.count);
    EXPECT_EQ(savedPage(), c.saved);
    if (c.text) {
      EXPECT_EQ(props(kPageText).text, c.text);
    }
  }
  // E links past the last page: choosing it changes nothing on screen.
  press("TOC");
  tick(0.5);
  // Entry 1 is chosen first so that page 1 is on screen and an unchanged state can be told from
  // the contents. E comes after all five pages, so its link is 6, which is beyond the list.
  chooseEntry(1);
  chooseEntry(5);
  EXPECT_EQ(panel(), "page");
  EXPECT_EQ(count(), "2");
  EXPECT_EQ(savedPage(), rt::Value(1));
}

TEST_F(StrategyGuideTest, TheEmptyPageReopensAndLeadsToTheContents) {
  provide("_fr", document("Contents", {"X"}, {{"A", {{"a1", {}}}}}));
  open();
  // X has no chapter, so this saves page 0. Hiding and reopening then shows that 0 is kept as a
  // page of its own and not taken for "no page saved".
  chooseEntry(1);
  call("int_strategy_guide", "Hide");
  tick(0.7);
  open();
  EXPECT_EQ(panel(), "empty");
  EXPECT_EQ(count(), "1");
  for (const char* button : {"Next", "Prev"}) {
    press(button);
    tick(0.5);
    EXPECT_EQ(panel(), "toc");
    EXPECT_EQ(count(), "");
    // Returns to the empty page so that the next button starts from it as well.
    chooseEntry(1);
  }
}

TEST_F(StrategyGuideTest, NextAndPreviousTurnThroughThePagesAndTheContents) {
  provide("_fr", pagesDocument(4));
  struct Case {
    int from;
    const char* button;
    int to;
  };
  // With four pages the turns run in a ring through the contents: 4, -1, 1 going forward and 1,
  // -1, 4 going back. The empty page 0 is not part of the ring; either button leads from it to the
  // contents.
  const Case cases[] = {{-1, "Next", 1}, {-1, "Prev", 4}, {0, "Next", -1}, {0, "Prev", -1},
                        {1, "Next", 2},  {1, "Prev", -1}, {4, "Next", -1}, {4, "Prev", 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " " + c.button);
    open(c.from);
    press(c.button);
    tick(0.5);
    EXPECT_EQ(savedPage(), rt::Value(c.to));
    EXPECT_EQ(panel(), c.to == -1 ? "toc" : "page");
    // The counter is one ahead of the page number: page 1 shows "2" and page 4 shows "5".
    EXPECT_EQ(count(), c.to == -1 ? "" : std::to_string(c.to + 1));
    if (c.to > 0) {
      EXPECT_EQ(props(kTitle).text, "Chapter " + std::to_string(c.to));
    }
    // Closes the guide completely, so that the next case opens it afresh on its own starting page.
    call("int_strategy_guide", "Hide");
    tick(0.7);
  }
}

TEST_F(StrategyGuideTest, ASavedPagePastTheEndShowsNoPanelAndNextGoesToTheContents) {
  provide("_fr", pagesDocument(3));
  // Set before opening, as a longer guide could have left it. The guide has three pages, so 9 fits
  // no panel; the value is not corrected on opening and stays until a button is pressed.
  h.pf.profiles.record()->set("strategy_guide_page", 9);
  open();
  EXPECT_EQ(panel(), "none");
  EXPECT_EQ(count(), "");
  EXPECT_EQ(savedPage(), rt::Value(9));
  press("Next");
  tick(0.5);
  EXPECT_EQ(panel(), "toc");
  EXPECT_EQ(savedPage(), rt::Value(-1));
}

TEST_F(StrategyGuideTest, PageTextsAreBulletedAndImagesNamedWithoutTheirLastExtension) {
  provide("_fr",
          document(
              "Contents", {},
              {{"A",
                {{"one&nl&two&nl&three", {"shot.v2.final.png", "noextension"}}, {"single", {}}}}}));
  open(1);
  EXPECT_EQ(props(kPageText).text, "- one\n- two\n- three");
  // Half the height of the text: three lines of 16-point type at 1.2 line spacing are 57.6 high,
  // so the offset is 28.8.
  EXPECT_EQ(props(kPageText).offset.y, 3 * 1.2 * 16 / 2);
  // Only what follows the last dot is cut: "shot.v2.final.png" keeps its inner dots, and a name
  // without a dot stays whole.
  EXPECT_EQ(props("spr_int_strategy_guide_page_image_1").resource,
            std::string(kFolder) + "shot.v2.final");
  EXPECT_EQ(props("spr_int_strategy_guide_page_image_2").resource,
            std::string(kFolder) + "noextension");
  // The places depend on how many images the page has: the second of two stands at (250, -40),
  // while the second of six stands at (350, -180) in the next test.
  EXPECT_EQ(props("obj_int_strategy_guide_page_image_2").x, 250);
  EXPECT_EQ(props("obj_int_strategy_guide_page_image_2").y, -40);
  EXPECT_FALSE(props("obj_int_strategy_guide_page_image_3").visible);
  press("Next");
  tick(0.5);
  EXPECT_EQ(props(kPageText).text, "- single");
  EXPECT_EQ(props(kPageText).wrap_width, 420);
  // The page before used the first two slots. All six are checked, since a slot left active or
  // taking input would still answer clicks on a page that has no images.
  for (int i = 1; i <= 6; ++i) {
    const auto& slot = props("obj_int_strategy_guide_page_image_" + std::to_string(i));
    EXPECT_FALSE(slot.visible || slot.active || slot.input) << i;
  }
}

TEST_F(StrategyGuideTest, APageWithSevenImagesShowsTheFirstSixWithALogLine) {
  provide(
      "_fr",
      document(
          "Contents", {},
          {{"A", {{"many", {"1.png", "2.png", "3.png", "4.png", "5.png", "6.png", "7.png"}}}}}));
  open(1);
  // Six images fill two columns, 200 apart, and three rows, 140 apart, row by row. The fifth is
  // therefore first in the third row, at (150, 100).
  const double expected[6][2] = {{150, -180}, {350, -180}, {150, -40},
                                 {350, -40},  {150, 100},  {350, 100}};
  for (int i = 1; i <= 6; ++i) {
    const auto& slot = props("obj_int_strategy_guide_page_image_" + std::to_string(i));
    EXPECT_TRUE(slot.visible && slot.input) << i;
    EXPECT_EQ(slot.x, expected[i - 1][0]) << i;
    EXPECT_EQ(slot.y, expected[i - 1][1]) << i;
    EXPECT_EQ(props("spr_int_strategy_guide_page_image_" + std::to_string(i)).resource,
              std::string(kFolder) + std::to_string(i));
  }
  EXPECT_TRUE(h.logged("int_strategy_guide: page 1 has 7 images; the first 6 are shown"));
}

TEST_F(StrategyGuideTest, ReopeningOnPageSevenNeedsNoSecondReading) {
  provide("_fr", pagesDocument(8));
  // Opening on page 7 also saves it in the profile, which is what the later open() without a page
  // relies on.
  open(7);
  call("int_strategy_guide", "Hide");
  tick(0.7);
  // Counted after the first opening, so any further read by the second one would show as a longer
  // history.
  const std::size_t reads = reader().history().size();
  open();  // the guide button passes no page: the saved one
  EXPECT_EQ(panel(), "page");
  EXPECT_EQ(count(), "8");
  EXPECT_EQ(reader().history().size(), reads);
}

TEST_F(StrategyGuideTest, AMissingOrHiddenContentsEntryIsLoggedAndTheOthersWork) {
  provide("_fr", pagesDocument(5));
  // Done before opening, because the entries are filled in when the guide opens. A hidden entry is
  // treated like a missing one: it is logged and its text stays empty, while the fifth chapter has
  // no object at all.
  scene().setProp("obj_int_strategy_guide_toc_chapter_2", "visible", false);
  open();
  EXPECT_TRUE(h.logged(
      "[ interface.ERROR ][ int_strategy_guide ] Object < obj_int_strategy_guide_toc_chapter_5 > "
      "missing!"));
  EXPECT_TRUE(h.logged(
      "[ interface.ERROR ][ int_strategy_guide ] Object < obj_int_strategy_guide_toc_chapter_2 > "
      "missing!"));
  EXPECT_EQ(props("txt_int_strategy_guide_toc_chapter_3").text, "Chapter 3");
  // "Chapter 3" at font 20: 90 x 24, centred on the entry.
  EXPECT_EQ(props("obj_int_strategy_guide_toc_chapter_3").hit, (pf::Rect{-45, -12, 90, 24}));
  // The numbering does not close up over the skipped entry: entry 3 still leads to page 3, counter
  // "4".
  chooseEntry(3);
  EXPECT_EQ(count(), "4");
  EXPECT_EQ(props("txt_int_strategy_guide_toc_chapter_2").text, "");
}

TEST_F(StrategyGuideTest, TheGuideHangsUnderTheHubOnlyWhileShown) {
  provide("_fr", pagesDocument(2));
  EXPECT_EQ(scene().parent("int_strategy_guide"), "");
  EXPECT_FALSE(call("int_strategy_guide", "isActive").truthy());
  // Called without the wait in open(), to see the state at the start of the fade: the guide is
  // active and attached at once, but takes no input until it is fully shown.
  call("interface", "StrategyGuideShow");
  EXPECT_TRUE(call("int_strategy_guide", "isActive").truthy());
  EXPECT_EQ(scene().parent("int_strategy_guide"), pf::roots::kInterfaceHub);
  EXPECT_FALSE(props("int_strategy_guide_impl").input);
  tick(0.7);
  EXPECT_TRUE(props("int_strategy_guide_impl").input);
  EXPECT_EQ(props("int_strategy_guide_impl").opacity, 1);
  // The close button, with its click sound.
  click("btn_int_strategy_guide_button_close");
  // isActive turns false as soon as the button is pressed, while the guide is detached from the
  // hub and made invisible by the time its fade is over.
  EXPECT_FALSE(call("int_strategy_guide", "isActive").truthy());
  EXPECT_EQ(sounds.back(), "snd assets/levels/common/audio/aud_menu_clk");
  tick(0.7);
  EXPECT_EQ(scene().parent("int_strategy_guide"), "");
  EXPECT_FALSE(props("int_strategy_guide").visible);
  EXPECT_TRUE(h.hp.cache().history().empty());  // textures stay on the desktop
}

TEST_F(StrategyGuideTest, PressesFasterThanTheFadesSettleOnTheLastRequestedPage) {
  provide("_fr", pagesDocument(4));
  open(1);
  // Each press counts from the page last requested, not from the one on screen: three Next from
  // page 1 ask for page 4 although 0.05 s is too short for a fade to finish. The two Prev later go
  // from 4 to 2 in the same way.
  for (int i = 0; i < 3; ++i) {
    press("Next");
    tick(0.05);
  }
  tick(0.2);  // page 4 fades in
  EXPECT_EQ(count(), "5");
  press("Prev");  // during the fade-in
  tick(0.05);
  press("Prev");
  tick(0.6);
  EXPECT_EQ(panel(), "page");
  EXPECT_EQ(count(), "3");
  EXPECT_EQ(savedPage(), rt::Value(2));
  // Interrupted fades must not leave the panel half transparent or deaf to input once everything
  // has settled.
  EXPECT_EQ(props("obj_int_strategy_guide_page").opacity, 1);
  EXPECT_TRUE(props("obj_int_strategy_guide_page").input);
}

TEST_F(StrategyGuideTest, AnImageOpensEnlargedOnTheWindowStack) {
  provide("_fr", document("Contents", {}, {{"A", {{"p", {"a.png", "b.png"}}}}}));
  open(1);
  // The second image is clicked rather than the first, so that a window which showed the page's
  // first image whatever was clicked would fail.
  click("obj_int_strategy_guide_page_image_2");
  tick(0.4);
  EXPECT_EQ(props("spr_int_strategy_guide_image").resource, std::string(kFolder) + "b");
  EXPECT_EQ(scene().parent("wnd_int_strategy_guide_image"), "int_window_hub");
  EXPECT_TRUE(props("wnd_int_strategy_guide_image").visible);
  pointTo("wnd_int_strategy_guide_image");
  EXPECT_EQ(cursorPath(), "assets/cursors/CURSOR_DOWN");
  // A click on the window itself closes it; after the fade it is taken off the stack and has no
  // parent.
  click("wnd_int_strategy_guide_image");
  tick(0.4);
  EXPECT_EQ(scene().parent("wnd_int_strategy_guide_image"), "");
}

class StrategyGuideOnPhone : public StrategyGuideTest {
 protected:
  StrategyGuideOnPhone() : StrategyGuideTest(onPlatform("ios")) {}
};

TEST_F(StrategyGuideOnPhone, ClosingUnloadsTheGuidesTextures) {
  provide("_fr", pagesDocument(1));
  open();
  call("int_strategy_guide", "Hide");
  tick(0.7);
  // The order matters as well as the content: the guide's own textures are unloaded first and the
  // unused ones cleared after that. On the desktop the same history stays empty.
  EXPECT_EQ(h.hp.cache().history(),
            (std::vector<std::string>{"unload int_strategy_guide", "clear_unused"}));
}

}  // namespace
}  // namespace qv::test
