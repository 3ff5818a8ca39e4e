// The emulated PC: one object that owns every device, the clock and the vector table.
// A host connects it to the world; a test builds a fresh one for every case.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "pc/bios.h"
#include "pc/console.h"
#include "pc/costs.h"
#include "pc/dos.h"
#include "pc/keyboard.h"
#include "pc/pc.h"
#include "pc/pic.h"
#include "pc/pit.h"
#include "pc/vga.h"

namespace pc {

class Machine;

// What a person would see at this moment, for the renderer that both hosts share.
struct Display {
    uint8_t mode = 0x03;               // 03h text, 13h graphics
    int columns = 80, rows = 25;       // text modes: 80x25 (9x16 cells) or 80x50 (8x8)
    const uint8_t* plane = nullptr;    // mode 13h: 64,000 palette indices
    const uint8_t (*dac)[3] = nullptr; // 256 entries of 6-bit red, green, blue
    const uint16_t* cells = nullptr;   // character | attribute << 8, 80 to a row
    int cursor_column = 0, cursor_row = 0;
    bool cursor_visible = true;
    bool blink = true;  // attribute bit 7 blinks (else bright background)
    uint64_t clock = 0; // for the blink phases
};

// How a machine reaches the world. Every call comes from the program's own thread.
class Host {
  public:
    virtual ~Host() = default;
    // At every yield point of the main flow, after due interrupts have run. A host may
    // feed the keyboard here, present the display, sleep, or end the program through
    // Machine::power_off.
    virtual void yield(Machine& machine) {}
    // The clock at which the host next wants a yield (a scripted key, a capture, a frame
    // of the window); time never runs past it without one.
    virtual uint64_t deadline() const { return UINT64_MAX; }
    // Whether the host is let in at every yield point. One that is not is let in only at
    // and after its deadline, and its deadline changes only in its own yield, so that the
    // machine asks for it once after each.
    virtual bool every_yield() const { return true; }
    // What the speaker sounds changed.
    virtual void speaker(const SpeakerEvent& event) {}
    // The program's standard output, already in UTF-8.
    virtual void standard_output(const char* text, size_t length);
    // The program ends with this status: last captures, the terminal, the sound.
    virtual void finish(Machine& machine, int status) {}
};

// Thrown from the program's flow to end it; caught by Machine::run. The game never sees
// it: for the program, exit() and switching off simply do not return.
struct ProgramEnd {
    int status;
};

struct PortRecord {
    uint64_t clock;
    uint16_t port;
    uint8_t value;
    bool write;
};

class Machine {
  public:
    explicit Machine(Host* host = nullptr);
    ~Machine();
    Machine(const Machine&) = delete;
    Machine& operator=(const Machine&) = delete;

    // The machine the pc:: calls act on: the newest one alive, whatever order the machines
    // end in; during a run, the running machine, or one made during the run while it lives.
    static Machine& current();

    // Runs a program's entry point; returns its exit status.
    int run(int (*entry)(int, char**), const std::vector<std::string>& arguments);
    // Ends the program now, from a yield point, as switching the PC off would.
    [[noreturn]] void power_off(int status);
    // The program's exit: streams closed, 1Ch put back, tone off, the host told.
    [[noreturn]] void exit(int status);

    // Time.
    uint64_t clock() const { return clock_; }
    uint64_t main_clock() const { return main_clock_; } // time spent outside handlers
    void charge(uint64_t clocks); // spends time in the current flow, then yields
    // Polls the timer until the clock has moved on by the given clocks. A handler that runs
    // meanwhile spends the wait's own time; one that outlasts it ends it when it returns.
    void wait(uint64_t clocks);
    void yield(); // delivers what fell due, then lets the host in

    // Vectors.
    Handler vector(uint8_t number) const { return vectors_[number]; }
    void set_vector(uint8_t number, Handler handler) { vectors_[number] = handler; }
    static void ignore_interrupt();

    // Ports.
    uint8_t in(uint16_t port);
    void out(uint16_t port, uint8_t value);
    void record_ports(bool on) { record_ports_ = on; }
    const std::vector<PortRecord>& ports() const { return port_log_; }
    void clear_port_log() { port_log_.clear(); }

    // Speaker changes go to the host and, for tests, to a record.
    void speaker_event(double hertz);
    const std::vector<SpeakerEvent>& speaker_log() const { return speaker_log_; }

    // The program's standard output in the DOS code page.
    void standard_output(const char* text, size_t length);

    Display display() const;
    Host* host() const { return host_; }

    Pit pit;
    Pic pic;
    Keyboard keyboard;
    Bios bios;
    Vga vga;
    Dos dos;
    Console console;

  private:
    void advance(uint64_t clocks);
    void deliver_due();
    void interrupt(int irq, uint8_t vector);
    uint64_t next_event() const;
    uint64_t host_deadline() const {
        if (!host_) return UINT64_MAX;
        return host_every_yield_ ? host_->deadline() : host_deadline_;
    }
    void let_host_in();

    Host* host_;
    Machine* older_; // the machines alive, oldest to newest
    Machine* newer_ = nullptr;
    uint64_t made_; // this machine's place in the order of making
    bool host_every_yield_;
    uint64_t host_deadline_; // the deadline the host named last, when not every_yield
    uint64_t clock_ = 0;
    uint64_t main_clock_ = 0;
    uint64_t next_tick_ = cost::ClocksPerTick;
    bool in_handler_ = false;
    uint32_t video_carry_ = 0;
    Handler vectors_[256] = {};
    bool record_ports_ = false;
    std::vector<PortRecord> port_log_;
    std::vector<SpeakerEvent> speaker_log_;

    friend void video_written(uint32_t bytes);
};

} // namespace pc
