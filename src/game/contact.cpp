// Contact between the player and a monster, decided on the edge pixels of their frames,
// and the death sequence that follows it.
#include "game/contact.h"

#include "graphics/blitter.h"
#include "graphics/cells.h"
#include "machine/effects.h"

namespace {

constexpr int BoxColumns = 15, BoxRows = 13;

// The pixel at index P of a frame's row-major data of Size pixels; the outline walks a
// full 15 x 13 box, so a smaller frame reads as transparent past its end.
uint8_t BOX_PIXEL(const AniFrame& Frame, int Size, int P) {
    return P < Size ? Frame.Pixels[P] : 0;
}

// An outline's offsets lie between those of its box's first and last pixel. Two boxes
// whose spans of offsets are apart share none; a span past either end of the 16-bit
// offsets is never taken as apart.
bool BOXES_APART(const Mover& A, const Mover& B) {
    int FirstA = A.Y * 320 + A.X, LastA = FirstA + (BoxRows - 1) * 320 + BoxColumns - 1;
    int FirstB = B.Y * 320 + B.X, LastB = FirstB + (BoxRows - 1) * 320 + BoxColumns - 1;
    if (FirstA < 0 || FirstB < 0 || LastA > 0xFFFF || LastB > 0xFFFF) return false;
    return LastA < FirstB || LastB < FirstA;
}

// Whether the two outlines share an offset. Offsets of the monster's outside the range of
// the player's are passed over without a search.
bool OUTLINES_MEET(const uint16_t* PlayerList, int16_t PlayerCount, const uint16_t* MonsterList,
                   int16_t MonsterCount) {
    if (PlayerCount == 0) return false;
    uint16_t Lowest = PlayerList[0], Highest = PlayerList[0];
    for (int16_t A = 1; A < PlayerCount; A++) {
        if (PlayerList[A] < Lowest) Lowest = PlayerList[A];
        if (PlayerList[A] > Highest) Highest = PlayerList[A];
    }
    for (int16_t B = 0; B < MonsterCount; B++) {
        if (MonsterList[B] < Lowest || MonsterList[B] > Highest) continue;
        for (int16_t A = 0; A < PlayerCount; A++) {
            if (PlayerList[A] == MonsterList[B]) return true;
        }
    }
    return false;
}

void DEATH_SEQUENCE(const Mover& Player, const Mover& Monster, AniObject MonsterAnimation,
                    AniObject DeathAnimation) {
    RESTORE_CELL(Player.X, Player.Y);
    PRESENT_MOVE_BOX(Player);
    const AniFrame& MonsterFrame = FRAME_WITHIN(MonsterAnimation, Monster.Frame);
    for (int Round = 0; Round < 2; Round++) {
        for (int16_t K = 0; K < DeathAnimation.Count; K++) {
            DRAW_SPRITE(DeathAnimation.Frames[K].Pixels, Player.X, Player.Y, CellBoxWidth,
                        CellBoxHeight);
            DRAW_CELL_SPRITE(MonsterFrame.Pixels, Monster.X, Monster.Y);
            PRESENT_MOVE_BOX(Monster);
            PRESENT_RECT(Player.X, Player.Y, CellBoxWidth, CellBoxHeight);
            RESTORE_RECT(Player.X, Player.Y, CellBoxWidth, CellBoxHeight);
            RESTORE_CELL(Monster.X, Monster.Y);
            SOUND_DEATH_STEP(static_cast<int16_t>(K + 1));
        }
    }
}

} // namespace

const AniFrame& FRAME_WITHIN(AniObject Animation, int16_t Index) {
    if (Index < 0 || Index >= Animation.Count) Index = Index < 0 ? 0 : Index % Animation.Count;
    return Animation.Frames[Index];
}

int16_t BUILD_OUTLINE(const AniFrame& Frame, int16_t X, int16_t Y, uint16_t* List) {
    int16_t Count = 0;
    int Size = Frame.Width * Frame.Height;
    int P = 0;
    for (int R = 0; R < BoxRows; R++) {
        uint16_t RowStart = static_cast<uint16_t>((Y + R) * 320 + X);
        for (int C = 0; C < BoxColumns; C++, P++) {
            if (BOX_PIXEL(Frame, Size, P) == 0) continue;
            List[Count++] = static_cast<uint16_t>(RowStart + C);
            if (R == 0 || R == BoxRows - 1) continue;
            while (C <= BoxColumns - 2 && BOX_PIXEL(Frame, Size, P + 1) != 0) P++, C++;
            List[Count++] = static_cast<uint16_t>(RowStart + C);
        }
    }
    return Count;
}

int16_t CHECK_MONSTER_CONTACT(uint16_t* PlayerList, uint16_t* MonsterList, int16_t MonsterCount,
                              const AniFrame& PlayerFrame, const Mover& Player,
                              AniObject MonsterAnimation, const Mover* Monsters,
                              AniObject DeathAnimation) {
    int16_t PlayerCount = -1; // the player's outline, built for the first monster near
    for (int16_t I = 0; I < MonsterCount; I++) {
        const Mover& Monster = Monsters[I];
        const AniFrame& Frame = FRAME_WITHIN(MonsterAnimation, Monster.Frame);
        if (BOXES_APART(Player, Monster)) continue;
        if (PlayerCount < 0)
            PlayerCount = BUILD_OUTLINE(PlayerFrame, Player.X, Player.Y, PlayerList);
        int16_t Count = BUILD_OUTLINE(Frame, Monster.X, Monster.Y, MonsterList);
        if (OUTLINES_MEET(PlayerList, PlayerCount, MonsterList, Count)) {
            DEATH_SEQUENCE(Player, Monster, MonsterAnimation, DeathAnimation);
            return 1;
        }
    }
    return 0;
}
