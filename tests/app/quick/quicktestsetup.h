#ifndef VYR_TESTS_QUICKTESTSETUP_H
#define VYR_TESTS_QUICKTESTSETUP_H

#include <QList>

class QQmlEngine;

// Test-only additions to the Quick tests' engine. A .cpp file in this folder adds one:
//   static QuickTestSetup mySetup([](QQmlEngine *engine) { ... });
// It runs after registerQmlTypes() and the program's context properties, for every engine.
class QuickTestSetup
{
public:
    using Function = void (*)(QQmlEngine *engine);

    explicit QuickTestSetup(Function function);
    static const QList<Function> &all();

private:
    static QList<Function> &list();
};

#endif
