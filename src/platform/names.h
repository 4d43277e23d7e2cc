// The names a scene object's properties and the sound channels go by, typed once so that a
// misspelt one fails to build instead of setting a property nobody reads.
//
//   ctx.pf.scene.set(obj, rt::Table{{prop::opacity, 1}, {prop::input, true}});
//   calls::cmn::playAudio(ctx, chan::snd, path);
#pragma once

namespace qv::pf {

namespace prop {
inline constexpr const char* opacity = "opacity";
inline constexpr const char* input = "input";
inline constexpr const char* visible = "visible";
inline constexpr const char* active = "active";
inline constexpr const char* x = "x";
inline constexpr const char* y = "y";
inline constexpr const char* frame = "frame";
inline constexpr const char* sequence = "sequence";
inline constexpr const char* playing = "playing";
inline constexpr const char* depth = "depth";
inline constexpr const char* resource = "resource";
inline constexpr const char* tint = "tint";
inline constexpr const char* text = "text";
inline constexpr const char* angle = "angle";
inline constexpr const char* scale = "scale";
inline constexpr const char* scaleX = "scale_x";
inline constexpr const char* scaleY = "scale_y";
inline constexpr const char* endTrigger = "end_trigger";
}  // namespace prop

// The sound channels: effects, ambience, voice and music.
namespace chan {
inline constexpr const char* snd = "snd";
inline constexpr const char* env = "env";
inline constexpr const char* voc = "voc";
inline constexpr const char* mus = "mus";
}  // namespace chan

}  // namespace qv::pf

namespace qv {
namespace prop = pf::prop;
namespace chan = pf::chan;
}  // namespace qv
