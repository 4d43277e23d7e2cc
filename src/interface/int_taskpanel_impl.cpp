// The task panel's plain look "int_taskpanel_impl", for a level without a task header: a panel
// that slides up from below the screen with one coloured text line per task, where a found
// object doubles in size and shrinks away in place instead of flying.
//
// It has no strikes, rows, pictures, counts, icons or doors, so a front end that asks for them
// gets the runtime's "required function missing" line and nothing happens.
#include <string>

#include "interface/modules.h"
#include "shared/interface/widget.h"

namespace qv {

namespace {

struct Rgb {
  double r, g, b;
};
constexpr Rgb kNormal{0, 1, 0};
constexpr Rgb kMarked{1, 0, 0};
constexpr Rgb kCompleted{0, 0.1, 0};

constexpr double kMoveTime = 0.6, kPosTop = 688, kPosBot = 888;
constexpr double kGrowTime = 0.3, kVanishTime = 0.9;

std::string lineText(int i) {
  return "txt_int_taskpanel_task_" + std::to_string(i);
}

class TaskpanelImpl : public widget::Implementation {
 public:
  explicit TaskpanelImpl(Context& ctx) : Implementation(ctx, "taskpanel") {}

 protected:
  void onInit() override {
    publish("DIRECTION", 0);
    for (const auto& [key, c] :
         {std::pair{"TASK_COLOR", kNormal}, std::pair{"TASK_MARKED_COLOR", kMarked},
          std::pair{"TASK_COMPLETED_COLOR", kCompleted}}) {
      const std::string k = key;
      publish(k + "_R", c.r);
      publish(k + "_G", c.g);
      publish(k + "_B", c.b);
    }
    publish("MOVE_ANIM_TIME", kMoveTime);
    publish("MOVE_ANIM_POS_Y_TOP", kPosTop);
    publish("MOVE_ANIM_POS_Y_BOT", kPosBot);
  }

  // Always from below, whatever y the panel stands at: a second opening replays the whole slide.
  widget::Step showStep(const rt::Args&) override {
    return {{widget::tween(name(), pf::Channel::Y, kPosBot, kPosTop, kMoveTime, 2)}};
  }
  widget::Step hideStep(const rt::Args&) override {
    return {{widget::tween(name(), pf::Channel::Y, kPosTop, kPosBot, kMoveTime, 1)}};
  }

  void onInstall(const rt::Binder& op) override {
    op("SetTask", [this](int line, const rt::Value& params) { setTask(line, params); });
    op("UnmarkTaskAnim", [this](int line, const rt::Value&) { setColour(line, kNormal); });
    op("MarkTaskAnim", [](const rt::Args&) {});
    op("CompleteTaskAnim", [this](const std::string& object, int, double, const std::string& id) {
      widget::playStep(ctx_, frontEnd(), id,
                       {{{object,
                          pf::Channel::Scale,
                          {{0, 3, {1, 1}}, {kGrowTime, 3, {2, 2}}, {kVanishTime, 3, {0, 0}}}}}});
    });
  }

 private:
  void setColour(int line, const Rgb& c) {
    const rt::Value params = scene().getProp(lineText(line), "text_params");
    auto list = params.table() ? params.table() : rt::newTable();
    list->set(rt::Value(1), c.r);
    list->set(rt::Value(2), c.g);
    list->set(rt::Value(3), c.b);
    scene().setProp(lineText(line), "text_params", rt::Value(list));
  }

  void setTask(int line, const rt::Value& params) {
    const double count = params.get("count").num();
    const Rgb c = params.get("marked").num() == 1 ? kMarked : count < 1 ? kCompleted : kNormal;
    const std::string id = params.get("name").isString() ? params.get("name").str() : "";
    scene().set(lineText(line),
                rt::Table{{"text", count > 1 ? "str_int_taskpanel_pattern_multiple"
                                             : "str_int_taskpanel_pattern"},
                          {"text_params", rt::newList({c.r, c.g, c.b, ctx_.pf.strings.get(id),
                                                       rt::formatNumber(count)})}});
  }
};

}  // namespace

void registerTaskpanelImpl(Context& ctx, const char* assetPath, const char* name) {
  widget::registerWidget<TaskpanelImpl>(ctx, assetPath, name);
}

}  // namespace qv
