// The settings file, the high-score table and the ending file.
#pragma once

inline constexpr int ScoreLines = 10;
inline constexpr int ScoreLineBytes = 80;
using ScoreSlot = char[ScoreLineBytes];

void LOAD_SETTINGS();
void SAVE_SETTINGS();
void MAKE_DEFAULT_SCORES(ScoreSlot* Table);
void LOAD_SCORES(ScoreSlot* Table);
void SAVE_SCORES(const ScoreSlot* Table);
void WRITE_END_FILE();
