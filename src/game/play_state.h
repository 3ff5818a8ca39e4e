// The record of one game, from "sector00" to the ending or the last life, that the play loop
// and its frames share.
#pragma once

#include <cstdint>

#include "base/records.h"
#include "game/cheats.h"
#include "resources/animation.h"

inline constexpr int16_t SectorCount = 5;
inline constexpr int16_t StartLives = 3;
inline constexpr int16_t ClockStart = 50;
inline constexpr int16_t FramesPerClockStep = 40;
inline constexpr int16_t ExitMessageFrameCount = 300;

// The icons of the status line: the taken key, and the lives left from x 270 on.
inline constexpr int16_t StatusIconY = 184;
inline constexpr int16_t TakenKeyX = 152;
inline constexpr int16_t LifeIconX = 270;
inline constexpr int16_t LifeIconStep = 16;

inline Placement LIFE_ICON_PLACE(int16_t Life, int16_t Frame) {
    return Placement{static_cast<int16_t>(LifeIconX + LifeIconStep * Life), StatusIconY, Frame};
}

struct PlayState {
    // What the caller hands over.
    AniObject* Set;
    uint8_t* Palette;
    int16_t MonsterIq;

    // Game-wide.
    int16_t Lives;
    int16_t Score;
    int16_t Sector;
    CheatState Cheats;
    uint8_t* NormalPattern;
    uint8_t* HighlightPattern;
    Mover* Monsters;
    Placement* Disks;
    uint16_t* PlayerList;
    uint16_t* MonsterList;
    Placement LifeIcons[StartLives];
    int16_t ClockTickCount;
    int16_t ClockWidthShown;
    int16_t ClockWidthDrawn;

    // One sector.
    uint8_t* Grid;
    Mover Player;
    int16_t Wish;
    int16_t MonsterCount;
    int16_t DiskCount;
    Placement Key;
    Placement Exit;
    Placement ClockItem;
    int16_t Clock;
    int16_t KeyTaken;
    int16_t ClockTaken;
    int16_t SectorDone;
    int16_t LifeLost;
    int16_t DiskCollected;
    int16_t CollectedDisk;
    int16_t ScoreWidth;
    int16_t ExitMessageShown;
    int16_t ExitMessageFrames;
};
