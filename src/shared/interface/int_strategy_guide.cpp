// The strategy guide's front end `int_strategy_guide`
// ("assets/shared/interface/int_strategy_guide"): the walkthrough read from the guide document of
// the player's language at the first opening after `Init` (or the first question for a room's
// page, which the guide button asks before it opens the guide), turned into one flat list of
// numbered pages behind a table of contents. Page -1 is the contents, 0 the empty page (a contents
// entry that matches no chapter), n page n. The guide hangs under the interface hub only while it
// is shown, so a level switch's `Destroy` skips a closed guide. Each page change fades the panel
// counted as shown out and the new one in; a press during a fade fades that panel out again from
// where it stands, and the newest request's page is the one that ends on screen.
#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "platform/names.h"
#include "shared/calls/interface.h"
#include "shared/calls/port.h"
#include "shared/interface/dialog_widgets.h"
#include "shared/interface/mod_interface.h"
#include "shared/interface/widget_kit.h"
#include "shared/saved_state.h"

namespace qv {

namespace {

constexpr const char* kImpl = "int_strategy_guide_impl";
constexpr const char* kTitle = "txt_int_strategy_guide_title";
constexpr const char* kCount = "txt_int_strategy_guide_count";
constexpr const char* kPageText = "txt_int_strategy_guide_page";
constexpr const char* kWindow = "wnd_int_strategy_guide_image";
constexpr const char* kWindowPicture = "spr_int_strategy_guide_image";
constexpr const char* kLineBreak = "&nl&";
constexpr const char* kDefaultLanguage = "en";
constexpr int kSlots = 6;
constexpr double kPageChangeTime = 0.2;
constexpr double kDefaultWrap = 420;

std::string panelObject(const std::string& type) {
  return "obj_int_strategy_guide_" + type;
}
std::string slotObject(int i) {
  return "obj_int_strategy_guide_page_image_" + std::to_string(i);
}

// The position, counted from 1, of the last `separator` in `text`; 0 when it does not occur.
std::size_t findLastOf(const std::string& text, const std::string& separator) {
  const std::size_t at = text.rfind(separator);
  return at == std::string::npos ? 0 : at + 1;
}

// "- " before every bulleted entry, each on its own line.
std::string bulleted(const std::string& text) {
  std::string out = "- ";
  for (std::size_t from = 0;;) {
    const std::size_t at = text.find(kLineBreak, from);
    out += text.substr(from, at == std::string::npos ? std::string::npos : at - from);
    if (at == std::string::npos) return out;
    out += "\n- ";
    from = at + std::string(kLineBreak).size();
  }
}

struct TocRecord {
  std::string text;
  long long page = 0;  // 0: no chapter matched
};
struct Page {
  std::string text, header;
  std::vector<std::string> images;
};

class StrategyGuide : public widget::FrontEnd {
 public:
  explicit StrategyGuide(Context& ctx)
      : FrontEnd(ctx, {.kind = "strategy_guide",
                       .showFrom = {widget::Phase::Hidden, widget::Phase::Hiding},
                       .hideFrom = {widget::Phase::Showing, widget::Phase::Shown},
                       .followScreen = true}) {}

 protected:
  // The guide joins the hub only while shown.
  void attachRoot(const rt::Value& depth) override {
    scene().detach(name());
    scene().setProp(name(), prop::depth, depth.num(0));
  }
  std::string inputObject() const override { return implName(); }

  void onInit() override {
    read_ = false;
    current_.reset();
    shownPanel_.clear();
    tocHeader_.clear();
    toc_.clear();
    pages_.clear();
    images_.fill("");
    table()->set("PAGE_CHANGE_ANIM_TIME", kPageChangeTime);
  }

  void onInstall(const rt::Binder& op) override {
    op("isActive", [this] { return active_; });
    op("StdPageShowAnimation",
       [this](const std::string& panel, const rt::Value& end) { fade(panel, 1, 2, end); });
    op("StdPageHideAnimation",
       [this](const std::string& panel, const rt::Value& end) { fade(panel, 0, 1, end); });
    op("ButtonCloseMouseDown", [this] { hide({}); });
    op("ButtonTOCMouseDown", [this] { turnTo(-1); });
    op("ButtonNextMouseDown", [this] { turnTo(next()); });
    op("ButtonPrevMouseDown", [this] { turnTo(previous()); });
    op("ImageShow", [this](int slot) { imageShow(slot); });
    op("ImageHide", [this] { calls::interface::windowHide(ctx_, kWindow); });
    op("PageOfRoom", [this](const std::string& room) { return pageOfRoom(room); });
  }

  void show(const rt::Args& a) override {
    if (phase() != widget::Phase::Hidden && phase() != widget::Phase::Hiding) return;
    active_ = true;
    for (const char* panel : {"toc", "page", "empty"})
      scene().setProp(panelObject(panel), prop::opacity, 0);
    const rt::Value hub = ctx_.rt.global("interface")["originhub"];
    scene().attach(name(), hub.isString() ? hub.str() : pf::roots::kInterfaceHub);
    shownPanel_.clear();
    if (!read_) readDocument();
    const rt::Value page = rt::arg(a, 0);
    current_ = page.isNumber() ? page.integer() : -1;
    showPage(*current_);
    scene().setProp(name(), prop::input, true);
    beginShow(a);
  }

  void onHide(const rt::Args&) override { active_ = false; }

  void onHidden(const rt::Value&) override {
    scene().setProp(name(), prop::input, false);
    scene().detach(name());
    if (ctx_.pf.build.info().mobile()) {
      ctx_.pf.cache.unloadTextures(name());
      ctx_.pf.cache.clearUnused();
    }
  }

  void onStepEnd(const std::string& id, const rt::Value& params) override {
    if (id.ends_with("_show_first")) {
      scene().set(panelObject(fading_), rt::Table{{prop::active, false}, {prop::visible, false}});
      if (id == "toc_show_first")
        tocShow();
      else if (id == "empty_show_first")
        emptyShow();
      else
        guidePageShow(params.integer(1));
    } else if (id.ends_with("_show_last")) {
      scene().setProp(panelObject(id.substr(0, id.find('_'))), prop::input, true);
    }
  }

 private:
  long long pageCount() const { return static_cast<long long>(pages_.size()); }

  long long next() const {
    const long long n = current_.value_or(-1);
    if (pages_.empty() || n == 0) return -1;  // an empty guide stays on its contents
    if (n < 0) return 1;
    return n + 1 > pageCount() ? -1 : n + 1;
  }
  long long previous() const {
    const long long n = current_.value_or(-1);
    if (pages_.empty() || n == 0) return -1;
    if (n < 0) return pageCount();
    return n - 1 <= 0 ? -1 : n - 1;
  }

  // The first page that shows the room's screen (an image named after the room, "rm_alley.png"),
  // 0 when no page does.
  long long pageOfRoom(const std::string& room) {
    if (!read_) readDocument();
    for (std::size_t i = 0; i < pages_.size(); ++i)
      for (const auto& image : pages_[i].images)
        if (image.ends_with("/" + room)) return static_cast<long long>(i + 1);
    return 0;
  }

  void turnTo(long long page) {
    current_ = page;
    showPage(page);
  }

  void readDocument() {
    const std::string base = nameOrEmpty(scene().getProp(name(), prop::resource));
    const std::string lang = calls::port::language(ctx_);
    std::vector<std::string> paths = {
        base + "_" + (lang.empty() ? kDefaultLanguage : lang) + ".xml",
        base + "_" + kDefaultLanguage + ".xml", base + ".xml"};
    paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
    std::optional<pf::GuideDocument> doc;
    for (std::size_t i = 0; i < paths.size() && !doc; ++i) {
      // A language without a guide of its own is no fault: the next document stands in for it.
      if (i + 1 < paths.size() && !ctx_.pf.guide.has(paths[i])) {
        ctx_.pf.log.write("int_strategy_guide: no guide document '" + paths[i] +
                          "'; the guide falls back to '" + paths[i + 1] + "'");
        continue;
      }
      doc = ctx_.pf.guide.read(paths[i]);
    }
    read_ = true;
    if (!doc) {
      ctx_.pf.log.write("int_strategy_guide: no guide document could be read for '" + base +
                        "'; the guide opens on empty contents");
      doc.emplace();
    }
    const std::size_t slash = findLastOf(base, "/");
    const std::string folder = base.substr(0, slash ? slash - 1 : 0) + "/screens/";
    tocHeader_ = doc->tocHeader;
    for (const auto& entry : doc->tocEntries) toc_.push_back({entry, 0});
    for (const auto& chapter : doc->chapters) {
      // A later chapter of the same header takes the link over.
      auto link = std::find_if(toc_.begin(), toc_.end(),
                               [&](const TocRecord& r) { return r.text == chapter.header; });
      if (link != toc_.end()) link->page = pageCount() + 1;
      for (const auto& page : chapter.pages) {
        Page p{page.text, chapter.header, {}};
        for (const auto& source : page.images) {
          const std::size_t dot = findLastOf(source, ".");
          p.images.push_back(folder + (dot ? source.substr(0, dot - 1) : source));
        }
        pages_.push_back(std::move(p));
      }
    }
  }

  void showPage(long long n) {
    std::string type = "page";
    if (n <= -1)
      type = "toc";
    else if (n == 0)
      type = "empty";
    else if (n > pageCount())
      return;  // a saved page of a longer document: nothing changes on screen
    if (shownPanel_.empty()) {
      build(type, n);
      return;
    }
    // The panel counted as shown fades out from where it stands; its end builds the new one.
    fading_ = shownPanel_;
    scene().setProp(panelObject(fading_), prop::input, false);
    startStep(type + "_show_first", n, "PageHideAnim",
              {panelObject(fading_), type + "_show_first"});
  }

  void build(const std::string& type, long long n) {
    if (type == "toc")
      tocShow();
    else if (type == "empty")
      emptyShow();
    else
      guidePageShow(n);
  }

  void openPanel(const std::string& type) {
    scene().set(panelObject(type), rt::Table{{prop::active, true}, {prop::visible, true}});
    shownPanel_ = type;
  }
  void fadeIn(const std::string& type) {
    startStep(type + "_show_last", {}, "PageShowAnim", {panelObject(type), type + "_show_last"});
  }

  void setTitleAndCount(const std::string& title, long long n) {
    setGuidePage(savedState(ctx_), std::max(n, -1LL));
    scene().setProp(kTitle, prop::text, title);
    scene().setProp(kCount, prop::text, n >= 0 ? std::to_string(n + 1) : std::string());
  }

  void tocShow() {
    openPanel("toc");
    setTitleAndCount(tocHeader_, -1);
    for (std::size_t i = 0; i < toc_.size(); ++i) {
      const std::string entry = "obj_int_strategy_guide_toc_chapter_" + std::to_string(i + 1);
      const std::string text = "txt_int_strategy_guide_toc_chapter_" + std::to_string(i + 1);
      if (!scene().exists(entry) || !scene().getProp(entry, prop::visible).truthy()) {
        ctx_.pf.log.write("[ interface.ERROR ][ int_strategy_guide ] Object < " + entry +
                          " > missing!");
        continue;
      }
      scene().setProp(text, prop::text, toc_[i].text);
      const pf::Vec2 size = scene().drawnSize(text);
      const long long page = toc_[i].page;
      scene().setHandler(
          entry, pf::PointerEvent::Down,
          widget::kit::selfHandler<StrategyGuide>(*this, name() + ".ButtonChapterMouseDown",
                                                  [page](StrategyGuide& g) { g.turnTo(page); }));
      scene().setProp(entry, "hit", rectTable({-size.x / 2, -size.y / 2, size.x, size.y}));
    }
    fadeIn("toc");
  }

  // The layout row for `count` images: the text's wrap width and the slot positions.
  rt::Value layoutRow(std::size_t count) {
    return rt::getPath(ctx_.rt.global(kImpl),
                       {"PAGE_CONTENT_DATA", static_cast<double>(count + 1)});
  }

  void guidePageShow(long long n) {
    const Page& page = pages_[static_cast<std::size_t>(n - 1)];
    openPanel("page");
    setTitleAndCount(page.header, n);
    std::size_t count = page.images.size();
    if (count > kSlots) {
      ctx_.pf.log.write("int_strategy_guide: page " + std::to_string(n) + " has " +
                        std::to_string(count) + " images; the first " + std::to_string(kSlots) +
                        " are shown");
      count = kSlots;
    }
    const rt::Value row = layoutRow(count);
    scene().set(kPageText, rt::Table{{prop::text, bulleted(page.text)},
                                     {"wrap_width", row["wrap_width"].num(kDefaultWrap)}});
    scene().setProp(kPageText, "offset_y", scene().drawnSize(kPageText).y / 2);
    for (int i = 1; i <= kSlots; ++i) {
      const std::string slot = slotObject(i);
      if (static_cast<std::size_t>(i) <= count) {
        const std::string& path = page.images[static_cast<std::size_t>(i - 1)];
        images_[static_cast<std::size_t>(i - 1)] = path;
        pf::Vec2 at;
        readPoint(row["slots"][i], at);
        scene().set(slot, rt::Table{{prop::x, at.x},
                                    {prop::y, at.y},
                                    {prop::active, true},
                                    {prop::visible, true},
                                    {prop::input, true}});
        scene().setProp("spr_int_strategy_guide_page_image_" + std::to_string(i), prop::resource,
                        path);
      } else {
        scene().set(slot,
                    rt::Table{{prop::active, false}, {prop::visible, false}, {prop::input, false}});
      }
    }
    fadeIn("page");
  }

  void emptyShow() {
    openPanel("empty");
    setTitleAndCount("", 0);
    fadeIn("empty");
  }

  void fade(const std::string& panel, double to, int interp, const rt::Value& end) {
    // Always the full 0.2 s, from wherever the panel stands.
    const double from = scene().getProp(panel, prop::opacity).num(to == 1 ? 0 : 1);
    ctx_.pf.anim.animate(panel, pf::Channel::Opacity,
                         twoKeys(kPageChangeTime, interp, {from}, interp, {to}), false, end);
  }

  void imageShow(int slot) {
    if (slot < 1 || slot > kSlots) return;
    const std::string path = images_[static_cast<std::size_t>(slot - 1)];
    Context& ctx = ctx_;
    const pf::Vec2 from = scene().positionIn(slotObject(slot), "");
    calls::interface::windowShow(
        ctx_, "assets/shared/interface/int_strategy_guide", name(), kWindow,
        rt::bind(name() + ".SetImageRes",
                 [&ctx, path] { ctx.pf.scene.setProp(kWindowPicture, prop::resource, path); }),
        pointRecord(from), pointRecord({512, 384}));
  }

  bool active_ = false;
  bool read_ = false;  // the document is read once per level, at the first opening or question
  std::optional<long long> current_;
  std::string shownPanel_, fading_;
  std::string tocHeader_;
  std::vector<TocRecord> toc_;
  std::vector<Page> pages_;
  std::array<std::string, kSlots> images_;
};

}  // namespace

void registerStrategyGuide(Context& ctx, const char* assetPath, const char* name) {
  widget::registerWidget<StrategyGuide>(ctx, assetPath, name);
}

}  // namespace qv
