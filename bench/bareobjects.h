// The objects a read of the installation cannot do without, one per element or rule record,
// as bare objects of a device's size: a bare parse builds one tree of a few large blocks, a
// read also makes an object per element and lets go of those it replaces. A baseline of the
// parse plus these is the same work without the reader's own.
#pragma once

#include <QObject>

#include <memory>
#include <vector>

#include "entities/device.h"

class BareObjects
{
public:
    // Makes count objects anew; the ones made before are deleted, as a read replaces the
    // installation it loads over.
    void remake(int count)
    {
        std::vector<std::unique_ptr<QObject>> made;
        made.reserve(count);
        for (int i = 0; i < count; ++i)
            made.emplace_back(new Element);
        objects.swap(made);
    }

private:
    struct Element : QObject
    {
        char fields[sizeof(Device) - sizeof(QObject)] = {};
    };
    std::vector<std::unique_ptr<QObject>> objects;
};
