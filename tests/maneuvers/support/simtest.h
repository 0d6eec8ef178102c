#pragma once

#include <QObject>

// Base of the simulation test classes: every test function starts from empty stores holding
// the small installation of SimFixture::buildInstallation, and the last one leaves them empty.
class SimTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanupTestCase();
};
