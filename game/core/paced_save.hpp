#pragma once
// Pacing for a record that changes many times a second (coins at every sale, a stock at every
// draw): a change within `interval` real seconds of the last write is held, and written once
// the interval has passed (the owner asks in its Update) or at once at a pause, the quit and
// the end. Real time, whatever the game clock does, so a fast headless run writes no more often
// than a played one. An interval of 0 writes every change at once.
namespace brindlewick {

class PacedSave {
public:
    // A change to the record: true when it is to be written now.
    bool Changed(double interval);
    // True when a held change is to be written now: its interval is over.
    bool Due(double interval);
    // True when a change is held (to be written now, whatever the time).
    bool TakeHeld();
    // The record was written now, whatever was held.
    void Wrote();

private:
    double lastWrite_ = 0.0;  // real seconds (a steady clock) of the last write
    bool written_ = false;    // lastWrite_ holds a time
    bool held_ = false;       // a change not written yet
};

}  // namespace brindlewick
