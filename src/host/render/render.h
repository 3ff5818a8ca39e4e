// What a person sees of the emulated PC, made the same way for the window, the page and the
// headless captures, and the window's way of bringing its picture up to date: the changed
// boxes, their rendering and their enlargement into the picture's 4:3 place. The
// library's face, for the hosts and the tests.
#pragma once

#include "host/render/changed_boxes.h"
#include "host/render/display.h"
#include "host/render/mode13.h"
#include "host/render/picture_rect.h"
#include "host/render/png.h"
#include "host/render/scaler.h"
#include "host/render/text_lines.h"
