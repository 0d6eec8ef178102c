#include "app/instanceguard.h"

namespace {
// Each pass can clear one leftover; a second one appears only when the key file had to be
// made anew and its new inode maps to the key of yet another leftover.
constexpr int Attempts = 3;
} // namespace

InstanceGuard::InstanceGuard(const QString &key)
{
    memory.setKey(key);
}

bool InstanceGuard::acquire()
{
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        if (memory.attach())
            memory.detach();
        if (memory.create(1, QSharedMemory::ReadWrite))
            return true;
        if (memory.error() != QSharedMemory::AlreadyExists)
            return false;
    }
    return false;
}
