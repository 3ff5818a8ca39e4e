// The game's two frame buffers and palette on a machine of their own, the clip box the
// whole plane and the screen the VGA's memory, with the game's variables as the program
// starts with them.
#pragma once

#include <gtest/gtest.h>

#include "base/guard.h"
#include "graphics/blitter.h"
#include "main.h"
#include "pc/machine.h"

class FrameBuffers : public ::testing::Test {
  protected:
    void SetUp() override {
        RESET_GAME_STATE();
        ALLOC_FRAME_BUFFERS(Background, Work, Palette);
        SET_FRAME_BUFFERS(Background, Work);
        SET_CLIP_RECT(0, 0, 320, 200);
        Screen = pc::video_memory();
    }
    void TearDown() override {
        FREE_BLOCK(Background);
        FREE_BLOCK(Work);
        FREE_BLOCK(Palette);
    }

    pc::Machine Machine;
    uint8_t* Background = nullptr;
    uint8_t* Work = nullptr;
    uint8_t* Palette = nullptr;
    uint8_t* Screen = nullptr;
};
