#pragma once

#include <functional>

// Runs the event loop until done() holds or ms milliseconds pass, waking on each event.
// QTest::qWaitFor sleeps 10 ms between rounds, so every hop of a loopback exchange cost
// 10 ms; this wait answers as soon as the awaited event has been handled.
bool waitUntil(const std::function<bool()>& done, int ms);
