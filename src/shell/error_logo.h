// The logo block at the top of the error screen.
#pragma once

inline constexpr int ErrorLogoWidth = 53;

// Prints the 15 lines at the cursor in the current attribute, the title in the tab.
void PRINT_ERROR_LOGO(const char* Title);
