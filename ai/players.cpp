/*
 * Names each strength for display; every value but Strong reads "Normal".
 */
#include "players.h"

namespace kez {

std::string_view strengthName(Strength strength) { return strength == Strength::Strong ? "Strong" : "Normal"; }

}  // namespace kez
