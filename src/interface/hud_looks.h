// The looks of the HUD buttons that several implementations share: the charging, ready and
// hardcore looks of the hint and skip buttons with their stepped charge video and the shared
// ready-sound guard, the slides of the info and reset buttons, and the press-and-hover binding
// of the guide and menu buttons.
#pragma once

#include <string>

#include "shared/interface/hud_buttons.h"
#include "shared/interface/widget_kit.h"

namespace qv::hud {

inline constexpr widget::kit::HoverStyle kButtonHover{};  // 0.3 s, codes 2 in and 1 out
inline constexpr double kShowTime = 0.3;

// `int_button_hint_impl` and `int_button_skip_impl`.
class RechargeLook : public widget::Implementation {
 public:
  // `hoverOnPhones`: the skip button highlights on every platform, the hint button on the
  // desktop only.
  RechargeLook(Context& ctx, const RechargeSpec& spec, bool hoverOnPhones);

 protected:
  void onInit() override;
  widget::Step showStep(const rt::Args&) override;
  widget::Step hideStep(const rt::Args&) override;
  void onInstall(const rt::Binder& op) override;

  // "vid_int_button_<stem>_<part>", "obj_int_button_<stem>_<part>" ...
  std::string obj(const char* prefix, const char* part) const;

 private:
  void toReload(bool fromBegin);
  void toStatic();
  void setHardcore();
  void step(bool first);
  void readySound();
  void show(const std::string& object, bool on);
  void setNewVideos();

  const RechargeSpec& spec_;
  bool hoverOnPhones_;
  bool frozen_ = false;  // made inactive by the options dialog
};

// `int_button_info_impl` and `int_button_reset_impl`: right-anchored, sliding in from beyond
// the edge.
class SlideLook : public widget::Implementation {
 public:
  SlideLook(Context& ctx, std::string kind, std::string clickSound);

 protected:
  void onInit() override;
  widget::Step showStep(const rt::Args&) override;
  widget::Step hideStep(const rt::Args&) override;
  void onInstall(const rt::Binder& op) override;
  const std::string& clickArea() const { return area_; }
  const std::string& focus() const { return focus_; }

 private:
  std::string area_, focus_, clickSound_;
};

// `int_button_guide_impl` and `int_button_menu_impl`: the click area's release reports the
// click, then plays the click sound; the pointer fades the highlight.
class PressLook : public widget::Implementation {
 public:
  PressLook(Context& ctx, std::string kind);

 protected:
  void onInit() override;
  void onInstall(const rt::Binder& op) override;
  // Readies the button before its click area is bound; false leaves it unbound and unusable
  // (the guide outside the collector's edition).
  virtual bool prepare() { return true; }

 private:
  std::string area_, focus_;
};

}  // namespace qv::hud
