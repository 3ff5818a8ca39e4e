// The "/prg" switch: every frame of every animation on the text screen.
#pragma once

#include "resources/animation.h"

void INSPECT_ANIMATIONS(const AniObject* Set);
