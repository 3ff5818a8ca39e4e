// The text console as the program uses it, over the runtime's conio.
#pragma once

#include <cstdint>

void CONSOLE_CLEAR();
void CONSOLE_ATTRIBUTE(uint8_t Attribute);
void CONSOLE_FOREGROUND(uint8_t Colour);
void CONSOLE_BACKGROUND(uint8_t Colour);
void CONSOLE_PRINT(const char* Format, ...);
void CONSOLE_GOTO(int Column, int Row);
int CONSOLE_COLUMN();
int CONSOLE_ROW();
void CONSOLE_WINDOW(int Left, int Top, int Right, int Bottom);
void CONSOLE_TEXT_MODE(int Mode);
int CONSOLE_READ_KEY();
int CONSOLE_KEY_AVAILABLE();
void PRINT_STDOUT(const char* Format, ...);
