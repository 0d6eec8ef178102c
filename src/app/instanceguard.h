#ifndef VYR_APP_INSTANCEGUARD_H
#define VYR_APP_INSTANCEGUARD_H

#include <QSharedMemory>
#include <QString>

// Keeps a second copy of the program from running: the first copy holds a one-byte shared
// memory segment under the key for its whole run.
class InstanceGuard
{
public:
    explicit InstanceGuard(const QString &key);

    // True when this process now holds the key. On Linux a segment outlives a killed
    // process; attaching and detaching first removes such a leftover (the last detach
    // deletes it) while a running copy's segment stays and still blocks. The segment's
    // system key comes from the key file's inode, so a remade key file may meet another
    // leftover: that one is cleared the same way.
    bool acquire();
    QString errorString() const { return memory.errorString(); }

private:
    QSharedMemory memory;
};

#endif
