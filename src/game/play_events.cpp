// What happens in a frame besides moving and drawing: the music key, the exit and its
// message, a collected disk and a lost life.
#include "game/play_events.h"

#include "game/level.h"
#include "graphics/blitter.h"
#include "graphics/cells.h"
#include "graphics/text.h"
#include "machine/keyboard.h"

namespace {

// Applies the events of a frame to the shared PlayState and leaves most of the drawing to
// PLAY_FRAME. COLLECT_DISK changes the work plane and sets DiskCollected, which PRESENT_FIGURES
// later turns into screen updates. LOSE_LIFE presents the old places itself, because the positions
// are reset before the frame is drawn.
const char* MUSIC_TEXT(int16_t Muted) {
    return Muted ? "Music OFF" : "Music ON";
}

} // namespace

// The message names the state that follows the press; the game stands while M is held.
void MUSIC_TOGGLE(PlayState& Play) {
    AniObject Font = Play.Set[AniFont];
    const uint8_t* Pattern = Play.HighlightPattern;
    // One call shows the exit message and the next removes it, so this pair of calls hides it
    // while the notice is up.
    if (Play.ExitMessageShown) FLASH_EXIT_MESSAGE(Pattern, Font);
    int16_t Muted = SharedState.MusicMuted == 0 ? 1 : 0;
    FLASH_NOTICE(MUSIC_TEXT(Muted), Pattern, Font);
    // Stored before the second FLASH_NOTICE, so that both calls get the same text.
    SharedState.MusicMuted = Muted;
    // Without this wait a held key would toggle the music again on the next frame.
    while (KEY_FLAG(KeyM)) {
    }
    FLASH_NOTICE(MUSIC_TEXT(SharedState.MusicMuted), Pattern, Font);
    if (Play.ExitMessageShown) FLASH_EXIT_MESSAGE(Pattern, Font);
}

void EXIT_RULES(PlayState& Play, int16_t OnExit) {
    AniObject Font = Play.Set[AniFont];
    if (OnExit && !Play.KeyTaken && !Play.ExitMessageShown) {
        FLASH_EXIT_MESSAGE(Play.HighlightPattern, Font);
        Play.ExitMessageShown = 1;
        Play.ExitMessageFrames = 0;
    }
    // The count stops at 300, so a player who stays on the exit keeps the message up without the
    // counter growing further.
    if (Play.ExitMessageShown && Play.ExitMessageFrames < ExitMessageFrameCount) {
        Play.ExitMessageFrames++;
    }
    if (Play.ExitMessageFrames >= ExitMessageFrameCount && !OnExit) {
        FLASH_EXIT_MESSAGE(Play.HighlightPattern, Font);
        Play.ExitMessageFrames = 0;
        Play.ExitMessageShown = 0;
    }
    if (OnExit && Play.KeyTaken) Play.SectorDone = 1;
}

void COLLECT_DISK(PlayState& Play, int16_t Index) {
    AniObject Font = Play.Set[AniFont];
    Placement& Disk = Play.Disks[Index];
    // The old number must be erased before Score changes. The larger of both widths is kept, so
    // that presenting it also covers what a wider old number left on the screen.
    int16_t OldWidth = SHOW_SCORE(Play.Score, Play.NormalPattern, Font, TextErase, 0);
    Play.Score += Play.MonsterIq == 1 ? 2 : 1;
    int16_t NewWidth = SHOW_SCORE(Play.Score, Play.NormalPattern, Font, TextDraw, 0);
    Play.ScoreWidth = OldWidth > NewWidth ? OldWidth : NewWidth;
    // The grid cell, not the disk list, records that the disk is gone.
    Play.Grid[(Disk.Y / CellHeight) * GridColumns + Disk.X / CellWidth] = CELL_FLOOR;
    RESTORE_RECT(Disk.X, Disk.Y, CellBoxWidth, CellBoxHeight);
    Play.CollectedDisk = Index;
    Play.DiskCollected = 1;
}

void LOSE_LIFE(PlayState& Play) {
    Play.LifeLost = 0;
    RESTORE_CELL(Play.Player.X, Play.Player.Y);
    for (int16_t I = 0; I < Play.MonsterCount; I++) {
        RESTORE_CELL(Play.Monsters[I].X, Play.Monsters[I].Y);
    }
    // The screen still shows the figures where the last frame left them; the move boxes reach back
    // to those places.
    PRESENT_MOVE_BOX(Play.Player);
    for (int16_t I = 0; I < Play.MonsterCount; I++) PRESENT_MOVE_BOX(Play.Monsters[I]);
    RESET_POSITIONS(Play.Grid, Play.Player, Play.Monsters);
    Play.Player.Dir = DirLeft;
    Play.Wish = DirLeft;
    Play.Lives--;
    // Leaves before Lives, now -1, is used as an index. Otherwise it names the last icon: going
    // from 3 to 2 removes the one at x 302.
    if (Play.Lives < 0) return;
    Placement& Icon = Play.LifeIcons[Play.Lives];
    Icon = LIFE_ICON_PLACE(Play.Lives, Icon.Frame);
    RESTORE_CELL(Icon.X, Icon.Y);
    PRESENT_CELL(Icon.X, Icon.Y);
    Play.Clock = ClockStart;
}
