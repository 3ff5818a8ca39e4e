// The menu widget: the main menu and the monster-IQ menu.
#pragma once

#include <cstdint>

#include "resources/animation.h"

// Room for 79 characters and the closing zero.
inline constexpr int MenuEntryBytes = 80;
using MenuEntry = char[MenuEntryBytes];

// Both remembered choices are overwritten after each run of their menu.
extern int16_t LastMainChoice;
extern int16_t LastIqChoice;

int16_t MAIN_MENU(uint8_t* Palette, AniObject Font);
int16_t IQ_MENU(uint8_t* Palette, AniObject Font);
// Count may be at most 10, and Palette is overwritten with the menu's own colours.
int16_t RUN_MENU(const char* BaseName, MenuEntry* Entries, int16_t Count, uint8_t* Palette,
                 AniObject Font, int16_t Opening);
void FILL_MAIN_MENU_ITEMS(MenuEntry* Entries);
void FILL_IQ_MENU_ITEMS(MenuEntry* Entries);
void DRAW_MENU_ITEMS(MenuEntry* Entries, int16_t Count, const uint8_t* Normal, AniObject Font);
void MOVE_MENU_SELECTION(MenuEntry* Entries, int16_t Count, int16_t& Selection,
                         const uint8_t* Normal, const uint8_t* Selected, AniObject Font,
                         int16_t Dir);
void WRAP_MENU_SELECTION(int16_t& Selection, int16_t Count);
// Blocks until the arrow is released or the pulse has run out.
void PULSE_ARROW_COLOUR(int16_t Dir);
