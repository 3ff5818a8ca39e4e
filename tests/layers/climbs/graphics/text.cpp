// A source of a layer that reaches past its include root (read by the climbing-include
// check, never compiled).
#include "../screens/menu.h"
#include <graphics/../screens/menu.h>
  #  include "resources/.."
#include "graphics/text.h" // ../screens/menu.h is not for this layer
#include "resources/..animation.h"
