/*
 * Turns a kind number into colour and picture, and a charge into its next value and flight time.
 */
#include "levels/level2/mg_helping/field.h"

#include <cmath>

namespace qv::level2::helping {

namespace {

constexpr const char* kColours[] = {"red", "yellow", "violet"};

int colourIndex(int kind) {
  return (kind - 1) / 4;
}

}  // namespace

bool violet(int kind) {
  return colourIndex(kind) == 2;
}

std::string pictureOf(int kind) {
  // Kind 7 has colour index 1, so 7 - 4 gives "yellow_3".
  return std::string(kColours[colourIndex(kind)]) + "_" +
         std::to_string(kind - 4 * colourIndex(kind));
}

int chargeAfterArrival(int charge, int kind) {
  if (violet(kind)) return charge + 1;
  return charge > 0 ? charge - 1 : 0;
}

double flightTime(int charge) {
  // Charges 0 to 3 give 7.5 s, 4 to 7 give 5 s, 12 and 13 give 3 s.
  return 15.0 / (std::floor(charge / 4.0) + 2);
}

}  // namespace qv::level2::helping
