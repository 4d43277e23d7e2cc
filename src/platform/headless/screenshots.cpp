/*
 * Turns the live scene into a picture and answers screenshot requests with it. A bus message
 * reaches request(), which schedules the work on the clock. The callback calls save(), which has
 * draw() paint the scene into a Canvas and writePng() encode the pixels, and then sends the result
 * on the bus. An empty dir_ means there is nowhere to write, and both request() and save() check
 * for it. Tests may also call save() or draw() directly, without a request.
 */
#include "platform/headless/screenshots.h"

#include <png.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <csetjmp>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>

#include "platform/messages.h"

namespace qv::pf::headless {

namespace {

constexpr const char* kFolder = "screenshots";

// A 3 by 5 pixel font for object names, row by row; other characters are drawn as a dot.
struct Glyph {
  // Lower case or a symbol, since glyph() lowers a character before looking it up.
  char c;
  // Fifteen characters, three per row from the top, where '1' is a lit pixel. For 'l',
  // "100100100100111" is a left column over a full bottom row.
  const char* rows;
};
constexpr Glyph kGlyphs[] = {
    {'a', "010101111101101"}, {'b', "110101110101110"}, {'c', "011100100100011"},
    {'d', "110101101101110"}, {'e', "111100110100111"}, {'f', "111100110100100"},
    {'g', "011100101101011"}, {'h', "101101111101101"}, {'i', "111010010010111"},
    {'j', "001001001101010"}, {'k', "101101110101101"}, {'l', "100100100100111"},
    {'m', "101111111101101"}, {'n', "110101101101101"}, {'o', "010101101101010"},
    {'p', "110101110100100"}, {'q', "010101101110011"}, {'r', "110101110101101"},
    {'s', "011100010001110"}, {'t', "111010010010010"}, {'u', "101101101101111"},
    {'v', "101101101101010"}, {'w', "101101111111101"}, {'x', "101101010101101"},
    {'y', "101101010010010"}, {'z', "111001010100111"}, {'0', "111101101101111"},
    {'1', "010110010010111"}, {'2', "110001010100111"}, {'3', "110001010001110"},
    {'4', "101101111001001"}, {'5', "111100110001110"}, {'6', "011100111101111"},
    {'7', "111001010010010"}, {'8', "111101111101111"}, {'9', "111101111001110"},
    {'_', "000000000000111"}};
// The one lit pixel is index 7, which is row 2, column 1: the centre of the cell.
constexpr const char* kUnknownGlyph = "000000010000000";

const char* glyph(char c) {
  // The cast to unsigned char is needed because tolower is undefined for negative values, which a
  // plain char above 127 can have.
  const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const auto& g : kGlyphs)
    if (g.c == lower) return g.rows;
  return kUnknownGlyph;
}

struct Canvas {
  int w, h;
  std::vector<unsigned char> px;
  // Starts as opaque black. The width is widened to size_t first so that the product is not
  // computed in int.
  Canvas(int width, int height) : w(width), h(height), px(std::size_t(width) * height * 4, 0) {
    for (std::size_t i = 3; i < px.size(); i += 4) px[i] = 255;
  }
  // Mixes colour c (channels 0 to 1) over the pixel and leaves its alpha byte at 255. White at a =
  // 0.35 over black gives 89. Pixels outside the canvas are dropped here, so callers may pass any
  // coordinates.
  void blend(int x, int y, std::array<double, 3> c, double a) {
    if (x < 0 || y < 0 || x >= w || y >= h || a <= 0) return;
    unsigned char* p = &px[(std::size_t(y) * w + x) * 4];
    for (int k = 0; k < 3; ++k)
      p[k] = static_cast<unsigned char>(std::clamp(p[k] * (1 - a) + 255 * c[k] * a, 0.0, 255.0));
  }
  // x1 and y1 are exclusive. The ranges are cut to the canvas before looping, so a huge rectangle
  // costs no more than the canvas itself.
  void fill(int x0, int y0, int x1, int y1, std::array<double, 3> c, double a) {
    for (int y = std::max(y0, 0); y < std::min(y1, h); ++y)
      for (int x = std::max(x0, 0); x < std::min(x1, w); ++x) blend(x, y, c, a);
  }
  // The last row and column are y1 - 1 and x1 - 1, which keeps the frame on the same pixels that
  // fill() covers.
  void outline(int x0, int y0, int x1, int y1, std::array<double, 3> c, double a) {
    for (int x = x0; x < x1; ++x) blend(x, y0, c, a), blend(x, y1 - 1, c, a);
    for (int y = y0; y < y1; ++y) blend(x0, y, c, a), blend(x1 - 1, y, c, a);
  }
  void text(int x, int y, const std::string& s, double a) {
    for (char ch : s) {
      const char* rows = glyph(ch);
      for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 3; ++c)
          if (rows[r * 3 + c] == '1') blend(x + c, y + r, {1, 1, 1}, a);
      // Three pixels of glyph and one of gap. The loop goes by bytes, so a character of several
      // bytes takes several cells.
      x += 4;
    }
  }
};

// A steady colour per name, so one object looks the same in every picture.
std::array<double, 3> colourOf(const std::string& name) {
  // The three lowest bytes of the hash become red, green and blue. Each is mapped to 0.3 to 1.0,
  // so that no name gets a colour lost against the black ground.
  const std::size_t h = std::hash<std::string>{}(name);
  return {0.3 + 0.7 * double(h & 0xFF) / 255, 0.3 + 0.7 * double((h >> 8) & 0xFF) / 255,
          0.3 + 0.7 * double((h >> 16) & 0xFF) / 255};
}

bool writePng(const std::string& path, int w, int h, const std::vector<unsigned char>& px) {
  // The unique_ptr closes the file on every return below, including the one reached through
  // longjmp.
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), std::fclose);
  if (!file) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  // libpng reports an error by jumping back to this setjmp, which then returns non-zero. png and
  // info are set before it and not changed until they are destroyed, so they still hold their
  // values after the jump.
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file.get());
  png_set_IHDR(png, info, w, h, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < h; ++y)
    png_write_row(png, const_cast<png_bytep>(&px[std::size_t(y) * w * 4]));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

HeadlessScreenshots::HeadlessScreenshots(HeadlessScene& scene, HeadlessClock& clock,
                                         HeadlessBus& bus, HeadlessPointer& pointer,
                                         std::string dataDir, pf::DebugLog& log)
    : scene_(scene),
      clock_(clock),
      bus_(bus),
      pointer_(pointer),
      dir_(dataDir.empty() ? "" : (std::filesystem::path(dataDir) / kFolder).string()),
      log_(log) {
  // The callback holds this, so the object must stay alive and in place for as long as the bus can
  // deliver the request.
  bus_.subscribe(msg::kScreenshotRequest,
                 rt::Value(rt::fn("screenshots.request", [this](const rt::Args&) {
                   request();
                   return rt::Value();
                 })));
}

void HeadlessScreenshots::request() {
  // Counted before the check, so unanswered requests show up in requests() too.
  ++requests_;
  if (!answering_) return;
  // Whether to answer is settled at the request, so a later setAnswering() neither cancels this
  // nor revives an ignored request. The picture shows the scene as it is when the callback runs.
  clock_.schedule(kAnswerDelay, [this] {
    // The counter moves on even when save() fails, so a number is not used twice. The first file
    // is screenshot_1.png.
    const std::string file =
        dir_.empty() ? "" : save("screenshot_" + std::to_string(++counter_) + ".png");
    // Sent after a failed save as well, with an empty file name, so the requester still gets its
    // answer.
    bus_.send(msg::kScreenshotSaved, rt::newTable({{"file", file}}));
  });
}

bool HeadlessScreenshots::plainFileName(const std::string& name) {
  // The leading dot rule refuses ".." and hidden files, and the character set below refuses path
  // separators, so the name cannot lead out of the folder.
  if (name.empty() || name.size() > 64 || name[0] == '.') return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.';
  });
}

std::string HeadlessScreenshots::save(const std::string& name) {
  if (!plainFileName(name)) {
    log_.write("screenshot: '" + rt::excerpt(name) + "' is not a plain file name; nothing saved");
    return "";
  }
  if (dir_.empty()) {
    log_.write("screenshot: no data folder; nothing saved");
    return "";
  }
  std::error_code ec;
  // The error_code form does not throw, and a folder that already exists is no error.
  std::filesystem::create_directories(dir_, ec);
  // The test is case-sensitive: "shot" becomes "shot.png" and "shot.PNG" becomes "shot.PNG.png".
  const std::string file = name.ends_with(".png") ? name : name + ".png";
  const std::string path = (std::filesystem::path(dir_) / file).string();
  constexpr int kWidth = static_cast<int>(kFieldWidth), kHeight = static_cast<int>(kFieldHeight);
  // ec is tested first, so nothing is drawn when the folder could not be made.
  if (ec || !writePng(path, kWidth, kHeight, draw(kWidth, kHeight))) {
    log_.write("screenshot: could not write " + path);
    return "";
  }
  saved_.push_back(path);
  return path;
}

// Scene coordinates are used as pixels one to one, so a smaller width or height crops the picture
// and does not scale it.
std::vector<unsigned char> HeadlessScreenshots::draw(int width, int height) const {
  Canvas canvas(width, height);
  // Children in draw order: by depth, the later attached in front at equal depth.
  std::function<void(const std::string&, double)> walk = [&](const std::string& name,
                                                             double opacity) {
    const ObjectProps* p = scene_.get(name);
    // Returning here hides the whole subtree, not just this object.
    if (!p || !p->visible) return;
    // Opacity multiplies down the tree: 0.5 inside 0.5 is drawn at 0.25.
    const double alpha = opacity * p->opacity;
    std::optional<Rect> area = p->hit;
    // Without a hit area, the box is centred on the object's origin. A group gets no such box, but
    // its children are still walked.
    if (!area && (p->width > 0 || p->height > 0) && p->kind != ObjKind::Group)
      area = Rect{-p->width / 2, -p->height / 2, p->width, p->height};
    if (area && alpha > 0) {
      // The limits start inside out, so the first corner replaces them all. The result is the
      // upright box around the four converted corners, even if they no longer form an upright
      // rectangle.
      double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
      for (Vec2 corner :
           {Vec2{area->x, area->y}, Vec2{area->x + area->w, area->y},
            Vec2{area->x, area->y + area->h}, Vec2{area->x + area->w, area->y + area->h}}) {
        const Vec2 at = scene_.pointIn(name, corner, "");
        x0 = std::min(x0, at.x), y0 = std::min(y0, at.y);
        x1 = std::max(x1, at.x), y1 = std::max(y1, at.y);
      }
      const auto colour = colourOf(name);
      const int l = static_cast<int>(x0), t = static_cast<int>(y0);
      const int r = static_cast<int>(x1), b = static_cast<int>(y1);
      // The fill is weaker than the outline so that objects underneath stay visible.
      canvas.fill(l, t, r, b, colour, alpha * 0.35);
      canvas.outline(l, t, r, b, colour, alpha);
      canvas.text(l + 2, t + 2, name, alpha);
    }
    std::vector<std::string> kids = scene_.children(name);
    // The sort must be stable: it keeps the attachment order among children of equal depth. A name
    // the scene does not know counts as depth 0.
    std::stable_sort(kids.begin(), kids.end(), [this](const std::string& a, const std::string& b) {
      const ObjectProps* pa = scene_.get(a);
      const ObjectProps* pb = scene_.get(b);
      return (pa ? pa->depth : 0) < (pb ? pb->depth : 0);
    });
    for (const auto& k : kids) walk(k, alpha);
  };
  walk(roots::kApp, 1);
  // The cross comes last so that no object covers it. It is 17 pixels each way, and blend() cuts
  // it at the edges.
  const Vec2 at = pointer_.position();
  const int px = static_cast<int>(at.x), py = static_cast<int>(at.y);
  for (int d = -8; d <= 8; ++d) {
    canvas.blend(px + d, py, {1, 0, 0}, 1);
    canvas.blend(px, py + d, {1, 0, 0}, 1);
  }
  // A member of a local object is not moved implicitly, so without std::move the pixels would be
  // copied.
  return std::move(canvas.px);
}

}  // namespace qv::pf::headless
