// One frame of play: move, steer, pick up, count the clock, test contact, then draw the
// changed boxes and put the work buffer back to the clean picture.
#include "game/play_frame.h"

#include "game/contact.h"
#include "game/level.h"
#include "game/movement.h"
#include "game/play_events.h"
#include "graphics/blitter.h"
#include "graphics/cells.h"
#include "graphics/text.h"
#include "machine/effects.h"
#include "machine/keyboard.h"
#include "machine/pause.h"
#include "pc/pc.h"

namespace {

// Steering can change a figure's direction after its frame was last wrapped, so the frame may lie
// past the end of the new animation; FRAME_WITHIN deals with that.
const uint8_t* PIXELS(AniObject Animation, int16_t Frame) {
    return FRAME_WITHIN(Animation, Frame).Pixels;
}

// The grid, not the Disks array, tells whether a disk is still there: its entry keeps its index
// and place, and the loops below skip it once its cell is not CELL_DISK. A disk at (28, 24) is in
// column 2, row 2, so cell 2 * 22 + 2 = 46. The place must lie inside the grid, as the index is
// not checked.
uint8_t DISK_CELL(const PlayState& Play, const Placement& Disk) {
    return Play.Grid[(Disk.Y / CellHeight) * GridColumns + Disk.X / CellWidth];
}

int16_t LARGER(int16_t A, int16_t B) {
    return A > B ? A : B;
}

void TAKE_ITEMS(PlayState& Play) {
    if (!Play.KeyTaken && SAME_PLACE(Play.Key, Play.Player)) {
        SOUND_BONUS();
        // The old place is restored first because the next assignment overwrites its coordinates.
        // From then on the same Placement is drawn, presented and erased as the icon in the status
        // line.
        RESTORE_CELL(Play.Key.X, Play.Key.Y);
        Play.Key = Placement{TakenKeyX, StatusIconY, 0};
        Play.KeyTaken = 1;
    }
    if (!Play.ClockTaken && SAME_PLACE(Play.ClockItem, Play.Player)) {
        SOUND_BONUS();
        RESTORE_CELL(Play.ClockItem.X, Play.ClockItem.Y);
        Play.Clock = ClockStart;
        Play.ClockTaken = 1;
    }
    EXIT_RULES(Play, SAME_PLACE(Play.Exit, Play.Player));
    for (int16_t I = 0; I < Play.DiskCount; I++) {
        const Placement& Disk = Play.Disks[I];
        // The disk is taken shortly before the player covers it: with the disk at x 42 and the
        // player coming from the left on the same y, it matches at x 29, since 29 + 13 = 42.
        if (DISK_CELL(Play, Disk) == CELL_DISK && DISK_AHEAD(Play.Player, Disk, Play.Player.Dir)) {
            COLLECT_DISK(Play, I);
            // One disk a frame at most, as PRESENT_FIGURES has a single CollectedDisk to show.
            break;
        }
    }
}

// The clock falls by one every 40 frames and runs out below 0, not at 0: from 50 with a tick count
// of 0 that takes 51 steps, or 2040 frames. Running after TAKE_ITEMS, it lets a clock item picked
// up at the last moment refill the clock before the step is counted.
void COUNT_CLOCK(PlayState& Play) {
    Play.ClockTickCount++;
    if (Play.ClockTickCount >= FramesPerClockStep) {
        Play.ClockTickCount = 0;
        // The ticks go on while the clock is stopped, so the first step after it is released may
        // come in fewer than 40 frames.
        if (!Play.Cheats.ClockStopped) Play.Clock--;
    }
    if (Play.Clock < 0) {
        SOUND_TIME_OUT();
        Play.Clock = ClockStart;
        Play.LifeLost = 1;
    }
}

// Draws into the work buffer only. Later figures cover earlier ones: monsters lie over the player,
// and the disks over both. The sums with Dir need the four animations of a figure to stand in the
// order of the directions.
void DRAW_FIGURES(PlayState& Play) {
    AniObject* Set = Play.Set;
    DRAW_CELL_SPRITE(PIXELS(Set[AniOut], Play.Exit.Frame), Play.Exit.X, Play.Exit.Y);
    DRAW_CELL_SPRITE(PIXELS(Set[AniManLeft + Play.Player.Dir], Play.Player.Frame), Play.Player.X,
                     Play.Player.Y);
    for (int16_t I = 0; I < Play.MonsterCount; I++) {
        const Mover& Monster = Play.Monsters[I];
        DRAW_CELL_SPRITE(PIXELS(Set[AniBadLeft + Monster.Dir], Monster.Frame), Monster.X,
                         Monster.Y);
    }
    DRAW_CELL_SPRITE(PIXELS(Set[AniKey], Play.Key.Frame), Play.Key.X, Play.Key.Y);
    if (!Play.ClockTaken) {
        DRAW_CELL_SPRITE(PIXELS(Set[AniClock], Play.ClockItem.Frame), Play.ClockItem.X,
                         Play.ClockItem.Y);
    }
    for (int16_t I = 0; I < Play.DiskCount; I++) {
        const Placement& Disk = Play.Disks[I];
        if (DISK_CELL(Play, Disk) == CELL_DISK) {
            DRAW_CELL_SPRITE(PIXELS(Set[AniDisk], Disk.Frame), Disk.X, Disk.Y);
        }
    }
    const uint8_t* Pattern = Play.Clock > 10 ? Play.NormalPattern : Play.HighlightPattern;
    Play.ClockWidthDrawn = SHOW_CLOCK(Play.Clock, Pattern, Set[AniFont], TextDraw, 0);
}

void PRESENT_FIGURES(PlayState& Play) {
    PRESENT_CELL(Play.Exit.X, Play.Exit.Y);
    // The move box also covers the pixels the figure has just left, so no separate erase on the
    // screen is needed. After a step right from x 28 to 29 it starts at 28 and is 16 wide.
    PRESENT_MOVE_BOX(Play.Player);
    for (int16_t I = 0; I < Play.MonsterCount; I++) PRESENT_MOVE_BOX(Play.Monsters[I]);
    PRESENT_CELL(Play.Key.X, Play.Key.Y);
    if (!Play.ClockTaken) PRESENT_CELL(Play.ClockItem.X, Play.ClockItem.Y);
    for (int16_t I = 0; I < Play.DiskCount; I++) {
        const Placement& Disk = Play.Disks[I];
        if (DISK_CELL(Play, Disk) == CELL_DISK) PRESENT_CELL(Disk.X, Disk.Y);
    }
    // The loop above passes over a disk whose cell has changed, so the collected one is presented
    // here by its index, once, to bring its place on the screen up to date.
    if (Play.DiskCollected) {
        Play.DiskCollected = 0;
        PRESENT_RECT(ScoreX, NumbersY, Play.ScoreWidth, TextHeight);
        const Placement& Disk = Play.Disks[Play.CollectedDisk];
        PRESENT_CELL(Disk.X, Disk.Y);
        SOUND_DISK();
    }
    // The wider of the last and the present number is copied. When the clock goes from 10 to 9,
    // the narrower width would leave part of the old number on the screen.
    PRESENT_RECT(ClockX, NumbersY, LARGER(Play.ClockWidthShown, Play.ClockWidthDrawn), TextHeight);
}

// Puts the clean picture back in the work buffer while the screen keeps showing the figures. It
// must follow PRESENT_FIGURES, and its places and conditions must match those of DRAW_FIGURES, or
// traces of a figure would stay in the buffer and be presented later.
void ERASE_FIGURES(PlayState& Play) {
    RESTORE_CELL(Play.Exit.X, Play.Exit.Y);
    RESTORE_CELL(Play.Player.X, Play.Player.Y);
    for (int16_t I = 0; I < Play.MonsterCount; I++) {
        RESTORE_CELL(Play.Monsters[I].X, Play.Monsters[I].Y);
    }
    RESTORE_CELL(Play.Key.X, Play.Key.Y);
    if (!Play.ClockTaken) RESTORE_CELL(Play.ClockItem.X, Play.ClockItem.Y);
    for (int16_t I = 0; I < Play.DiskCount; I++) {
        const Placement& Disk = Play.Disks[I];
        if (DISK_CELL(Play, Disk) == CELL_DISK) RESTORE_CELL(Disk.X, Disk.Y);
    }
    // The clock has not changed since it was drawn, so this width is that of the number now on the
    // screen, kept for the next frame's comparison.
    Play.ClockWidthShown =
        SHOW_CLOCK(Play.Clock, Play.NormalPattern, Play.Set[AniFont], TextErase, 0);
}

// The exit's frame is the frame counter: the player and the key advance on its even
// values, the clock item on its multiples of 5, everything else on every frame. A figure
// that turned into a shorter animation is wrapped here as well as where it is drawn.
void ADVANCE_ANIMATIONS(PlayState& Play) {
    AniObject* Set = Play.Set;
    // The counter wraps with the exit's animation, so the rhythm depends on its length: with an
    // odd Count, the last value and the 0 after it are both even, and the player advances on two
    // frames running.
    int16_t Counter = Play.Exit.Frame;
    if (Counter % 2 == 0) {
        Play.Player.Frame++;
        Play.Key.Frame++;
    }
    if (Counter % 5 == 0) Play.ClockItem.Frame++;
    if (Play.Player.Frame >= Set[AniManLeft + Play.Player.Dir].Count) Play.Player.Frame = 0;
    for (int16_t I = 0; I < Play.MonsterCount; I++) {
        Mover& Monster = Play.Monsters[I];
        Monster.Frame++;
        if (Monster.Frame >= Set[AniBadLeft + Monster.Dir].Count) Monster.Frame = 0;
    }
    for (int16_t I = 0; I < Play.DiskCount; I++) {
        Placement& Disk = Play.Disks[I];
        Disk.Frame++;
        if (Disk.Frame >= Set[AniDisk].Count) Disk.Frame = 0;
    }
    if (Play.Key.Frame >= Set[AniKey].Count) Play.Key.Frame = 0;
    Play.Exit.Frame++;
    if (Play.Exit.Frame >= Set[AniOut].Count) Play.Exit.Frame = 0;
    if (Play.ClockItem.Frame >= Set[AniClock].Count) Play.ClockItem.Frame = 0;
}

} // namespace

// The steps depend on their order: figures move first, then items, clock and contact are judged at
// the new places, and only a game that goes on is drawn.
int16_t PLAY_FRAME(PlayState& Play) {
    pc::frame_work();
    AniObject* Set = Play.Set;
    // Read before the cheat keys are handled, so a change made there reaches the player in this
    // frame and the monsters in the next. For monsters it only turns on the clamp; STEER_MONSTER
    // still respects walls.
    int16_t Walls = Play.Cheats.WalkThroughWalls;
    // STEP_MOVER sets box fields but never clears them, so without this a figure that stands still
    // would keep the grown box of an earlier step.
    CLEAR_MOVE_BOX(Play.Player);
    for (int16_t I = 0; I < Play.MonsterCount; I++) CLEAR_MOVE_BOX(Play.Monsters[I]);
    for (int16_t I = 0; I < Play.MonsterCount; I++) {
        Mover& Monster = Play.Monsters[I];
        if (STEER_MONSTER(Monster, Play.Grid, Play.MonsterIq))
            STEP_MOVER(Monster.Dir, Monster, Walls);
    }
    HANDLE_CHEAT_KEYS(Play.Cheats, Play.ExitMessageShown, Play.HighlightPattern, Set[AniFont]);
    STEER_PLAYER(Play.Player, Play.Wish, Play.Grid, Play.Cheats.WalkThroughWalls);
    if (KEY_FLAG(KeyPause)) PAUSE_GAME(Play.Palette);
    if (KEY_FLAG(KeyM)) MUSIC_TOGGLE(Play);
    TAKE_ITEMS(Play);
    COUNT_CLOCK(Play);
    // Immortality skips only the contact test; a clock that runs out still costs a life. Both
    // causes set the same flag, so together in one frame they lead to one LOSE_LIFE call.
    if (!Play.Cheats.Immortal &&
        CHECK_MONSTER_CONTACT(Play.PlayerList, Play.MonsterList, Play.MonsterCount,
                              FRAME_WITHIN(Set[Play.Player.Dir], Play.Player.Frame), Play.Player,
                              Set[AniBadLeft], Play.Monsters, Set[AniKill])) {
        Play.LifeLost = 1;
    }
    if (Play.LifeLost) {
        LOSE_LIFE(Play);
        if (Play.Lives < 0) return 0;
    }
    DRAW_FIGURES(Play);
    PRESENT_FIGURES(Play);
    ERASE_FIGURES(Play);
    ADVANCE_ANIMATIONS(Play);
    // Ends the frame loop in PLAY_GAME after this frame; END_SECTOR then clears the cheat, so one
    // press skips one sector.
    if (Play.Cheats.NextSector) Play.SectorDone = 1;
    return 1;
}
