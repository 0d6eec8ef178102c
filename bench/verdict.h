// How a benchmark line states its target, the same way on every line: the figure against the
// target in parentheses, and "missed" after it when the figure is over, so that a missed target
// never reads as met.
#pragma once

#include <QByteArray>

// "(x1.42, target x2)", or "(x2.31, target x2) missed".
inline QByteArray ratioVerdict(double ratio, double target)
{
    return "(x" + QByteArray::number(ratio, 'f', 2) + ", target x" + QByteArray::number(target) + ")"
           + (ratio > target ? " missed" : "");
}

// "(aim 16 ms, for information)": a time beside a bare baseline measured on the same machine.
// How long anything takes depends on the machine, so such a time never decides "missed": the
// ratio against the baseline does.
inline QByteArray timeInformation(double aim)
{
    return "(aim " + QByteArray::number(aim) + " ms, for information)";
}

// "(target 100 ms)", or "(target 100 ms) missed"; unit names the figure's unit. A time that has
// a bare baseline beside it is judged by ratioVerdict instead (timeInformation).
inline QByteArray limitVerdict(double value, double target, const char *unit = "ms")
{
    return "(target " + QByteArray::number(target) + " " + unit + ")" + (value > target ? " missed" : "");
}

// "(target none at rest)", or "(target none at rest) missed" when a window left alone drew a frame.
inline QByteArray restVerdict(int frames)
{
    return QByteArray("(target none at rest)") + (frames > 0 ? " missed" : "");
}
