// The menu widget: the main menu and the monster-IQ menu.
#pragma once

#include <cstdint>

#include "resources/animation.h"

// Both remembered choices are overwritten after each run of their menu.
extern int16_t LastMainChoice;
extern int16_t LastIqChoice;

int16_t MAIN_MENU(uint8_t* Palette, AniObject Font);
int16_t IQ_MENU(uint8_t* Palette, AniObject Font);
