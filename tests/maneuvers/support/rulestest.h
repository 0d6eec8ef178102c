#pragma once

#include <QObject>

class ManeuverManager;

// Base of the rule-table test classes: every test function starts from the small
// installation of RulesFixture::build with empty rule tables, and the last one leaves the
// stores empty.
class RulesTest : public QObject
{
    Q_OBJECT

protected:
    ManeuverManager* const rules;

public:
    RulesTest();

private slots:
    void init();
    void cleanupTestCase();
};
