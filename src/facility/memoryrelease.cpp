/*
 * Under glibc, asks malloc to hand free heap back; elsewhere, does nothing.
 */
#include "facility/memoryrelease.h"

#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace memoryrelease {

void toSystem()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace memoryrelease
