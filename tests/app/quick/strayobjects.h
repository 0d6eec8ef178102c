#ifndef VYR_TESTS_STRAYOBJECTS_H
#define VYR_TESTS_STRAYOBJECTS_H

#include <QObject>

#include <memory>
#include <vector>

class Entity;

// Entities alive outside the installation store, as a leak would leave them. QML tests
// reach it as the context property "strayObjects".
class StrayObjects : public QObject
{
    Q_OBJECT

public:
    explicit StrayObjects(QObject *parent = nullptr);
    ~StrayObjects() override;

    Q_INVOKABLE void leakEntity();
    Q_INVOKABLE void releaseAll();

private:
    std::vector<std::unique_ptr<Entity>> entities;
};

#endif
