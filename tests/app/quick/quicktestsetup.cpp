/*
 * Each static QuickTestSetup appends its function to a list that all() hands out.
 */
#include "quicktestsetup.h"

QuickTestSetup::QuickTestSetup(Function function)
{
    list().append(function);
}

const QList<QuickTestSetup::Function> &QuickTestSetup::all()
{
    return list();
}

QList<QuickTestSetup::Function> &QuickTestSetup::list()
{
    // Built on first use, so setups in other files can append whatever their initialisation order.
    static QList<Function> functions;
    return functions;
}
