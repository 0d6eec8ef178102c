/*
 * Hands subclasses the rule store and rebuilds the fixture before each test function.
 */
#include "rulestest.h"

#include "maneuvers/maneuvermanager.h"
#include "rules_fixture.h"

RulesTest::RulesTest()
    : rules(ManeuverManager::instance())
{
}

void RulesTest::init()
{
    RulesFixture::build();
}

void RulesTest::cleanupTestCase()
{
    RulesFixture::reset();
}
