#include "core/tools.h"

#include "core/defines.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QJsonDocument>
#include <QPointer>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QThread>
#include <QThreadPool>
#include <QTimerEvent>
#include <QWindow>
#include <QtEndian>

#include <algorithm>
#include <atomic>
#include <zlib.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

constexpr int HashSize = 20;
constexpr int HalfHash = HashSize / 2;
constexpr int ScrambledBytes = 10;
// Below this a blob cannot even hold the hash halves and the index byte: it is given back
// as it is, like plain text.
constexpr int MinScrambledSize = 12;

std::atomic<int> scrambleIndexOverride{-1};

// Normalises a bit field; false when it is rejected.
bool bitField(int &start, int &length)
{
    if (start == -1)
        start = 0;
    if (length == -1)
        length = 32;
    return quint32(start) <= 32 && length >= 0 && qint64(start) + length <= 64;
}

// Mask of the field, with bits above 31 cut off.
quint32 fieldMask(int start, int length)
{
    if (start >= 32 || length == 0)
        return 0;
    const quint32 low = length >= 32 ? 0xFFFFFFFFu : ((quint32(1) << length) - 1);
    return low << start;
}

QString changeCase(const QString &string, int pos, int length, bool upper)
{
    const QString middle = string.mid(pos == -1 ? 0 : pos, length);
    QString out;
    if (pos != -1)
        out = string.left(pos);
    out += upper ? middle.toUpper() : middle.toLower();
    if (pos != -1 && length != -1)
        out += string.mid(pos + length);
    return out;
}

// Reads the compressed form used by the files (4-byte big-endian plain size, then a zlib
// stream) without trusting the size it announces. Returns null on success, else the fault.
const char *uncompressBounded(const QByteArray &in, QByteArray *out, qint64 maxPlainSize)
{
    out->clear();
    if (in.size() < 4)
        return "Invalid scrambled data: payload too short";
    const quint32 announced = qFromBigEndian<quint32>(in.constData());
    if (announced > maxPlainSize)
        return "Invalid scrambled data: announced size too large";
    if (in.size() == 4) // empty data is written as the size 0 alone
        return announced == 0 ? nullptr : "Invalid scrambled data: payload truncated";

    z_stream zs{};
    if (inflateInit(&zs) != Z_OK)
        return "Invalid scrambled data: decompressor unavailable";
    // The announced size is only a hint: never reserve much on its word.
    out->reserve(qsizetype(std::min<quint32>(announced, 1u << 20)));
    zs.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(in.constData() + 4));
    zs.avail_in = uInt(in.size() - 4);

    const char *fault = nullptr;
    char chunk[64 * 1024];
    for (;;) {
        zs.next_out = reinterpret_cast<Bytef *>(chunk);
        zs.avail_out = sizeof(chunk);
        const int rc = inflate(&zs, Z_NO_FLUSH);
        const qsizetype produced = qsizetype(sizeof(chunk) - zs.avail_out);
        if (rc != Z_OK && rc != Z_STREAM_END) {
            fault = rc == Z_BUF_ERROR ? "Invalid scrambled data: payload truncated"
                                      : "Invalid scrambled data: payload corrupted";
            break;
        }
        if (out->size() + produced > maxPlainSize) {
            fault = "Invalid scrambled data: plain size too large";
            break;
        }
        out->append(chunk, produced);
        if (rc == Z_STREAM_END)
            break;
        if (produced == 0 && zs.avail_in == 0) {
            fault = "Invalid scrambled data: payload truncated";
            break;
        }
    }
    inflateEnd(&zs);
    // A stream that ends early, or runs on, unpacks to other bytes than were written.
    if (!fault && out->size() != qsizetype(announced))
        fault = "Invalid scrambled data: plain size differs from the announced size";
    if (fault)
        out->clear();
    return fault;
}

// Undoes the layout written by Tools::encrypt; returns null on success, else what is wrong.
const char *unscramble(const QByteArray &data, QByteArray *plain, qint64 maxPlainSize)
{
    if (data.size() < HashSize + 1)
        return "Invalid scrambled data: too short";
    const auto index = quint8(data.at(HalfHash));
    if (index >= HashSize)
        return "Invalid scrambled data: bad index";

    const QByteArray hash = data.left(HalfHash) + data.right(HalfHash);
    QByteArray payload = data.mid(HalfHash + 1, data.size() - HashSize - 1);
    const char key = hash.at(index);
    const qsizetype n = std::min<qsizetype>(ScrambledBytes, payload.size());
    for (qsizetype i = 0; i < n; ++i)
        payload[i] = char(payload.at(i) ^ key);
    if (QCryptographicHash::hash(payload, QCryptographicHash::Sha1) != hash)
        return "Invalid checksum";
    return uncompressBounded(payload, plain, maxPlainSize);
}

} // namespace

Tools::Tools(QObject *parent)
    : QObject(parent)
{
}

int Tools::getBits(int value, int bitStart, int bitLength)
{
    if (!bitField(bitStart, bitLength))
        return 0;
    const quint32 mask = fieldMask(bitStart, bitLength);
    if (mask == 0)
        return 0;
    // Arithmetic shift: a field that includes bit 31 comes back negative when it is set.
    return qint32(quint32(value) & mask) >> bitStart;
}

int Tools::setBits(int current, int value, int bitStart, int bitLength, bool *result)
{
    if (!bitField(bitStart, bitLength)) {
        if (result)
            *result = false;
        return -1;
    }
    if (result)
        *result = true;
    const quint32 mask = fieldMask(bitStart, bitLength);
    if (mask == 0)
        return current;
    return int((quint32(current) & ~mask) | ((quint32(value) << bitStart) & mask));
}

bool Tools::testBit(int bit, int value)
{
    return (quint32(value) >> (bit & 31)) & 1u;
}

void Tools::setBit(int bit, bool on, int *value)
{
    if (!value)
        return;
    const quint32 mask = quint32(1) << (bit & 31);
    *value = int(on ? (quint32(*value) | mask) : (quint32(*value) & ~mask));
}

int Tools::findFreeId(const QList<int> &used, int max, bool afterLast, int first)
{
    if (used.size() == qsizetype(max) + 1)
        return -1;
    if (used.isEmpty())
        return first;
    if (afterLast) {
        if (used.last() + 1 < max)
            return used.last() + 1;
        first = 0;
    }
    int candidate = first;
    for (int n : used) {
        if (n == candidate)
            ++candidate;
        else if (n >= candidate)
            break; // a gap
    }
    return candidate >= max + 1 ? -1 : candidate;
}

QString Tools::intListToString(QList<int> list, bool brackets, int offset, bool sort)
{
    QString text = brackets ? QStringLiteral("[") : QString();
    if (sort)
        std::sort(list.begin(), list.end());
    for (int n : list)
        text += QString::number(n + offset) + QLatin1Char(',');
    if (text.size() > 1)
        text.chop(1);
    if (brackets)
        text += QLatin1Char(']');
    return text;
}

QList<int> Tools::stringToIntList(const QStringList &list)
{
    QList<int> out;
    out.reserve(list.size());
    for (const QString &s : list)
        out.append(s.toInt(nullptr, 10));
    return out;
}

QList<int> Tools::variantListToIntList(const QVariantList &list)
{
    QList<int> out;
    out.reserve(list.size());
    for (const QVariant &v : list)
        out.append(v.toInt());
    return out;
}

QByteArray Tools::encrypt(const QByteArray &data)
{
    QByteArray payload = qCompress(data, 9);
    const QByteArray hash = QCryptographicHash::hash(payload, QCryptographicHash::Sha1);
    int index = scrambleIndexOverride.load();
    if (index < 0 || index >= HashSize)
        index = int(QRandomGenerator::global()->bounded(HashSize));
    const char key = hash.at(index);
    const qsizetype n = std::min<qsizetype>(ScrambledBytes, payload.size());
    for (qsizetype i = 0; i < n; ++i)
        payload[i] = char(payload.at(i) ^ key);

    QByteArray out;
    out.reserve(payload.size() + HashSize + 1);
    out.append(hash.left(HalfHash));
    out.append(char(index));
    out.append(payload);
    out.append(hash.right(HalfHash));
    return out;
}

QByteArray Tools::decrypt(const QByteArray &data, bool *ok, qint64 maxPlainSize)
{
    if (ok)
        *ok = true;
    if (!QJsonDocument::fromJson(data).isNull() || data.size() < MinScrambledSize)
        return data;

    QByteArray plain;
    if (const char *why = unscramble(data, &plain, maxPlainSize)) {
        qWarning() << Q_FUNC_INFO << why;
        if (ok)
            *ok = false;
        return QByteArray();
    }
    return plain;
}

QString Tools::toLowercase(const QString &string, int pos, int length)
{
    return changeCase(string, pos, length, false);
}

QString Tools::toUppercase(const QString &string, int pos, int length)
{
    return changeCase(string, pos, length, true);
}

#if defined(__SANITIZE_ADDRESS__)
#define VYR_SANITIZED_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VYR_SANITIZED_HEAP 1
#endif
#endif

void Tools::releaseFreedMemory()
{
    // Under AddressSanitizer the heap is the sanitizer's: glibc's trim there only sets up
    // glibc's own arena state, which then fails its checks when the thread ends.
#if defined(__GLIBC__) && !defined(VYR_SANITIZED_HEAP)
    const auto trim = [] { QThreadPool::globalInstance()->start([] { malloc_trim(0); }); };
    // On the main thread, objects handed to deleteLater (a screen's items, what the script
    // collector let go) are freed once the events already posted are handled: trim after them.
    QCoreApplication *app = QCoreApplication::instance();
    if (app && QThread::currentThread() == app->thread())
        QMetaObject::invokeMethod(app, trim, Qt::QueuedConnection);
    else
        trim();
#endif
}

void Tools::shareAllocatorArenas()
{
    // glibc gives each thread that allocates (the render thread, every pool thread of a load,
    // a save or a port search) an arena of its own, and what is freed in one stays resident
    // there, out of reach of the others. With two, the threads reuse what the others free.
#if defined(__GLIBC__) && !defined(VYR_SANITIZED_HEAP)
    mallopt(M_ARENA_MAX, 2);
#endif
}

namespace {

// Deletes its objects from its thread's event loop, one slice per turn; deletes the rest when
// it goes first (with the application).
class SlicedDeletion : public QObject
{
public:
    SlicedDeletion(const QList<QObject *> &objects, const std::function<void()> &then, QObject *parent)
        : QObject(parent)
        , objects(objects)
        , then(then)
    {
        startTimer(0);
    }
    ~SlicedDeletion() override
    {
        while (next < objects.size())
            delete objects.at(next++);
    }

protected:
    void timerEvent(QTimerEvent *event) override
    {
        constexpr qint64 slice = 2'000'000; // ns
        QElapsedTimer clock;
        clock.start();
        while (next < objects.size()) {
            delete objects.at(next++);
            if (next % 32 == 0 && clock.nsecsElapsed() >= slice)
                return;
        }
        killTimer(event->timerId());
        deleteLater();
        if (then)
            then();
    }

private:
    const QList<QObject *> objects;
    const std::function<void()> then;
    qsizetype next = 0;
};

} // namespace

void Tools::deleteInSlices(const QList<QObject *> &objects, const std::function<void()> &then)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || app->thread() != QThread::currentThread()) {
        qDeleteAll(objects);
        if (then)
            then();
        return;
    }
    new SlicedDeletion(objects, then, app);
}

QString Tools::getSoftVersion()
{
    return Defines::SW_VERSION;
}

QString Tools::getCompiledDate(bool time)
{
    const QString date = QStringLiteral(__DATE__);
    if (!time)
        return date;
    return QStringLiteral("%1 - %2").arg(date, QStringLiteral(__TIME__));
}

QString Tools::getSdkVersion()
{
    return QStringLiteral(QT_VERSION_STR);
}

QString Tools::getSoftCRC()
{
    QFile file(QCoreApplication::applicationFilePath());
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QCryptographicHash md5(QCryptographicHash::Md5);
    if (!md5.addData(&file))
        return QString();
    return QString::fromLatin1(md5.result().toHex().toUpper());
}

Tools::Build Tools::getBuild()
{
#ifdef NDEBUG
    return Release;
#else
    return Debug;
#endif
}

QString Tools::getAppPath()
{
    return QDir::currentPath();
}

QString Tools::getHomePath()
{
    return QDir::homePath();
}

QUrl Tools::getHomeUrl()
{
    return QUrl::fromLocalFile(QDir::homePath());
}

void Tools::releaseFileDialog(QObject *dialog)
{
    if (!dialog)
        return;
    // The dialog's helper (its child) drives the popup; the popup hangs on the window, not on
    // the helper, once shown.
    QObject *helper = nullptr;
    for (QObject *child : dialog->children()) {
        if (child->inherits("QPlatformDialogHelper"))
            helper = child;
    }
    auto *window = qvariant_cast<QWindow *>(dialog->property("parentWindow"));
    if (!helper || !window)
        return;
    for (QObject *child : window->children()) {
        // Its popup is the one whose signals go to this helper: cut them and delete it.
        if (child->inherits("QQuickFileDialogImpl") && QObject::disconnect(child, nullptr, helper, nullptr))
            child->deleteLater();
    }
}

QUrl Tools::chosenFileUrl(const QString &selected, const QUrl &folder, const QString &typed)
{
    QString base = folder.isLocalFile() ? folder.toLocalFile() : folder.toString();
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    const QString slash(QLatin1Char('/'));
    const auto local = [](QString path) {
        // "//tmp/a.ktc" is "/tmp/a.ktc".
        while (path.startsWith(QLatin1String("//")))
            path.remove(0, 1);
        return QUrl::fromLocalFile(path);
    };
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    if (selected.isEmpty() || scheme.match(selected).hasMatch())
        return QUrl(selected);
    // A selection the dialog read from typed text has no scheme (a picked file has one), and
    // may carry the default suffix the dialog added to it.
    if (!typed.isEmpty()) {
        const QUrl read(base + slash + typed);
        QUrl picked(selected);
        static const QRegularExpression suffix(QStringLiteral("\\.[^./]+$"));
        if (picked != read)
            picked.setPath(picked.path().remove(suffix));
        if (picked == read)
            return local(QDir::isAbsolutePath(typed) ? typed : base + slash + typed);
    }
    QString path = selected;
    if (!base.isEmpty() && path.startsWith(base + QLatin1String("//")))
        path.remove(0, base.size() + 1);
    else if (!QDir::isAbsolutePath(path))
        path = base + slash + path;
    return local(path);
}

QUrl Tools::savedFileUrl(const QUrl &url, const QString &suffix)
{
    if (!url.isLocalFile() || suffix.isEmpty())
        return url;
    QString path = url.toLocalFile();
    const QString ending = QLatin1Char('.') + suffix;
    if (!path.endsWith(ending))
        path += ending;
    return QUrl::fromLocalFile(path);
}

bool Tools::fileExists(const QUrl &url)
{
    if (!url.isLocalFile())
        return false;
    const QFileInfo info(url.toLocalFile());
    return info.exists() && !info.isDir();
}

QString Tools::toRGB(const QColor &color)
{
    return color.name(QColor::HexRgb).toLower();
}

void Tools::openFile(const QString &filter)
{
    QPointer<Tools> self(this);
    QFileDialog::getOpenFileContent(filter, [self](const QString &fileName, const QByteArray &content) {
        if (self && !fileName.isEmpty())
            emit self->fileOpened(fileName, content);
    });
}

void Tools::saveFile(const QByteArray &data, const QString &hint)
{
    QFileDialog::saveFileContent(data, hint);
}

void Tools::setScrambleIndexForTesting(int index)
{
    scrambleIndexOverride.store(index);
}
