/*
 * Empties and rebuilds the simulation world before each test function.
 */
#include "simtest.h"

#include "simfixture.h"

void SimTest::init()
{
    SimFixture::resetWorld();
    SimFixture::buildInstallation();
}

void SimTest::cleanupTestCase()
{
    SimFixture::resetWorld();
}
