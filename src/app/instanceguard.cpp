#include "app/instanceguard.h"

InstanceGuard::InstanceGuard(const QString &key)
{
    memory.setKey(key);
}

bool InstanceGuard::acquire()
{
    if (memory.attach())
        memory.detach();
    return memory.create(1, QSharedMemory::ReadWrite);
}
