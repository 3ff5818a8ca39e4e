// One whole game: its start, the five sectors one after another, and its end.
#include "game/play.h"

#include "base/guard.h"
#include "game/contact.h"
#include "game/level.h"
#include "game/play_frame.h"
#include "graphics/blitter.h"
#include "graphics/cells.h"
#include "graphics/text.h"
#include "machine/effects.h"
#include "machine/fade.h"
#include "machine/keyboard.h"
#include "resources/picture.h"

// The one call from the game upwards: after the fifth sector the play loop shows the
// ending page, a page of the screens, before it frees the game's blocks. Shown by MAIN
// after those frees, the page and its fades would run a few clocks earlier.
#include "screens/ending.h"

// Carries one PlayState through a whole game. The blocks allocated here last until END_GAME, while
// the grid belongs to one sector: START_SECTOR gets it from LOAD_SECTOR and END_SECTOR frees it on
// each way out of the frame loop. The score, the lives and the clock's tick count run on from
// sector to sector; the clock itself starts again. The pattern blocks must be allocated before
// LOAD_PATTERN fills them.
void START_GAME(PlayState& Play) {
    Play.Lives = StartLives;
    Play.ClockTickCount = 0;
    Play.Cheats = CheatState{};
    pc::srand(static_cast<unsigned>(pc::time()));
    KEYS_CLEAR_CONTROLS();
    ALLOC_BLOCK(Play.NormalPattern, PatternBytes, 1);
    ALLOC_BLOCK(Play.HighlightPattern, PatternBytes, 1);
    ALLOC_MONSTERS(Play.Monsters);
    ALLOC_DISKS(Play.Disks);
    ALLOC_OUTLINE_LISTS(Play.PlayerList, Play.MonsterList);
    LOAD_PATTERN(Play.NormalPattern, "sector.bck");
    LOAD_PATTERN(Play.HighlightPattern, "sector.set");
    Play.ClockWidthShown = 0;
    Play.ClockWidthDrawn = 0;
    Play.Sector = 0;
    Play.Score = 0;
}

void START_SECTOR(PlayState& Play) {
    Play.KeyTaken = 0;
    Play.SectorDone = 0;
    Play.ClockTaken = 0;
    Play.DiskCollected = 0;
    Play.ExitMessageShown = 0;
    Play.LifeLost = 0;
    Play.ExitMessageFrames = 0;
    FlashToggle = 0;

    // "sector00" takes eight characters and the terminator, so a two-digit sector number fits with
    // one byte to spare.
    char Name[10];
    pc::sprintf(Name, sizeof Name, "sector%02d", Play.Sector);
    Play.Grid = LOAD_SECTOR(Name, Play.Palette, Play.Player, Play.Monsters, Play.Disks, Play.Key,
                            Play.Exit, Play.ClockItem, Play.DiskCount, Play.MonsterCount);
    // What is on the screen now becomes the clean picture that RESTORE_CELL copies from. The score
    // and life icons must come after it, or they would be part of that picture.
    CAPTURE_SCREEN();
    AniObject Font = Play.Set[AniFont];
    SHOW_SCORE(Play.Score, Play.NormalPattern, Font, TextDraw, 1);
    const AniFrame& Icon = FRAME_WITHIN(Play.Set[AniManRight], 4);
    // Lives must not exceed StartLives, the size of LifeIcons. The three icons stand at x 270, 286
    // and 302.
    for (int16_t I = 0; I < Play.Lives; I++) {
        Play.LifeIcons[I] = LIFE_ICON_PLACE(I, 4);
        DRAW_CELL_SPRITE(Icon.Pixels, Play.LifeIcons[I].X, Play.LifeIcons[I].Y);
        PRESENT_CELL(Play.LifeIcons[I].X, Play.LifeIcons[I].Y);
    }
    SHOW_PALETTE(Play.Palette, 0, 0);

    Play.Key.Frame = 0;
    Play.Exit.Frame = 0;
    Play.ClockItem.Frame = 0;
    Play.Player.Frame = 0;
    Play.Player.Dir = DirLeft;
    Play.Wish = DirLeft;
    for (int16_t I = 0; I < Play.MonsterCount; I++) {
        Mover& Monster = Play.Monsters[I];
        // The direction is chosen before the frame because it selects the animation whose Count
        // bounds the random frame.
        Monster.Dir = static_cast<int16_t>(pc::rand() % 4);
        Monster.Frame = static_cast<int16_t>(pc::rand() % Play.Set[AniBadLeft + Monster.Dir].Count);
    }
    for (int16_t I = 0; I < Play.DiskCount; I++) {
        Play.Disks[I].Frame = static_cast<int16_t>(pc::rand() % Play.Set[AniDisk].Count);
    }
    Play.Clock = ClockStart;
}

void END_SECTOR(PlayState& Play) {
    FREE_BLOCK(Play.Grid);
    Play.Grid = nullptr;
    // After Esc or the last life neither flag need be set, and Sector then keeps its number, which
    // tells END_GAME that the game was not finished.
    if (Play.SectorDone || Play.Cheats.NextSector) {
        Play.Cheats.NextSector = 0;
        Play.Sector++;
        SOUND_LEVEL_DONE();
    }
}

int16_t END_GAME(PlayState& Play) {
    // Clears the Esc that may have ended the game, so that code testing the key table afterwards
    // does not take it for a new press.
    SharedState.KeyTable[KeyEsc] = 0;
    if (Play.Sector == SectorCount) {
        ENDING_PAGE(Play.Palette);
    } else {
        SHOW_PALETTE(Play.Palette, 1, 0);
    }
    FREE_BLOCK(Play.NormalPattern);
    FREE_BLOCK(Play.HighlightPattern);
    FREE_BLOCK(Play.PlayerList);
    FREE_BLOCK(Play.MonsterList);
    FREE_BLOCK(Play.Monsters);
    FREE_BLOCK(Play.Disks);
    return Play.Score;
}

int16_t PLAY_GAME(AniObject* Set, uint8_t* Palette, int16_t MonsterIq) {
    PlayState Play{};
    Play.Set = Set;
    Play.Palette = Palette;
    Play.MonsterIq = MonsterIq;
    START_GAME(Play);
    do {
        START_SECTOR(Play);
        do {
            // A 0 leaves only the frame loop, so END_SECTOR still frees the grid. A lost life that
            // leaves Lives at 0 or more does not come here: the sector goes on without
            // START_SECTOR.
            if (!PLAY_FRAME(Play)) break;
        } while (!KEY_FLAG(KeyEsc) && !Play.SectorDone);
        END_SECTOR(Play);
    } while (!KEY_FLAG(KeyEsc) && Play.Sector != SectorCount && Play.Lives >= 0);
    return END_GAME(Play);
}
