#pragma once

#include <QObject>

#include <functional>

// Reads the installation on the store's thread a little at a time, returning to the event loop
// between slices, so that even the largest installation never holds the window for long. A
// change to the store or the rule tables between two slices starts the read over from begin:
// what it hands to done is the installation of one moment, and no element pointer a step kept
// is used after its element could have gone.
class SlicedRead : public QObject
{
    Q_OBJECT

public:
    // A step reads a little; false once the read is complete.
    using Step = std::function<bool()>;

    explicit SlicedRead(QObject *parent = nullptr);

    // begin (re)starts the read's own state; done runs once, after the last step.
    void start(const std::function<void()> &begin, const Step &step, const std::function<void()> &done);
    // The same read at once, on the calling thread, for a caller that waits for it anyway.
    static void runAtOnce(const std::function<void()> &begin, const Step &step);

private:
    void slice();

    std::function<void()> begin;
    Step step;
    std::function<void()> done;
    bool changed = false;
};
