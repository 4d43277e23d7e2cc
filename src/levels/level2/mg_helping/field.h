// The helping game's field as data: the twelve item kinds (colour, picture, hit rectangle) and
// the six slots (item angle, three start points, end point), and the rules of the charge.
#pragma once

#include <array>
#include <string>

#include "platform/types.h"

namespace qv::level2::helping {

inline constexpr int kKinds = 12;
inline constexpr int kSlots = 6;
inline constexpr int kWinCharge = 14;
// The bar's length stands for this many charges; a won bar rests at 14 of them.
inline constexpr double kBarCharges = 16;

struct Kind {
  double width, height, x, y;  // the hit rectangle, its corner relative to the item
  double pictureAngle;
};
inline constexpr std::array<Kind, kKinds> kKindTable{{
    {159, 78, -94, -36, -0.76},
    {159, 78, -93, -33, -0.87},
    {146, 85, -69, -41, -0.86},
    {171, 72, -90, -37, -0.76},
    {100, 100, -50, -50, 0},
    {126, 100, -60, -50, -0.65},
    {121, 108, -60, -55, 0},
    {109, 114, -53, -57, 0},
    {109, 116, -58, -41, 0.61},
    {131, 116, -63, -59, 0},
    {106, 124, -52, -62, 0},
    {112, 116, -54, -58, 0},
}};

struct Slot {
  double itemAngle;
  std::array<pf::Vec2, 3> starts;  // a base point outside the field and 20 px to either side
  pf::Vec2 end;                    // close to the amulet
};
inline constexpr std::array<Slot, kSlots> kSlotTable{{
    {2.72, {{{-299, 634}, {-279, 634}, {-319, 634}}}, {451, 319}},
    {0.16, {{{1300, 173}, {1280, 173}, {1320, 173}}}, {615, 256}},
    {0.95, {{{1100, -133}, {1080, -133}, {1120, -133}}}, {573, 171}},
    {2.82, {{{-243, 333}, {-223, 333}, {-263, 333}}}, {422, 256}},
    {-0.15, {{{1366, 667}, {1346, 667}, {1386, 667}}}, {574, 329}},
    {3.51, {{{-233, -66}, {-213, -66}, {-253, -66}}}, {443, 183}},
}};

// Where a reset parks each slot's item out of sight.
inline constexpr std::array<pf::Vec2, kSlots> kParking{
    {{1000, 1000}, {1000, 1000}, {1000, -1000}, {-1000, 1000}, {1000, 1000}, {-1000, -1000}}};

// Kinds 1 to 4 are red, 5 to 8 yellow, 9 to 12 violet.
bool violet(int kind);
// "red_1" … "violet_4".
std::string pictureOf(int kind);
// An arrival's charge: violet raises it by one, red and yellow lower it, never below 0.
int chargeAfterArrival(int charge, int kind);
// Seconds of a flight that starts at `charge`: faster at every fourth charge.
double flightTime(int charge);

}  // namespace qv::level2::helping
