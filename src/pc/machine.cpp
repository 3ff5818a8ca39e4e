// The machine's clock, its yield points and the delivery of interrupts.
#include "pc/machine.h"
#include "pc/cp437.h"

#include <cstdio>
#include <stdexcept>

namespace pc {

namespace {

// The machines alive are a list, oldest to newest. A run makes its machine the current
// one, and so is any machine made during it while that one lives.
Machine* Newest = nullptr;
Machine* Running = nullptr;
uint64_t Made = 0;     // machines made so far
uint64_t RunStart = 0; // machines made when the innermost run began

} // namespace

void Host::standard_output(const char* text, size_t length) {
    std::fwrite(text, 1, length, stdout);
    std::fflush(stdout);
}

Machine::Machine(Host* host)
    : pit(*this), keyboard(*this), bios(*this), vga(*this), dos(*this), console(*this), host_(host),
      older_(Newest), made_(++Made), host_every_yield_(host && host->every_yield()),
      host_deadline_(host ? host->deadline() : UINT64_MAX) {
    if (older_) older_->newer_ = this;
    Newest = this;
    for (Handler& v : vectors_) v = ignore_interrupt;
    vectors_[0x08] = Bios::timer_interrupt;
    vectors_[0x09] = Bios::keyboard_interrupt;
    vectors_[0x1C] = Bios::user_tick;
}

Machine::~Machine() {
    if (older_) older_->newer_ = newer_;
    if (newer_)
        newer_->older_ = older_;
    else
        Newest = older_;
}

Machine& Machine::current() {
    Machine* current = Running && !(Newest && Newest->made_ > RunStart) ? Running : Newest;
    if (!current) throw std::logic_error("no emulated PC is running");
    return *current;
}

void Machine::ignore_interrupt() {}

int Machine::run(int (*entry)(int, char**), const std::vector<std::string>& arguments) {
    std::vector<std::string> copies = arguments;
    std::vector<char*> argv;
    for (std::string& a : copies) argv.push_back(a.data());
    argv.push_back(nullptr);
    Machine* outer = Running;
    uint64_t outer_start = RunStart;
    Running = this;
    RunStart = Made;
    dos.remove_leftovers();
    int status = 0;
    try {
        // Returning from the entry point is the program's exit with that status.
        exit(entry(int(copies.size()), argv.data()));
    } catch (const ProgramEnd& end) {
        status = end.status;
    }
    in_handler_ = false;
    Running = outer;
    RunStart = outer_start;
    return status;
}

void Machine::exit(int status) {
    in_handler_ = false;
    dos.close_all();
    vectors_[0x1C] = Bios::user_tick; // no tick reaches the program's handler any more
    pit.write(0x61, uint8_t(pit.port61() & ~3));
    if (host_) host_->finish(*this, status);
    throw ProgramEnd{status};
}

void Machine::power_off(int status) {
    in_handler_ = false;
    dos.discard_all(); // what was being written never replaces the old file
    if (host_) host_->finish(*this, status);
    throw ProgramEnd{status};
}

uint64_t Machine::next_event() const {
    uint64_t next = next_tick_;
    uint64_t key = keyboard.next_due();
    if (key < next) next = key;
    uint64_t host = host_deadline();
    if (host < next) next = host;
    return next;
}

void Machine::let_host_in() {
    host_->yield(*this);
    if (!host_every_yield_) host_deadline_ = host_->deadline();
    deliver_due(); // keys the host pressed raise IRQ1 now
}

void Machine::advance(uint64_t clocks) {
    if (in_handler_) {
        clock_ += clocks;
        return;
    }
    // Interrupts that fall due in the middle of a long charge are delivered at their time.
    while (clocks > 0) {
        uint64_t next = next_event();
        uint64_t step = clocks;
        if (next > clock_ && next - clock_ < step) step = next - clock_;
        clock_ += step;
        main_clock_ += step;
        clocks -= step;
        if (clocks > 0) {
            deliver_due();
            // Not at the charge's end: what the host does happens at its time.
            if (host_deadline() <= clock_) let_host_in();
        }
    }
}

void Machine::charge(uint64_t clocks) {
    advance(clocks);
    yield();
}

void Machine::wait(uint64_t clocks) {
    uint64_t end = clock_ + clocks;
    if (in_handler_) {
        clock_ = end;
        return;
    }
    while (clock_ < end) {
        uint64_t step = end - clock_;
        if (step > cost::WaitSlice) step = cost::WaitSlice;
        uint64_t next = next_event();
        if (next > clock_ && next - clock_ < step) step = next - clock_;
        clock_ += step;
        main_clock_ += step;
        yield();
    }
}

void Machine::yield() {
    if (in_handler_) return;
    if (clock_ >= next_tick_ || keyboard.next_due() <= clock_) deliver_due();
    if (!host_ || (!host_every_yield_ && clock_ < host_deadline_)) return;
    let_host_in();
}

void Machine::deliver_due() {
    for (;;) {
        if (clock_ >= next_tick_ && pic.can_raise(0)) {
            interrupt(0, 0x08);
            // A tick that fell due while its predecessor's handler ran is lost.
            next_tick_ = (clock_ / cost::ClocksPerTick + 1) * cost::ClocksPerTick;
            continue;
        }
        if (keyboard.next_due() <= clock_ && pic.can_raise(1)) {
            keyboard.take_byte();
            interrupt(1, 0x09);
            continue;
        }
        break;
    }
}

void Machine::interrupt(int irq, uint8_t vector) {
    pic.raise(irq);
    in_handler_ = true;
    vectors_[vector]();
    in_handler_ = false;
}

uint8_t Machine::in(uint16_t port) {
    advance(cost::PortAccess);
    uint8_t value = 0xFF;
    if (port == 0x20 || port == 0x21)
        value = pic.read(port);
    else if ((port >= 0x40 && port <= 0x43) || port == 0x61)
        value = pit.read(port);
    else if (port == 0x60)
        value = keyboard.port60();
    else if (port >= 0x3C7 && port <= 0x3C9)
        value = vga.read(port);
    if (record_ports_) port_log_.push_back({clock_, port, value, false});
    yield();
    return value;
}

void Machine::out(uint16_t port, uint8_t value) {
    advance(port == 0x3C9 ? cost::DacDataWrite : cost::PortAccess);
    if (record_ports_) port_log_.push_back({clock_, port, value, true});
    if (port == 0x20 || port == 0x21)
        pic.write(port, value);
    else if ((port >= 0x40 && port <= 0x43) || port == 0x61)
        pit.write(port, value);
    else if (port >= 0x3C7 && port <= 0x3C9)
        vga.write(port, value);
    yield();
}

void Machine::speaker_event(double hertz) {
    SpeakerEvent event{clock_, hertz};
    speaker_log_.push_back(event);
    if (host_) host_->speaker(event);
}

void Machine::standard_output(const char* text, size_t length) {
    std::string utf8;
    for (size_t i = 0; i < length; i++) {
        char c = text[i];
        if (c == '\n' || c == '\r' || c == '\t')
            utf8 += c;
        else
            utf8 += cp437_utf8(uint8_t(c));
    }
    if (host_)
        host_->standard_output(utf8.data(), utf8.size());
    else
        Host().standard_output(utf8.data(), utf8.size());
}

Display Machine::display() const {
    Display d;
    d.mode = vga.mode();
    d.columns = vga.columns();
    d.rows = vga.rows();
    d.plane = vga.plane();
    d.dac = vga.dac();
    d.cells = vga.cells();
    d.cursor_column = vga.cursor_column();
    d.cursor_row = vga.cursor_row();
    d.cursor_visible = vga.cursor_visible();
    d.blink = vga.blink();
    d.clock = clock_;
    return d;
}

} // namespace pc
