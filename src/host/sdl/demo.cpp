// A program of the window's own, written as for DOS, to try the host and to measure its
// load: "menu" waits on a key flag as the menus do while a colour cycles; "play" draws
// frame after frame with a tune on the timer tick and a wait in it, as the game does;
// without an argument it shows a picture and beeps at every key. Esc ends it; a second
// argument ends it after that many seconds. At the end it names the sound queue's mean.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "host/sdl/host.h"
#include "pc/costs.h"
#include "pc/pc.h"

namespace {

volatile uint8_t DemoKeys[128];
volatile uint8_t DemoLastKey;
unsigned DemoTickWait;
unsigned DemoNote;

void DEMO_KEYBOARD() {
    uint8_t Byte = pc::inp(0x60);
    if (Byte != 0xE0 && Byte != 0xE1) {
        DemoKeys[Byte & 0x7F] = (Byte & 0x80) ? 0 : 0x80;
        if (!(Byte & 0x80)) DemoLastKey = Byte;
    }
    pc::outp(0x20, 0x20);
}

// A tune on the user tick, then the wait that paces the program.
void DEMO_TICK() {
    static const unsigned Tune[8] = {262, 330, 392, 523, 392, 330, 262, 0};
    unsigned Hertz = Tune[DemoNote++ % 8];
    if (Hertz)
        pc::sound(Hertz);
    else
        pc::nosound();
    pc::delay(DemoTickWait);
}

uint8_t READ_KEY(uint8_t Code) {
    pc::spend(pc::cost::SharedRead);
    return DemoKeys[Code];
}

bool TIME_UP(uint32_t EndTick) {
    return EndTick != 0 && pc::bios_peekl(pc::BiosTickCount) >= EndTick;
}

void DRAW_PICTURE() {
    uint8_t* Plane = pc::video_memory();
    for (int Y = 0; Y < 200; Y++) {
        for (int X = 0; X < 320; X++) Plane[Y * 320 + X] = uint8_t((X / 20 + Y / 25 * 16) & 0xFF);
    }
    pc::video_written(64000);
}

void MENU_LOOP(uint32_t EndTick) {
    DRAW_PICTURE();
    uint32_t NextCycle = 0;
    uint8_t Shade = 0;
    while (!READ_KEY(0x01) && !TIME_UP(EndTick)) {
        uint32_t Tick = pc::bios_peekl(pc::BiosTickCount);
        if (Tick >= NextCycle) {
            NextCycle = Tick + 4;
            Shade = uint8_t((Shade + 8) & 63);
            pc::outp(0x3C8, 15);
            pc::outp(0x3C9, Shade);
            pc::outp(0x3C9, 63);
            pc::outp(0x3C9, 0);
        }
    }
}

void PLAY_LOOP(uint32_t EndTick) {
    DRAW_PICTURE();
    DemoTickWait = 10;
    pc::Handler Old = pc::getvect(0x1C);
    pc::setvect(0x1C, DEMO_TICK);
    uint8_t* Plane = pc::video_memory();
    static uint8_t Picture[64000];
    std::memcpy(Picture, Plane, sizeof Picture);
    int Frame = 0;
    while (!READ_KEY(0x01) && !TIME_UP(EndTick)) {
        pc::spend(pc::cost::PlayFrame);
        // Each figure's box is put back from the picture, then drawn one pixel on.
        for (int Figure = 0; Figure < 8; Figure++) {
            int Y = 20 + Figure * 22;
            for (int Step = 0; Step < 2; Step++) {
                int X = (Frame + Step + Figure * 37) % 305;
                for (int Row = 0; Row < 13; Row++) {
                    uint8_t* Line = Plane + (Y + Row) * 320 + X;
                    if (Step == 0)
                        std::memcpy(Line, Picture + (Y + Row) * 320 + X, 15);
                    else
                        std::memset(Line, Figure * 16 + 4, 15);
                }
            }
            pc::video_written(15 * 13 * 2);
        }
        Frame++;
    }
    pc::setvect(0x1C, Old);
    pc::nosound();
}

void TRY_LOOP(uint32_t EndTick) {
    DRAW_PICTURE();
    while (!READ_KEY(0x01) && !TIME_UP(EndTick)) {
        if (DemoLastKey) {
            pc::sound(440 + DemoLastKey * 20);
            pc::delay(80);
            pc::nosound();
            DemoLastKey = 0;
        }
    }
}

int DEMO(int ArgumentCount, char** Arguments) {
    std::string Mode = ArgumentCount > 1 ? Arguments[1] : "";
    uint32_t Seconds = ArgumentCount > 2 ? uint32_t(std::atoi(Arguments[2])) : 0;
    pc::Handler OldKeyboard = pc::getvect(0x09);
    pc::setvect(0x09, DEMO_KEYBOARD);
    pc::video_mode(pc::ModeGraphics320x200);
    uint32_t EndTick = Seconds ? pc::bios_peekl(pc::BiosTickCount) + Seconds * 182 / 10 : 0;
    if (Mode == "menu")
        MENU_LOOP(EndTick);
    else if (Mode == "play")
        PLAY_LOOP(EndTick);
    else
        TRY_LOOP(EndTick);
    pc::setvect(0x09, OldKeyboard);
    pc::video_mode(pc::ModeText80x25);
    pc::textattr(0x1E);
    pc::cputs(" \xDB\xB2\xB1\xB0 The window's own program ended \xB0\xB1\xB2\xDB ");
    pc::sound(880);
    pc::delay(150);
    pc::nosound();
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    sdlhost::SdlHost host;
    if (!host.open()) return 1;
    int status;
    {
        pc::Machine machine(&host);
        status = machine.run(DEMO, std::vector<std::string>(argv, argv + argc));
    }
    std::fprintf(stderr, "sound queue: %.1f ms on average, %d samples in the device\n",
                 host.sound().mean_queue_milliseconds(), sdlhost::Sound::DeviceSamples);
    host.close();
    return status;
}
