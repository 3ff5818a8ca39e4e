// Sources planted with includes across the layers, read by the layer check and never
// compiled. Of this file, the four that reach screens/ or climb are refused.
// clang-format off
#include <cstdint>

#include "../screens/menu.h"
#include "graphics/text.h"
#include "resources/..animation.h"
#include "screens/menu.h"
#include <graphics/../screens/menu.h>
  #  include "resources/.."
