#ifndef VYR_APP_QMLTYPES_H
#define VYR_APP_QMLTYPES_H

// Publishes the back end's types and singletons to QML. One function serves the program
// and the Quick tests, so both see the same names. Safe to call more than once.
void registerQmlTypes();

#endif
